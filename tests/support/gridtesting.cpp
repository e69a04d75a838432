/*
 * Drives a StripedGrid and buttons with QTest mouse clicks, and reads the grid's texts and a
 * query's rows back as string lists that tests can compare.
 */
#include "support/gridtesting.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSqlRecord>
#include <QTest>

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/stripedgrid.h"

void clickGridRow(StripedGrid *grid, int row)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport at the centre of
    // the row's first cell.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickGridHeader(StripedGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // The click lands 10 pixels right of the section's left edge as the header viewport shows it,
    // halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QStringList gridColumn(const StripedGrid *grid, int column)
{
    QStringList texts;
    // Rows are read in the model's order through the grid's own text.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->text(row, column);
    return texts;
}

QStringList gridHeaders(const StripedGrid *grid)
{
    QStringList texts;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        texts << grid->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

QStringList queryRows(Database &db, const QString &sql)
{
    QStringList rows;
    QueryRows q = db.exec(sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : dbvalue::toText(q.value(i)));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
