/*
 * Screen that runs the GL posting's account check on the working month when "Periksa" is clicked,
 * and lists the REFNO and ACCNO of each offending line in its grid. Database errors and amount
 * overflows are both reported through checkscreen::showError.
 */
#include "posting/checks/formcheckdatatrx.h"

#include <QTableView>

#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "core/amountoverflow.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textrowsmodel.h"
#include "posting/checks/checkscreen.h"
#include "posting/gl/glposting.h"

formCHECKDATATRX::formCHECKDATATRX(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formCHECKDATATRX"));
    setWindowTitle(screenparts::caption());
    // The model has the two columns that periksa fills with each line's reference and account.
    m_model = new TextRowsModel({QStringLiteral("REFNO"), QStringLiteral("ACCNO")}, this);
    flexi = checkscreen::build(*this, QStringLiteral("Cek Data Transaksi "),
                               QStringLiteral(" Transaksi Yang No. Account tidak terdaftar dan Non Posting  "), m_model,
                               &btn_periksa);
    flexi->setColumnWidth(0, 100);
    flexi->setColumnWidth(1, 133);
    connect(btn_periksa, &SorvelButton::Click, this, &formCHECKDATATRX::periksa);
}

void formCHECKDATATRX::periksa()
{
    try {
        // A new GlPosting is built on each click from the application's current connection and
        // period month.
        const QList<OffendingLine> lines = GlPosting(*appState().connection, appState().periodMonth).offendingLines();
        // With no offending lines the grid keeps whatever rows an earlier click left in it.
        if (lines.isEmpty()) {
            ui::showMessage(QStringLiteral("Data tidak ada yang error"), ui::Icon::Exclamation,
                            QStringLiteral("Cek Data Transaksi"));
            return;
        }
        QList<QStringList> rows;
        rows.reserve(lines.size());
        for (const OffendingLine &line : lines)
            rows << QStringList{dbvalue::toText(line.refno), dbvalue::toText(line.accno)};
        m_model->setRows(rows);
    } catch (const DbError &e) {
        checkscreen::showError(*this, e.number(), e.description());
    } catch (const AmountOverflow &e) {
        // An account's lines add up beyond the range of an amount: shown as the database's
        // own overflow would be.
        const DbError error(e.message());
        checkscreen::showError(*this, error.number(), error.description());
    }
}
