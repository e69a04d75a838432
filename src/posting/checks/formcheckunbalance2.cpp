#include "posting/checks/formcheckunbalance2.h"

#include <QTableView>

#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "platform/db/amountrange.h"
#include "platform/db/dbvalue.h"
#include "platform/report/layoutcheck.h"
#include "platform/ui/gridcolumns.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textrowsmodel.h"
#include "posting/checks/checkscreen.h"
#include "posting/checks/unbalancelist.h"
#include "tables/monthtables.h"

formCHECKUNBALANCE2::formCHECKUNBALANCE2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formCHECKUNBALANCE2"));
    setWindowTitle(screenparts::caption());
    m_model = new TextRowsModel({QStringLiteral("REFNO"), QStringLiteral("DEBET"), QStringLiteral("KREDIT")}, this);
    // Amounts right-aligned, as "###,###,###,##0.00".
    for (int column : {1, 2})
        m_model->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    flexi = checkscreen::build(*this, QStringLiteral("Cek Unbalance "), QStringLiteral(" Transaksi Yang Tidak Seimbang "),
                               m_model, &btn_periksa);
    flexi->setColumnWidth(0, 100);
    // The amount columns take at least their width and hold the widest sum a voucher's
    // lines can show (TRAMT is NUMERIC(18,2)).
    const QString widest = widestValue(QStringLiteral("NUMERIC(18,2)"))->toGroupedString();
    for (int column : {1, 2})
        ui::fitColumnWidth(flexi, column, 167, widest);
    connect(btn_periksa, &SorvelButton::Click, this, &formCHECKUNBALANCE2::periksa);
}

// A side of several lines may pass the largest amount the columns were sized for: its
// column widens to show it whole (the grid then scrolls sideways).
void formCHECKUNBALANCE2::fitAmounts(const QList<QStringList> &rows)
{
    const QFontMetrics metrics = flexi->fontMetrics();
    for (int column : {1, 2}) {
        QString widest;
        for (const QStringList &row : rows)
            if (metrics.horizontalAdvance(row.at(column)) > metrics.horizontalAdvance(widest))
                widest = row.at(column);
        ui::fitColumnWidth(flexi, column, flexi->columnWidth(column), widest);
    }
}

void formCHECKUNBALANCE2::periksa()
{
    try {
        Database &db = *appState().connection;
        const int month = appState().periodMonth;
        unbalancelist::redefineView(db, month);
        // The view sums the month's journal lines and cash/bank legs.
        const auto [count, vouchers] = amountrange::reading(db, MonthTables(month).lineTables(), [&db] {
            const int unbalanced = unbalancelist::countUnbalanced(db);
            return std::pair(unbalanced, unbalanced > 0 ? unbalancelist::unbalanced(db) : QList<UnbalancedVoucher>());
        });
        if (count <= 0) {
            ui::showMessage(QStringLiteral("Data sudah seimbang"), ui::Icon::Exclamation, QStringLiteral("Cek Unbalance"));
            return;
        }
        QList<QStringList> rows;
        for (const UnbalancedVoucher &v : vouchers)
            rows << QStringList{dbvalue::toText(v.refno), v.debet.toGroupedString(), v.kredit.toGroupedString()};
        m_model->setRows(rows);
        fitAmounts(rows);
    } catch (const DbError &e) {
        checkscreen::showError(*this, e.number(), e.description());
    }
}
