/*
 * Year-end closing screen. The constructor lays out two large labels and the Proses button, then
 * reads the fiscal-year start. proses asks two questions and then runs YearEndClosing on the
 * shared connection; its callback shows each table in lbl2 as it is processed. On success the new
 * start replaces the old one, the button is disabled and closedyear::announce is called. A
 * database error clears lbl2 and keeps the year unchanged.
 */
#include "posting/yearend/formtutuptahun.h"

#include <QLabel>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/closedyear.h"
#include "app/shell/dberrortrap.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "posting/yearend/yearendclosing.h"

namespace {

QLabel *bigLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    // Scaled from the label's own font, so the 1.6 factor follows the platform's default size.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    return label;
}

} // namespace

formTUTUPTAHUN::formTUTUPTAHUN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formTUTUPTAHUN"));
    setWindowTitle(QStringLiteral("FORM CLOSING"));
    buildLayout();
    connect(cmdPROSES, &SorvelButton::Click, this, &formTUTUPTAHUN::proses);
    // Runs after buildLayout because loadFiscalYear writes lbl and may disable cmdPROSES.
    loadFiscalYear();
}

void formTUTUPTAHUN::buildLayout()
{
    auto *labels = new QWidget(this);
    auto *labelsLayout = new QVBoxLayout(labels);
    lbl = bigLabel(labels, QStringLiteral("lbl"));
    lbl2 = bigLabel(labels, QStringLiteral("lbl2"));
    lbl->setMinimumWidth(380);
    labelsLayout->addWidget(lbl);
    labelsLayout->addWidget(lbl2);
    cmdPROSES = screenparts::button(screenparts::monthEndButton(), QStringLiteral("cmdPROSES"), QStringLiteral("Proses"), this);
    screenparts::layOutMonthEnd(*this, QStringLiteral("Tutup Tahun"), labels, cmdPROSES);
}

// A missing X_TAHUN, or one that holds no date, leaves nothing to close: the screen says
// so and its button stays off.
void formTUTUPTAHUN::loadFiscalYear()
{
    m_fiscalStart = dbvalue::toDate(getParameter(*appState().connection, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
    // Runs even for an invalid date, in which case the label shows no date after its prefix.
    showFiscalYear();
    if (m_fiscalStart.isValid())
        return;
    cmdPROSES->setEnabled(false);
    ui::showMessage(QStringLiteral("Awal tahun fiskal (parameter X_TAHUN) tidak ada atau bukan tanggal.\n"
                                   "Tutup tahun tidak bisa dilakukan."),
                    ui::Icon::Exclamation, QStringLiteral("Kalmera"));
}

void formTUTUPTAHUN::showFiscalYear()
{
    lbl->setText(QStringLiteral("Tahun Fiskal : ") + m_fiscalStart.toString(QStringLiteral("dd/MM/yyyy")));
}

bool formTUTUPTAHUN::confirmed(const QString &question) const
{
    return ui::msgBox(question, appState().confirmStyle, QStringLiteral("Kalmera")) == ui::Answer::Yes;
}

void formTUTUPTAHUN::proses()
{
    if (!confirmed(QStringLiteral("Apakah Backup dan pindah data sudah dilakukan ?\r\nBila belum harap dilakukan dulu...!")))
        return;
    if (!confirmed(QStringLiteral("Yakin untuk Tutup Tahun ?")))
        return;
    // The callback repaints at once because close runs on the GUI thread until it returns.
    YearEndClosing closing(*appState().connection, [this](const QString &table) {
        lbl2->setText(table);
        lbl2->repaint();
    });
    QDate next;
    // next is assigned only when close returns normally; on false, m_fiscalStart keeps the year
    // that was not closed.
    if (!trapDbError([&] { next = closing.close(m_fiscalStart); })) {
        lbl2->clear();
        return;
    }
    m_fiscalStart = next;
    showFiscalYear();
    // The button stays off after a closing, so this screen cannot close a second year.
    cmdPROSES->setEnabled(false);
    ui::showMessage(QStringLiteral("TUTUP TAHUN SELESAI...."), ui::Icon::Information, QStringLiteral("Kalmera"));
    closedyear::announce();
}
