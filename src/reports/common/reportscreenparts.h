#pragma once

#include <QString>
#include <utility>

#include "app/shell/reportprinting.h"
#include "platform/db/dberror.h"
#include "platform/report/reporterror.h"

class QDate;
class QDateEdit;
class QLabel;
class QLayout;
class QWidget;
class SorvelButton;

// Pieces the statement and ledger screens share.
namespace reportscreen {

// The caption of every statement and ledger screen.
QString caption();

// The banner across the top with the screen's heading label over its right end, in
// Times New Roman bold italic of the given size.
QWidget *banner(QLabel *title, qreal pointSize, QWidget *parent);

// A date box of the period frame (dd/MM/yyyy). It only shows the date: the prints never
// read it, so it takes no input.
QDateEdit *dateBox(const QString &objectName, const QDate &date, QWidget *parent);

// The "Cetak Laporan" button across the bottom.
SorvelButton *printButton(QWidget *parent);

// The whole of a listing screen of fixed size: the banner, the choices below it and the
// print button across the bottom.
void arrange(QWidget *screen, QWidget *banner, QLayout *choices, SorvelButton *printButton);

// Runs a print; a failed statement build, procedure or report shows "<number> - <description>"
// with the critical icon under the screen's caption, and false comes back.
template <typename Print>
bool trapPrint(Print &&print)
{
    try {
        std::forward<Print>(print)();
        return true;
    } catch (const DbError &e) {
        showReportError(ReportError(e.number(), e.description()), caption());
    } catch (const ReportError &e) {
        showReportError(e, caption());
    }
    return false;
}

} // namespace reportscreen
