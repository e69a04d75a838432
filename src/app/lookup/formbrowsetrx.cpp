/*
 * Builds and runs the voucher picker dialog, which has a three-column grid (voucher number,
 * amount, description) filled from a query the caller supplies, two search boxes that move the
 * selection as text is typed, and an OK button. instance() makes one dialog on first use and
 * reuses it afterwards. Before each run the caller sets sql and sqlValues and calls openPicker()
 * to reset and refill the dialog. ok() stores the selected number in nilai and marks the pick;
 * done() then writes "cancel" into nilai on any close without that mark, such as the close button
 * or Escape.
 */
#include "app/lookup/formbrowsetrx.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/moneyamount.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/stripedgrid.h"
#include "platform/ui/textrowsmodel.h"

namespace {

// These numbers index both the query's result columns in SHOW_VOUCHERS and the grid columns, so
// the query must select number, amount and description in this order.
enum Column { Voucher = 0, Amount = 1, Description = 2 };

const QString caption = QStringLiteral("::. appl KALMERA VURADOD");

// The OK button's picture (65 x 28).
QPixmap okPicture()
{
    // The picture is drawn on a transparent 65 x 28 pixmap: a rounded rectangle filled with a
    // vertical blue gradient and a darker outline, inset half a pixel, with a bold white "OK" in
    // the centre.
    QPixmap picture(65, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 28);
    face.setColorAt(0, QColor(120, 150, 230));
    face.setColorAt(1, QColor(40, 70, 160));
    p.setBrush(face);
    p.setPen(QColor(30, 50, 120));
    p.drawRoundedRect(QRectF(0.5, 0.5, 64, 27), 6, 6);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("OK"));
    return picture;
}

} // namespace

formBROWSETRX &formBROWSETRX::instance()
{
    // Created on first use and kept for the run; nothing owns it but this pointer.
    static QPointer<formBROWSETRX> picker;
    // QPointer becomes null if the dialog is ever deleted, so the next call builds a new dialog
    // instead of handing back a dangling reference.
    if (!picker)
        picker = new formBROWSETRX;
    return *picker;
}

formBROWSETRX::formBROWSETRX()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("formBROWSETRX"));
    setWindowTitle(caption);
    setModal(true);
    buildLayout();
    // Keys in both boxes pass through keyUpperOnly. The second box searches the Description column
    // (2), not Amount, so the amount column has no search box.
    for (QLineEdit *box : {txt_target1, txt_target2})
        KeyPressFilter::install(box, [](int code) { return keyUpperOnly(code); });
    connect(txt_target1, &QLineEdit::textChanged, this, [this](const QString &text) { SEARCH_VOUCHER(text, Voucher); });
    connect(txt_target2, &QLineEdit::textChanged, this, [this](const QString &text) { SEARCH_VOUCHER(text, Description); });
    connect(btn_ok, &SorvelButton::Click, this, &formBROWSETRX::ok);
}

