/*
 * Implements what the maintenance screens share: button creation and wiring, grid setup, search
 * boxes, the field checks declared as data, and the write flow. A write goes through writeTyped or
 * removeTyped, then CEK_DATA or the key checks, then writeOnce on the application's connection,
 * and ends in finish(). finish() runs done, shows the stored row again after a change or delete by
 * another program, or hands the result to refused. Lookups of a row by its code go through
 * m_rowCode, which the subclass sets with setRowCode before copyOnEnter, shownRowOf,
 * rewriteShownRow or removeShownRow are used.
 */
#include "app/maintenance/maintenancescreen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/shell/actiontrap.h"
#include "app/shell/changedmeanwhile.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "core/likepattern.h"
#include "core/texthelpers.h"
#include "data/appstate.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/gridcolumns.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "tables/writeonce.h"

namespace {

struct ButtonLook
{
    const char *name;
    const char *caption;
    QStyle::StandardPixmap picture;
};

ButtonLook look(MaintenanceScreen::Action action)
{
    // Tambah breaks out of the switch to the final return, which also covers any value outside the
    // enum, so every path returns a look.
    switch (action) {
    case MaintenanceScreen::Action::Tutup:
        return {"btn_tutup", "Tutup", QStyle::SP_DialogCloseButton};
    case MaintenanceScreen::Action::Bersih:
        return {"btn_bersih", "Bersihkan Layar", QStyle::SP_DialogResetButton};
    case MaintenanceScreen::Action::Cetak:
        return {"btn_cetak", "Cetak", QStyle::SP_FileIcon};
    case MaintenanceScreen::Action::Hapus:
        return {"btn_hapus", "Hapus", QStyle::SP_TrashIcon};
    case MaintenanceScreen::Action::Ubah:
        return {"btn_ubah", "Ubah", QStyle::SP_FileDialogContentsView};
    case MaintenanceScreen::Action::Tambah:
        break;
    }
    return {"btn_tambah", "Tambah", QStyle::SP_FileDialogNewFolder};
}

} // namespace

MaintenanceScreen::MaintenanceScreen(const QString &objectName, const QString &messageTitle, QWidget *parent)
    : QWidget(parent), m_messageTitle(messageTitle)
{
    setObjectName(objectName);
    setWindowTitle(screenparts::caption());
}

MaintenanceScreen::FieldCheck MaintenanceScreen::filled(QLineEdit *field, const QString &message, QWidget *focus)
{
    // The lambdas capture the field pointer and the message, so the check reads the field's text
    // each time it runs, not when it is built. The field must outlive the check.
    return {[field] { return !field->text().isEmpty(); }, [message] { return message; }, focus ? focus : field};
}

MaintenanceScreen::FieldCheck MaintenanceScreen::filled(std::function<QString()> text, const QString &message,
                                                        QWidget *focus)
{
    // Unlike the QLineEdit overload, this one has no fallback: a null focus leaves the focus where
    // it is.
    return {[text = std::move(text)] { return !text().isEmpty(); }, [message] { return message; }, focus};
}

MaintenanceScreen::FieldCheck MaintenanceScreen::chosen(QButtonGroup *group, const QString &message)
{
    return {[group] { return group->checkedButton() != nullptr; }, [message] { return message; }, nullptr};
}

void MaintenanceScreen::warn(const QString &text) const
{
    ui::showMessage(text, ui::Icon::Exclamation, m_messageTitle);
}

bool MaintenanceScreen::passes(const FieldCheck &check) const
{
    if (check.holds())
        return true;
    warn(check.message());
    if (check.focus)
        check.focus->setFocus();
    return false;
}

bool MaintenanceScreen::CEK_DATA(Mode mode)
{
    // The order matters. Keys come first so that find() only looks up fully typed keys, then the
    // duplicate check, then the field checks. find is always called, so Checks must supply it.
    // Example: while changing row A01, the user types code A02, which exists. find returns A02,
    // isLoaded(A02) is false, and the taken message is shown.
    for (const FieldCheck &key : m_checks.keys)
        if (!passes(key))
            return false;
    const std::optional<FoundCode> found = m_checks.find();
    if (found && (mode == Mode::Add || !m_checks.isLoaded(*found))) {
        warn(m_checks.taken(*found));
        if (m_checks.takenFocus)
            m_checks.takenFocus->setFocus();
        return false;
    }
    for (const FieldCheck &field : m_checks.fields)
        if (!passes(field))
            return false;
    return true;
}

ListEditGrid *MaintenanceScreen::makeGrid(const QString &name, QAbstractItemModel *rows, ListEditGrid::Sort sort,
                                          ListEditGrid::KeyCopy keyCopy)
{
    m_grid = new ListEditGrid(this);
    m_grid->setObjectName(name);
    m_grid->setSourceModel(rows);
    m_grid->setSortStyle(sort);
    m_grid->setKeyCopy(keyCopy);
    // copyRow runs DISPLAY_DATA inside trapDbError, so a database error while reading the row is
    // handled there instead of escaping the signal.
    connect(m_grid, &ListEditGrid::copyRow, this, [this](int row) { trapDbError([&] { DISPLAY_DATA(row); }); });
    return m_grid;
}

