/*
 * Builds the screen that prints the statement layout lines. It offers a "Semua"/"Tertentu" pair of
 * options and an editable combo box filled with the layout codes that LayoutTitles reads from TL0.
 * The combo box is enabled only while "Tertentu" is chosen, and choosing it moves focus there.
 * Print passes the "Semua" state and the combo box's current text to layoutLinesRequest and shows
 * the result under trapPrintError.
 */
#include "reports/listings/formlaporanpemasukan_perincian.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textboxvalidator.h"
#include "reports/layouts/layouttitles.h"
#include "reports/listings/layoutlinesrequest.h"

formLAPORANPEMASUKAN_PERINCIAN::formLAPORANPEMASUKAN_PERINCIAN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formLAPORANPEMASUKAN_PERINCIAN"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    // With no code in TL0 the list stays empty and nothing is selected.
    txt_kode->addItems(LayoutTitles(*appState().connection).codes());
    // Index 0 selects the first code; -1 leaves the box with no selection when no codes exist.
    txt_kode->setCurrentIndex(txt_kode->count() > 0 ? 0 : -1);
    // These slots react to clicked only, so the setChecked call below does not run them; that is
    // why the combo box is disabled by hand at the end.
    connect(opt_semua, &QRadioButton::clicked, this, [this] { txt_kode->setEnabled(false); });
    connect(opt_tertentu, &QRadioButton::clicked, this, [this] {
        txt_kode->setEnabled(true);
        txt_kode->setFocus();
    });
    connect(btnCETAKLAPORAN, &SorvelButton::Click, this, &formLAPORANPEMASUKAN_PERINCIAN::print);
    opt_semua->setChecked(true);
    txt_kode->setEnabled(false);
}

void formLAPORANPEMASUKAN_PERINCIAN::buildLayout()
{
    title = new QLabel(QStringLiteral("Pemasukan Perincian"));
    title->setObjectName(QStringLiteral("title"));
    auto *options = screenparts::groupBox(QStringLiteral(" Berdasarkan  "), this);
    opt_semua = new QRadioButton(QStringLiteral("Semua"), options);
    opt_semua->setObjectName(QStringLiteral("opt_semua"));
    opt_tertentu = new QRadioButton(QStringLiteral("Tertentu"), options);
    opt_tertentu->setObjectName(QStringLiteral("opt_tertentu"));
    auto *optionRows = new QVBoxLayout(options);
    optionRows->addWidget(opt_semua);
    optionRows->addWidget(opt_tertentu);

    txt_kode = new QComboBox(this);
    txt_kode->setObjectName(QStringLiteral("txt_kode"));
    // The box is editable so a code can be typed. NoInsert keeps typed codes out of the list, and
    // with no completer, typed text is not auto-filled from the list.
    txt_kode->setEditable(true);
    txt_kode->setInsertPolicy(QComboBox::NoInsert);
    txt_kode->setCompleter(nullptr);
    TextBoxValidator::install(txt_kode->lineEdit(), 0);
    // The code of the one layout "Tertentu" prints; no label stands beside it.
    txt_kode->setAccessibleName(QStringLiteral("Kode Laporan"));
    txt_kode->lineEdit()->setAccessibleName(txt_kode->accessibleName());
    // Room for a whole layout code and its list button.
    txt_kode->setMinimumWidth(txt_kode->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")) + 30);

    auto *frames = new QHBoxLayout;
    frames->addWidget(options);
    frames->addWidget(txt_kode, 0, Qt::AlignTop);
    frames->addStretch(1);
    btnCETAKLAPORAN = screenparts::printButton(this);
    screenparts::layOutListing(this, screenparts::banner(title, 14.25, this), frames, btnCETAKLAPORAN);
}

void formLAPORANPEMASUKAN_PERINCIAN::print()
{
    trapPrintError([this] {
        // currentText is whatever is typed or picked, even a code not in the list. When "Semua" is
        // checked, layoutLinesRequest ignores it.
        showReport(layoutLinesRequest(opt_semua->isChecked(), txt_kode->currentText(), reportCompanyFormulas()));
    }, screenparts::caption());
}
