#pragma once

#include <QString>
#include <QStringList>

class Database;
class QAbstractButton;
class StripedGrid;

// Driving list grids and buttons of a screen as a user would, and reading tables back.

// A left click on a shown row of the grid (its first cell).
void clickGridRow(StripedGrid *grid, int row);
// A left click on a column header.
void clickGridHeader(StripedGrid *grid, int column);
// A left click in the middle of a button.
void clickButton(QAbstractButton *button);
// The texts of one column of the grid, in the order shown.
QStringList gridColumn(const StripedGrid *grid, int column);
// The header texts of the grid.
QStringList gridHeaders(const StripedGrid *grid);
// Every row a query gives, each as its values' texts joined by "|" (null reads "<null>"):
// to compare a table before and after an action that must write nothing.
QStringList queryRows(Database &db, const QString &sql);