void MaintenanceScreen::setColumns(std::initializer_list<GridColumn> columns)
{
    // Columns are numbered by their position in the list, starting at 0.
    int c = 0;
    for (const GridColumn &column : columns)
        ui::fitColumnWidth(m_grid, c++, column.width, QLatin1String(column.sample));
}

void MaintenanceScreen::setRowHeight(bool fixed, bool noLower)
{
    QHeaderView *rows = m_grid->verticalHeader();
    if (noLower)
        rows->setMinimumSectionSize(17);
    rows->setDefaultSectionSize(17);
    if (fixed)
        rows->setSectionResizeMode(QHeaderView::Fixed);
}

void MaintenanceScreen::copyOnEnter(QWidget *codeBox)
{
    connect(m_grid, &ListEditGrid::enterPressed, this, [this, codeBox] {
        trapDbError([&] {
            const int row = m_grid->selectedRow();
            // Rows with a blank code, such as the empty entry row, are ignored. The fields are
            // filled before the focus moves to the code box.
            if (row < 0 || trimBlanks(m_rowCode(row)).isEmpty())
                return;
            DISPLAY_DATA(row);
            codeBox->setFocus();
        });
    });
}

int MaintenanceScreen::shownRowOf(const QString &code) const
{
    // The scan runs over the rows as shown, so the result is a view row; callers map it through
    // sourceRow before touching the model. A code that trims to nothing matches no row.
    const QString wanted = trimBlanks(code);
    if (wanted.isEmpty())
        return -1;
    for (int row = 0; row < m_grid->model()->rowCount(); ++row)
        if (sameCode(trimBlanks(m_rowCode(row)), wanted))
            return row;
    return -1;
}

QHBoxLayout *MaintenanceScreen::searchRow(std::initializer_list<SearchBox> boxes,
                                          const std::function<void(int, const QString &)> &find)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    for (const SearchBox &s : boxes) {
        row->addWidget(s.box);
        // Widths are read from the grid only here, so setColumns must run first for the boxes to
        // line up, and later column resizes do not move them.
        s.box->setFixedWidth(m_grid->columnWidth(s.column));
        nameSearchBox(s.box, s.column);
        connect(s.box, &QLineEdit::textChanged, this, [find, column = s.column](const QString &text) { find(column, text); });
    }
    row->addStretch(1);
    return row;
}

void MaintenanceScreen::nameSearchBox(QWidget *box, int column) const
{
    const QString heading = m_grid->model()->headerData(column, Qt::Horizontal).toString();
    box->setAccessibleName(QStringLiteral("Cari %1").arg(heading));
}

void MaintenanceScreen::findTyped(int column, const QString &text, bool asTyped, bool atTop)
{
    // Example: typing "ab" with asTyped false searches the pattern "AB*", the first row whose cell
    // begins with AB.
    const int row = m_grid->findRow(column, LikePattern((asTyped ? text : text.toUpper()) + QLatin1Char('*')));
    if (row >= 0)
        m_grid->selectRow(row, atTop);
}

void MaintenanceScreen::rewriteShownRow(const QString &code, const std::function<void(int)> &rewrite)
{
    const int row = shownRowOf(code);
    if (row < 0)
        return;
    // rewrite gets the model row, while the selection uses the view row found before the rewrite.
    rewrite(m_grid->sourceRow(row));
    m_grid->selectRow(row);
    m_grid->setFocus();
}

void MaintenanceScreen::removeShownRow(const QString &code)
{
    const int row = shownRowOf(code);
    if (row < 0)
        return;
    // After removal the same view index holds the following row. qMin moves the selection back
    // when the last row was removed; removing row 4 of 5 selects row 3.
    m_grid->sourceModel()->removeRow(m_grid->sourceRow(row));
    m_grid->selectRow(qMin(row, m_grid->model()->rowCount() - 1));
}

