/*
 * Builds one statement screen: a title banner, the two working-period dates, the detail/summary
 * choice and the print button, all under one fixed-size layout. The constructor lays the widgets
 * out, starts with the detail option checked and connects the print button to print. print passes
 * the statement kind fixed at construction and the summary choice to the statement printer, inside
 * the shared print-error trap.
 */
#include "reports/statements/statementscreen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/screenparts.h"
#include "reports/statements/statementprint.h"

StatementScreen::StatementScreen(StatementBuilder::Kind kind, const Texts &texts, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    // The same caption also heads any error that print reports.
    setWindowTitle(screenparts::caption());
    buildLayout(texts);
    // print reads only optSummary->isChecked(), so detail is chosen simply by leaving summary
    // unchecked.
    optDetail->setChecked(true);
    connect(btnCETAKLAPORAN, &SorvelButton::Click, this, &StatementScreen::print);
}

void StatementScreen::buildLayout(const Texts &texts)
{
    title = new QLabel(texts.heading);
    title->setObjectName(QStringLiteral("title"));
    // Both dates are filled from the application state once, when the screen is built; print never
    // reads them back.
    dtpBULANINI = screenparts::shownDateBox(QStringLiteral("dtpBULANINI"), appState().periodStartDate(), this);
    dtpFISKAL = screenparts::shownDateBox(QStringLiteral("dtpFISKAL"), appState().fiscalYearStart, this);

    // The box shows no title; it is read by what it holds.
    auto *period = screenparts::groupBox(QString(), this);
    period->setAccessibleName(QStringLiteral("Periode"));
    auto *periodRows = new QGridLayout(period);
    periodRows->addWidget(screenparts::fieldLabel(QStringLiteral("Bulan Ini"), dtpBULANINI, period), 0, 0);
    periodRows->addWidget(dtpBULANINI, 0, 1);
    periodRows->addWidget(screenparts::fieldLabel(QStringLiteral("Fiskal"), dtpFISKAL, period), 1, 0);
    periodRows->addWidget(dtpFISKAL, 1, 1);

    auto *options = screenparts::groupBox(QStringLiteral(" Kode Laporan "), this);
    optDetail = new QRadioButton(texts.detailText, options);
    optDetail->setObjectName(texts.detailName);
    optSummary = new QRadioButton(texts.summaryText, options);
    optSummary->setObjectName(texts.summaryName);
    auto *optionRows = new QVBoxLayout(options);
    optionRows->addWidget(optDetail);
    optionRows->addWidget(optSummary);

    auto *frames = new QHBoxLayout;
    frames->setContentsMargins(10, 6, 10, 0);
    frames->addWidget(period);
    frames->addWidget(options);

    btnCETAKLAPORAN = screenparts::printButton(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(screenparts::banner(title, 24, this));
    layout->addLayout(frames);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 4, 10, 0);
    bottom->addWidget(btnCETAKLAPORAN);
    layout->addLayout(bottom);
    // SetFixedSize sizes the window to the layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The statement is computed first; a failed computation shows its error and prints nothing.
void StatementScreen::print()
{
    // The summary flag is read at the moment of the click, not when the screen is built.
    trapPrintError([this] { statementprint::print(m_kind, optSummary->isChecked()); }, screenparts::caption());
}
