/*
 * Shows a fixed-size screen with a title band, a framed item label, a step label and two buttons.
 * Each button goes through trapActionError, so an error it throws is reported under the caption.
 * "Proses" builds a CashBankPosting on the current connection and branch, sending steps to lblKET
 * and items to lblPROSES. Items are throttled: showItem keeps only the latest one and draws it
 * once kItemRepaintInterval has passed, while a new step or the end of the run draws any held item
 * first.
 */
#include "posting/cashbank/formposting_kb.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/actiontrap.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"

namespace {

const QString kCaption = QStringLiteral("::: Appl KB");
// How often the item in hand is redrawn while a run holds the screen (milliseconds): often
// enough to show progress, seldom enough not to slow a month of many legs.
constexpr qint64 kItemRepaintInterval = 50;

} // namespace

// The month is copied once here, so every run from this screen posts the month that was current
// when it opened.
formPOSTING_KB::formPOSTING_KB(QWidget *parent) : QWidget(parent), m_month(appState().periodMonth)
{
    setObjectName(QStringLiteral("formPOSTING_KB"));
    setWindowTitle(kCaption);
    buildLayout();
    // A DbError from here leaves the constructor, so no screen is made.
    UntypedLegList(*appState().connection).prepare();
    connect(cmd_proses, &QPushButton::clicked, this, [this] { trapActionError([this] { proses(); }, kCaption); });
    connect(btn_cetak, &SorvelButton::Click, this, [this] { trapActionError([this] { cetak(); }, kCaption); });
}

void formPOSTING_KB::buildLayout()
{
    title = screenparts::greyBand(QStringLiteral("Posting KB"), this);
    lblPROSES = screenparts::progressLabel(QStringLiteral("lblPROSES"), QStringLiteral("Klik Proses Untuk Posting"), this);
    lblKET = screenparts::progressLabel(QStringLiteral("lblKET"), QString(), this);
    lblKET->setStyleSheet(QStringLiteral("color: #C04000;"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(lblPROSES);

    cmd_proses = new QPushButton(QStringLiteral("Proses"), this);
    cmd_proses->setObjectName(QStringLiteral("cmd_proses"));
    btn_cetak = new SorvelButton(this);
    btn_cetak->setObjectName(QStringLiteral("btn_cetak"));
    btn_cetak->setCaption(QStringLiteral("Cetak"));
    btn_cetak->setButtonFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    btn_cetak->setRaised(true);   // a flat caption alone does not read as a button
    // expandedTo takes the larger of each dimension: a "Proses" hint of 80x30 gives 90x30.
    btn_cetak->setFixedSize(cmd_proses->sizeHint().expandedTo(QSize(90, 26)));
    // Shown only after a run that leaves untyped legs.
    btn_cetak->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_cetak);
    buttons->addWidget(cmd_proses);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(title);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    body->addWidget(frame);
    body->addWidget(lblKET);
    body->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);
    setFixedSize(665, 207);
}

ReportRequest formPOSTING_KB::errorListRequest()
{
    ReportRequest r;
    r.reportFile = QStringLiteral("errTRANSAKSI.RPT");
    r.dataFiles = {QStringLiteral("tmpERRKB")};
    r.windowTitle = QStringLiteral("Cek Kelengkapan Transaksi");
    r.formulas = reportCompanyFormulas();
    return r;
}

void formPOSTING_KB::proses()
{
    AppState &state = appState();
    CashBankPosting posting(*state.connection, m_month, state.branchCode);
    posting.setProgress({[this](const QString &t) { showStep(t); }, [this](const QString &t) { showItem(t); }});
    const bool posted = posting.run();
    // Draws the item the throttle held back, so the label shows where the run ended before any
    // message box appears.
    showPendingItem();
    if (!posted) {
        btn_cetak->setVisible(true);
        ui::showMessage(QStringLiteral("Error, Ada Transaksi yang tidak memiliki jenis transaksi ...!"));
        return;
    }
    ui::showMessage(QStringLiteral("Proses Selesai ....!"), ui::Icon::Information, QStringLiteral("Kalmera"));
    closeScreen();
}

void formPOSTING_KB::cetak()
{
    showReport(errorListRequest());
}

// A new step shows at once, and so does its first item.
void formPOSTING_KB::showStep(const QString &text)
{
    showPendingItem();
    lblKET->setText(text);
    // repaint draws at once, which update would not do while the run keeps the event loop from
    // running.
    lblKET->repaint();
    // An invalid timer makes showItem skip the interval check for the next item.
    m_lastRepaint.invalidate();
}

// Items come faster than anyone can read them: the latest one is drawn every so often.
void formPOSTING_KB::showItem(const QString &text)
{
    m_pendingItem = text;
    // With a draw at 0 ms and items at 20, 40 and 60 ms, the 20 and 40 items are only held; 60 ≥
    // 50 draws the 60 ms text, and the other two are never shown.
    if (!m_lastRepaint.isValid() || m_lastRepaint.elapsed() >= kItemRepaintInterval)
        showPendingItem();
}

void formPOSTING_KB::showPendingItem()
{
    // Null means nothing is pending. clear() makes the text null again, so each held item is drawn
    // at most once.
    if (m_pendingItem.isNull())
        return;
    lblPROSES->setText(m_pendingItem);
    lblPROSES->repaint();
    m_pendingItem.clear();
    // The interval is counted from this draw.
    m_lastRepaint.start();
}

// The screen lives in a child window of the main window, or stands alone.
void formPOSTING_KB::closeScreen()
{
    if (auto *child = qobject_cast<QMdiSubWindow *>(parentWidget()))
        child->close();
    else
        close();
}