void formBROWSETRX::buildLayout()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Light));
    setPalette(background);
    setAutoFillBackground(true);

    title = new QLabel(QStringLiteral("Daftar Voucher "), this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("color: black;"));
    txt_target1 = screenparts::textBox(QStringLiteral("txt_target1"), 0, this);
    txt_target2 = screenparts::textBox(QStringLiteral("txt_target2"), 0, this);
    // Each search box stands over the column it searches, and is read by that column's name.
    txt_target1->setAccessibleName(QStringLiteral("Cari No.Voucher"));
    txt_target2->setAccessibleName(QStringLiteral("Cari Keterangan"));
    // Amount holds grouped money text, so it is right-aligned.
    m_rows = new TextRowsModel({QStringLiteral("No.Voucher"), QStringLiteral("Nilai"), QStringLiteral("Keterangan")}, this);
    m_rows->setColumnAlignment(Amount, Qt::AlignRight | Qt::AlignVCenter);
    grdDataGrid = new StripedGrid(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setSourceModel(m_rows);
    grdDataGrid->setStripes(QColor(210, 220, 255), QColor(165, 184, 255));
    grdDataGrid->setStyleSheet(QStringLiteral("QTableView { color: black; }"));
    // The voucher and amount columns start at fixed widths; the last column, Description,
    // stretches over the rest of the grid's width.
    grdDataGrid->horizontalHeader()->resizeSection(Voucher, 100);
    grdDataGrid->horizontalHeader()->resizeSection(Amount, 130);
    grdDataGrid->horizontalHeader()->setStretchLastSection(true);
    auto *gridCaption = new QLabel(QStringLiteral("Daftar Voucher"), this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setStyleSheet(QStringLiteral("background: #3a5a9a; color: white; font-weight: bold; padding: 2px;"));
    btn_ok = new SorvelButton(this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setCaption(QString());
    btn_ok->setAccessibleName(QStringLiteral("OK"));
    btn_ok->setPicture(okPicture());
    btn_ok->setPictureSize(SorvelButton::PictureOwnSize);
    btn_ok->setFixedSize(65, 25);

    auto *search = new QHBoxLayout;
    // The 108-pixel gap sits over the Amount column. The stretch factors 74 and 373 share the
    // remaining width between the two boxes so that each one lies over the column it searches.
    search->addWidget(txt_target1, 74);
    search->addSpacing(108);
    search->addWidget(txt_target2, 373);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addStretch();
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 6);
    body->setSpacing(0);
    body->addLayout(search);
    body->addSpacing(3);
    body->addWidget(gridCaption);
    body->addWidget(grdDataGrid, 1);
    body->addSpacing(6);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(screenparts::banner(title, screenparts::voucherBannerPoints, this));
    layout->addLayout(body, 1);
    setFixedSize(566, 415);
}

void formBROWSETRX::openPicker()
{
    // The pick flag is cleared first so that a close without OK reaches done() as a cancel.
    m_picked = false;
    // Each opening starts with empty search boxes, as the list is filled anew.
    for (QLineEdit *box : {txt_target1, txt_target2}) {
        // The blocker stops clear() from emitting textChanged, which would otherwise run a search
        // over the previous list before it is refilled.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    SHOW_VOUCHERS();
    grdDataGrid->setFocus();
}

void formBROWSETRX::SHOW_VOUCHERS()
{
    // Every row of the query is read before the model is replaced. If exec throws, setRows is
    // never reached and the grid keeps its earlier rows.
    QList<QStringList> rows;
    QueryRows q = appState().connection->exec(sql, sqlValues);
    while (q.next()) {
        // A NULL amount shows as an empty cell; any other amount is formatted by MoneyAmount with
        // digit grouping.
        const QVariant amount = q.value(Amount);
        rows << QStringList{q.value(Voucher).toString(),
                            amount.isNull() ? QString() : MoneyAmount::fromVariant(amount).toGroupedString(),
                            q.value(Description).toString()};
    }
    m_rows->setRows(rows);
    grdDataGrid->selectRow(0);
}

void formBROWSETRX::SEARCH_VOUCHER(const QString &text, int column)
{
    grdDataGrid->searchTyped(column, text, false);
}

QString formBROWSETRX::getNOVOUCHER()
{
    // A negative row means nothing is selected, as with an empty list. The error box is then shown
    // and "" is returned; ok() still records that as a pick, so the caller gets "" and not
    // "cancel".
    const int row = grdDataGrid->selectedRow();
    if (row < 0) {
        ui::showMessage(QStringLiteral("3021 - Either BOF or EOF is True, or the current record has been deleted. "
                                       "Requested operation requires a current record."),
                        ui::Icon::Critical, caption);
        return QString();
    }
    return grdDataGrid->text(row, Voucher);
}

void formBROWSETRX::ok()
{
    // nilai and m_picked must be set before accept(), because accept() goes through done(), which
    // would otherwise overwrite nilai with "cancel".
    nilai = getNOVOUCHER();
    m_picked = true;
    accept();
}

void formBROWSETRX::done(int result)
{
    if (!m_picked)
        nilai = QStringLiteral("cancel");
    QDialog::done(result);
}
