/*
 * Builds the shared parts of the master-data screens and runs their checks, writes and prints. The
 * layout helpers create the caption, banner, sized buttons, text boxes and the bottom button row,
 * and each widget gets the given parent. The field checks allFilled and isLoaded warn through warn
 * and return false, so a caller stops before writing. checkedWrite runs check, then write, then
 * done or refused, all inside trapDbErrorAsWarning. printList builds a ReportRequest for
 * showReport under trapActionError with the screen caption. digitsOnly is a key filter that turns
 * Enter into a Tab keystroke.
 */
#include "app/maintenance/masterform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include "app/shell/actiontrap.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/gridcolumns.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/messageseam.h"

namespace masterform {

QString caption()
{
    return QStringLiteral("::: Kalmera Vuradod");
}

QWidget *banner(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("title"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    // The label is named "title" and drawn white; the font passed is Times New Roman 20 point,
    // bold and italic (the fourth QFont argument).
    return ui::lookupBanner(label, QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold, true), parent);
}

void fixSize(QWidget *screen, int width, int height)
{
    const QSize needed = screen->minimumSizeHint();
    // Each side is widened on its own: asked for 400×300 with a size hint of 420×280, the screen
    // is fixed at 420×300.
    screen->setFixedSize(qMax(width, needed.width()), qMax(height, needed.height()));
}

SorvelButton *button(const QString &name, const QString &caption, int standardPixmap, QWidget *parent)
{
    auto *b = new SorvelButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setPictureSize(SorvelButton::PictureSmall);
    // The int is cast to QStyle::StandardPixmap, and the application style's icon is rendered at
    // 16×16.
    b->setPicture(QApplication::style()->standardIcon(QStyle::StandardPixmap(standardPixmap)).pixmap(16, 16));
    b->setRaised(true);
    // Every button is 30 high and at least 84 wide; a longer caption widens it to its size hint.
    b->setFixedSize(qMax(84, b->sizeHint().width()), 30);
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<SorvelButton *> left, std::initializer_list<SorvelButton *> right)
{
    auto *row = new QHBoxLayout;
    for (SorvelButton *b : left)
        row->addWidget(b);
    // The stretch takes the free room, so the right-hand buttons sit at the right edge even when
    // `left` is empty.
    row->addStretch(1);
    for (SorvelButton *b : right)
        row->addWidget(b);
    return row;
}

void setColumnWidth(QTableView *grid, int column, int width, const QString &sample)
{
    ui::fitColumnWidth(grid, column, width, sample);
}

QLineEdit *textBox(const QString &name, int length, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // A length of 0 or below leaves the box at QLineEdit's default maximum.
    if (length > 0)
        box->setMaxLength(length);
    return box;
}

void chooseNone(QButtonGroup *group)
{
    // While the group is exclusive, the checked button cannot be unchecked, so exclusivity is
    // turned off for the loop and restored after it.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void warn(const QString &text, const QString &title)
{
    ui::showMessage(text, ui::Icon::Exclamation, title);
}

bool allFilled(std::initializer_list<RequiredField> fields, const QString &title)
{
    for (const RequiredField &r : fields) {
        // The check stops at the first empty field, so later fields are not checked. A field
        // holding only blanks counts as filled.
        if (r.field->text().isEmpty()) {
            // The message is a char array read as Latin-1.
            warn(QLatin1String(r.message), title);
            r.field->setFocus();
            return false;
        }
    }
    return true;
}

bool isLoaded(const QString &loaded, const QString &title)
{
    // An empty code means no row was copied into the fields.
    if (!loaded.isEmpty())
        return true;
    warn(QStringLiteral("Belum ada data yang dipilih untuk diubah"), title);
    return false;
}

void checkedWrite(const std::function<bool()> &check, const std::function<WriteResult()> &write,
                  const std::function<void(WriteResult)> &refused, const std::function<void()> &done)
{
    // The lambda captures by reference, which holds because the trap runs it at once. A DbError or
    // AmountOverflow from any of the four callbacks ends the action as a warning.
    trapDbErrorAsWarning([&] {
        // A failed check writes nothing; check has already shown its own message.
        if (!check())
            return;
        const WriteResult result = write();
        // Any result other than Done is handed to refused unchanged.
        if (result == WriteResult::Done)
            done();
        else
            refused(result);
    });
}

void printList(const QString &reportFile, const QString &table, const QString &windowTitle)
{
    ReportRequest request;
    request.reportFile = reportFile;
    request.dataFiles = {table};
    request.windowTitle = windowTitle;
    request.formulas = reportCompanyFormulas();
    // The preview opens in its own window, not in the main window, and the extra viewer option is
    // off.
    request.insideMainWindow = false;
    request.extraViewerOption = false;
    // Errors from showReport are shown under caption(), not under the screen's own title.
    trapActionError([&request] { showReport(request); }, caption());
}

QString flag(bool yes)
{
    // false gives "T".
    return yes ? QStringLiteral("Y") : QStringLiteral("T");
}

int digitsOnly(int code)
{
    // Code 8 (Backspace) and the ASCII digits pass unchanged.
    if ((code >= '0' && code <= '9') || code == 8)
        return code;
    // Code 13 (Enter) moves the focus on, and 0 keeps the Enter out of the field.
    if (code == 13) {
        sendEnterAsTab();
        return 0;
    }
    // Letters, the point and any other control code beep and give 0.
    QApplication::beep();
    return 0;
}

} // namespace masterform
