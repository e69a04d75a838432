/*
 * Small fixed-size screen with a red title in a boxed frame and a "Proses" button. The button runs
 * UnbalanceCheck for the month and then shows its report.
 */
#include "posting/checks/formunbalance.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/actiontrap.h"
#include "app/shell/reportprinting.h"
#include "platform/ui/screenparts.h"
#include "posting/checks/unbalancecheck.h"

namespace {

const QString kCaption = QStringLiteral("::: Appl KB");

} // namespace

// The month is read once, at construction, so a later change of the working period is not seen by
// an open screen.
formUNBALANCE::formUNBALANCE(QWidget *parent) : QWidget(parent), m_month(appState().periodMonth)
{
    setObjectName(QStringLiteral("formUNBALANCE"));
    setWindowTitle(kCaption);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    title = screenparts::titleLabel(QStringLiteral("Check Transaksi tidak balance"), Qt::red, frame);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(title);

    cmd_proses = new QPushButton(QStringLiteral("Proses"), this);
    cmd_proses->setObjectName(QStringLiteral("cmd_proses"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(frame);
    layout->addWidget(cmd_proses, 0, Qt::AlignHCenter);
    setFixedSize(409, 117);

    // Anything proses throws goes to trapActionError with the screen's caption.
    connect(cmd_proses, &QPushButton::clicked, this, [this] { trapActionError([this] { proses(); }, kCaption); });
}

void formUNBALANCE::proses()
{
    UnbalanceCheck check(*appState().connection, m_month);
    check.run();
    // The report is shown only after run returns; if run throws, no report is shown.
    showReport(UnbalanceCheck::reportRequest());
}