SorvelButton *MaintenanceScreen::makeButton(Action action, QWidget *parent)
{
    const ButtonLook l = look(action);
    SorvelButton *b = screenparts::button(screenparts::masterButton(), QLatin1String(l.name), QLatin1String(l.caption),
                                          parent, l.picture);
    // Each button is also stored in the public pointer for its action, so a screen can reach it
    // after buttonRow.
    switch (action) {
    case Action::Tutup:
        btn_tutup = b;
        FieldValidation::markDiscarding(b);
        // When the screen is embedded in a parent window, Tutup closes that window; otherwise it
        // closes the screen itself.
        connect(b, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
        break;
    case Action::Bersih:
        btn_bersih = b;
        FieldValidation::markDiscarding(b);
        connect(b, &SorvelButton::Click, this, [this] { CLEAR_TEXT(); });
        break;
    case Action::Cetak:
        btn_cetak = b;
        connect(b, &SorvelButton::Click, this, [this] { cetak(); });
        break;
    case Action::Hapus:
        btn_hapus = b;
        connect(b, &SorvelButton::Click, this, [this] { hapus(); });
        break;
    case Action::Ubah:
        btn_ubah = b;
        connect(b, &SorvelButton::Click, this, [this] { ubah(); });
        break;
    case Action::Tambah:
        btn_tambah = b;
        connect(b, &SorvelButton::Click, this, [this] { tambah(); });
        break;
    }
    return b;
}

QHBoxLayout *MaintenanceScreen::buttonRow(std::initializer_list<Action> left, std::initializer_list<Action> right,
                                          QWidget *parent)
{
    auto *row = new QHBoxLayout;
    for (Action a : left)
        row->addWidget(makeButton(a, parent));
    row->addStretch(1);
    for (Action a : right)
        row->addWidget(makeButton(a, parent));
    return row;
}

void MaintenanceScreen::layOut(QWidget *banner, QLayout *search, QWidget *dataFrame)
{
    auto *body = new QVBoxLayout;
    if (search)
        body->addLayout(search);
    body->addWidget(m_grid, 1);
    body->addWidget(dataFrame);
    layOutBody(banner, body);
}

void MaintenanceScreen::layOutBody(QWidget *banner, QLayout *body)
{
    body->setContentsMargins(10, 6, 10, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    layout->addLayout(body, 1);
}

void MaintenanceScreen::fixSize(int width, int height)
{
    // The requested size only grows: it is raised to the layout's minimum size hint wherever that
    // hint is larger.
    const QSize needed = minimumSizeHint();
    setFixedSize(qMax(width, needed.width()), qMax(height, needed.height()));
}

void MaintenanceScreen::writeTyped(Mode mode, const Write &write, const Refused &refused, const Done &done)
{
    // A null rowCopied means a change needs no copied row. CEK_DATA runs inside the trap, so a
    // database error raised by find() is also shown as a warning.
    if (mode == Mode::Change && m_checks.rowCopied && !m_checks.rowCopied()) {
        warn(QStringLiteral("Belum ada data yang dipilih untuk diubah"));
        return;
    }
    trapDbErrorAsWarning([&] {
        if (CEK_DATA(mode))
            finish(writeOnce(*appState().connection, write), refused, done);
    });
}

void MaintenanceScreen::removeTyped(const QList<FieldCheck> &typed, const QString &question, int style,
                                    const QString &title, const Write &write, const Refused &refused, const Done &done)
{
    // A delete checks only the typed keys, with no duplicate or field checks. The question comes
    // after them, and any answer but Yes ends quietly.
    for (const FieldCheck &key : typed)
        if (!passes(key))
            return;
    if (ui::msgBox(question, style, title) != ui::Answer::Yes)
        return;
    trapDbErrorAsWarning([&] { finish(writeOnce(*appState().connection, write), refused, done); });
}

void MaintenanceScreen::finish(WriteResult result, const Refused &refused, const Done &done)
{
    if (result == WriteResult::Done)
        done();
    else if (changedMeanwhile(result))
        showStoredRow(result);
    else
        refused(result);
}

// The row read into the fields was changed or deleted by another program: nothing was
// written; the user is told, and the row is read again into its grid row and the fields, or
// leaves the grid.
void MaintenanceScreen::showStoredRow(WriteResult result)
{
    // The code is taken from readCode before the grid or the fields change. readCode is always
    // called here, so Checks must supply it.
    const QString code = m_checks.readCode();
    if (result == WriteResult::DeletedMeanwhile) {
        rowGone(code);
        return;
    }
    // For a row changed meanwhile, the warning comes first. If the row is still in the grid it is
    // selected and read again through DISPLAY_DATA, which refreshes both the grid row and the
    // fields.
    warn(meanwhileMessage(result, code));
    const int row = shownRowOf(code);
    if (row < 0)
        return;
    m_grid->selectRow(row);
    DISPLAY_DATA(row);
}

void MaintenanceScreen::rowGone(const QString &code)
{
    // The warning is shown before the row leaves the grid and the fields are emptied, so they
    // still show the row during the warning.
    warn(meanwhileMessage(WriteResult::DeletedMeanwhile, code));
    removeShownRow(code);
    CLEAR_TEXT();
}

void MaintenanceScreen::printList(const QString &reportFile, const QString &table, const QString &windowTitle)
{
    ReportRequest request;
    request.reportFile = reportFile;
    request.dataFiles = {table};
    request.windowTitle = windowTitle;
    request.formulas = reportCompanyFormulas();
    request.insideMainWindow = false;
    request.extraViewerOption = false;
    // A failed showReport is caught and shown under the screen caption instead of propagating.
    trapActionError([&request] { showReport(request); }, screenparts::caption());
}

QString MaintenanceScreen::flag(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("T");
}

void MaintenanceScreen::chooseNone(QButtonGroup *group)
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off while the buttons are cleared and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}
