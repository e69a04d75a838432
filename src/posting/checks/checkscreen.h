#pragma once

#include <QString>

class QTableView;
class QWidget;
class TextRowsModel;
class SorvelButton;

// What the two grid checks of the posting menu share: the layout (title band, a framed
// grid, the "Periksa" button) and the way they report a database error.
namespace checkscreen {

// Lays the screen out and returns its grid; *button receives the "Periksa" button.
QTableView *build(QWidget &screen, const QString &title, const QString &frameCaption, TextRowsModel *model,
                  SorvelButton **button);
// "<number> - <description>", critical icon, under the screen's caption.
void showError(const QWidget &screen, int number, const QString &description);

} // namespace checkscreen
