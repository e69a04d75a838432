/*
 * Password screen for posting the working month. A stacked widget switches between password entry
 * and a progress view. Proses or Enter runs proses, which checks the password against the base
 * database and then hands the month to GlPosting inside trapDbError, with the progress callback
 * driving the bar. A database error brings back password entry with the focus on the password.
 * Offending lines show the check's counts; otherwise the screen announces completion and closes.
 */
#include "posting/gl/formposting.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "posting/gl/glposting.h"
#include "tables/users.h"

formPOSTING::formPOSTING(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formPOSTING"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    connect(btn_proses, &SorvelButton::Click, this, &formPOSTING::proses);
    connect(txt_password, &QLineEdit::returnPressed, this, &formPOSTING::proses);
}

void formPOSTING::buildLayout()
{
    txt_password = screenparts::textBox(QStringLiteral("txt_password"), 0, this);
    lbl_password = screenparts::fieldLabel(QStringLiteral("Password"), txt_password, this);
    txt_password->setEchoMode(QLineEdit::Password);
    txt_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    auto *entry = new QWidget(this);
    auto *entryLayout = new QHBoxLayout(entry);
    entryLayout->addWidget(lbl_password);
    entryLayout->addWidget(txt_password, 1);

    lbl_proses = new QLabel(QStringLiteral("Proses ..."), this);
    lbl_proses->setAlignment(Qt::AlignCenter);
    PrB_proses = new QProgressBar(this);
    PrB_proses->setObjectName(QStringLiteral("PrB_proses"));
    PrB_proses->setRange(0, 100);
    PrB_proses->setValue(0);
    auto *processing = new QWidget(this);
    auto *processingLayout = new QVBoxLayout(processing);
    processingLayout->addWidget(lbl_proses);
    processingLayout->addWidget(PrB_proses);

    // Page 0 is password entry and page 1 the progress view. showProcessing selects the page by
    // that index, so the order of addWidget matters.
    m_state = new QStackedWidget(this);
    m_state->addWidget(entry);
    m_state->addWidget(processing);
    m_state->setFixedWidth(250);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_state);

    btn_proses = screenparts::button(screenparts::monthEndButton(), QStringLiteral("btn_proses"), QStringLiteral("Proses"), this);
    screenparts::layOutMonthEnd(*this, QStringLiteral("Posting "), frame, btn_proses);
}

void formPOSTING::showProcessing(bool processing)
{
    // repaint rather than update: the posting runs synchronously on the GUI thread, so a queued
    // paint would not appear until it had finished.
    m_state->setCurrentIndex(processing ? 1 : 0);
    m_state->repaint();
}

void formPOSTING::setProgress(int percent)
{
    PrB_proses->setValue(percent);
    PrB_proses->repaint();
}

// The typed password must be the signed-in user's own exactly (same case, no blanks added),
// as the base database keeps it: the login checked it there, and an earlier year's database
// the program may work on now need not know the user, or may know another password.
bool formPOSTING::passwordMatches() const
{
    const AppState &state = appState();
    const QString typed = txt_password->text();
    // When the working connection already is the base database, it is reused instead of opening a
    // second one.
    if (state.connection->databaseName() == state.baseDatabase)
        return Users(*state.connection).passwordMatches(state.userName, typed);
    Database base;
    base.open(state.baseConnectionSettings());
    return Users(base).passwordMatches(state.userName, typed);
}

void formPOSTING::proses()
{
    // done is false only when a database error stopped the lambda. A wrong password returns
    // normally and leaves the entry page showing.
    const bool done = trapDbError([this] {
        if (!passwordMatches()) {
            ui::showMessage(QStringLiteral("Password tidak terdaftar, Hubungi Administrator"), ui::Icon::Exclamation,
                            QStringLiteral("Posting"));
            txt_password->setFocus();
            return;
        }
        post();
    });
    // post switches to the progress page before it runs, so after an error the page has to be
    // switched back here.
    if (!done) {
        showProcessing(false);
        txt_password->setFocus();
    }
}

// The account check into ERROR, with the counts message when it found offending lines;
// otherwise the month posted, said so, and the screen closed.
void formPOSTING::post()
{
    // The bar is reset before the page is shown, so a second run does not briefly show the
    // previous run's value.
    PrB_proses->setValue(0);
    showProcessing(true);
    GlPosting posting(*appState().connection, appState().periodMonth, [this](int p) { setProgress(p); });
    const GlAccountCheck check = posting.run();
    // With offending lines, run has already filled ERROR and committed without posting anything.
    if (check.foundErrors()) {
        showProcessing(false);
        ui::showMessage(check.countsMessage());
        return;
    }
    ui::showMessage(QStringLiteral("Posting Selesai"), ui::Icon::Exclamation, QStringLiteral("Posting"));
    // Inside an MDI area the subwindow is closed; otherwise the widget closes itself.
    if (auto *child = qobject_cast<QMdiSubWindow *>(parentWidget()))
        child->close();
    else
        close();
}
