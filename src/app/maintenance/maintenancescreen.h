#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/texthelpers.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/valuerowsmodel.h"
#include "tables/writeresult.h"

class QAbstractItemModel;
class WriteTransaction;
class QButtonGroup;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class SorvelButton;

// What the maintenance screens share (the master-data screens and the statement layout
// screens): one table's rows in a grid over one set of entry fields that serves add, change
// and delete; the row of buttons and what they start; the copy of a grid row into the fields;
// the search boxes; and the checks a write runs first, declared as data (CEK_DATA).
//
// A screen builds its fields, gives its checks with setChecks(), and implements CLEAR_TEXT,
// DISPLAY_DATA and the actions it offers (tambah, ubah, hapus, cetak), each of which runs
// through writeTyped() or removeTyped().
//
// Other clerks write the same table. A screen whose DISPLAY_DATA reads the clicked row from
// the table (readShownRow) keeps that row as read and hands it to its change and delete,
// which write nothing over a row changed or deleted since (ChangedMeanwhile,
// DeletedMeanwhile); the base then tells the user and shows the row as stored now.
class MaintenanceScreen : public QWidget
{
public:
    // What the fields are checked for: a new row ("tambah") or a change of a row ("ubah").
    enum class Mode { Add, Change };
    // The buttons of the button row.
    enum class Action { Tutup, Bersih, Cetak, Hapus, Ubah, Tambah };

    // One check of the fields: when it does not hold, its message is shown (warning icon,
    // the screen's message title) and `focus`, where set, takes the focus.
    struct FieldCheck
    {
        std::function<bool()> holds;
        std::function<QString()> message;
        QWidget *focus = nullptr;
    };
    // The field holds text; the field itself, or `focus` where given, takes the focus.
    static FieldCheck filled(QLineEdit *field, const QString &message, QWidget *focus = nullptr);
    // The text a box gives is not empty.
    static FieldCheck filled(std::function<QString()> text, const QString &message, QWidget *focus);
    // One option of the group is chosen; the focus stays.
    static FieldCheck chosen(QButtonGroup *group, const QString &message);

    // The checks of CEK_DATA, in their order: every key (the code, or code and number, that
    // names a row) typed; no row but the one being changed has the keys; the field checks.
    struct Checks
    {
        QList<FieldCheck> keys;
        // The row the typed keys name, if any.
        std::function<std::optional<FoundCode>()> find;
        // Whether the row found is the one being changed, which may keep its keys.
        std::function<bool(const FoundCode &)> isLoaded;
        // The "already there" message about the row found, and who takes the focus after it.
        std::function<QString(const FoundCode &)> taken;
        QWidget *takenFocus = nullptr;
        QList<FieldCheck> fields;
        // Whether a row was copied into the fields, which a change needs; none: a change
        // needs no copied row.
        std::function<bool()> rowCopied;
        // The code of the row read into the fields: the row shown again when a change or
        // delete finds it changed or deleted meanwhile.
        std::function<QString()> readCode;
    };

    // True when the fields may be written in that mode; otherwise the first check that
    // failed has shown its message.
    bool CEK_DATA(Mode mode);
    // Empties the fields ("Bersihkan Layar").
    virtual void CLEAR_TEXT() = 0;
    // Copies a grid row (as shown) into the fields.
    virtual void DISPLAY_DATA(int row) = 0;

    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_cetak = nullptr;   // on the screens that print their table
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

protected:
    // A screen named `objectName` whose messages carry `messageTitle`.
    MaintenanceScreen(const QString &objectName, const QString &messageTitle, QWidget *parent);

    // A write runs in the WriteTransaction the screen begins for it, committed when Done.
    using Write = std::function<WriteResult(WriteTransaction &)>;
    using Refused = std::function<void(WriteResult)>;
    using Done = std::function<void()>;

    void setChecks(Checks checks) { m_checks = std::move(checks); }
    const QString &messageTitle() const { return m_messageTitle; }
    // A warning box with an OK button under the screen's message title.
    void warn(const QString &text) const;

    // The grid over `rows`; a click or a scroll key copies the row into the fields
    // (DISPLAY_DATA, a database error trapped).
    ListEditGrid *makeGrid(const QString &name, QAbstractItemModel *rows, ListEditGrid::Sort sort,
                           ListEditGrid::KeyCopy keyCopy);
    ListEditGrid *grid() const { return m_grid; }
    // A grid column's width, widened where its header or `sample` (the widest value it
    // holds, such as "0000.0000.00") would otherwise be cut.
    struct GridColumn
    {
        int width;
        const char *sample = "";
    };
    void setColumns(std::initializer_list<GridColumn> columns);
    // Rows 17 pixels high; `fixed`: the user cannot resize them and none is lower.
    void setRowHeight(bool fixed, bool noLower);
    // The code of a grid row (as shown), for Enter on the grid and for finding a code's row.
    void setRowCode(std::function<QString(int row)> code) { m_rowCode = std::move(code); }
    // The code of a grid row is the `key` of its value (empty for the blank row).
    template <typename Row>
    void setRowCode(const ValueRowsModel<Row> *rows, QString Row::*key)
    {
        setRowCode([this, rows, key](int row) {
            const Row *value = rows->at(m_grid->sourceRow(row));
            return value ? value->*key : QString();
        });
    }
    // DISPLAY_DATA's read: the row the grid row names (`read`, given the grid row's value,
    // reads it by its code, or code and number, as stored now), written into the grid row and
    // returned for the fields. None when the grid row has no code (the fields are cleared) or
    // no row has it any more (told; the row leaves the grid and the fields are cleared). A
    // read that fails (a stored value that is no amount, a lost connection) clears the fields
    // before its error goes on, so no other row stays in them under the row clicked.
    template <typename Row, typename Read>
    std::optional<Row> readShownRow(ValueRowsModel<Row> &rows, int row, const Read &read)
    {
        const Row *shown = rows.at(m_grid->sourceRow(row));
        const QString code = m_rowCode(row);
        if (!shown || trimBlanks(code).isEmpty()) {
            CLEAR_TEXT();
            return std::nullopt;
        }
        std::optional<Row> stored;
        try {
            stored = read(*shown);
        } catch (...) {
            CLEAR_TEXT();
            throw;
        }
        if (!stored) {
            rowGone(code);
            return std::nullopt;
        }
        rows.setRow(m_grid->sourceRow(row), *stored);
        return stored;
    }
    // Enter on a row whose code is not empty copies it into the fields and gives `codeBox`
    // the focus.
    void copyOnEnter(QWidget *codeBox);
    // The grid row (as shown) whose code is `code` (trimmed, compared as codes); -1.
    int shownRowOf(const QString &code) const;
    // The search row over the grid: the boxes side by side, each as wide as its grid column;
    // a change of a box's text calls `find` with its column and the text.
    struct SearchBox
    {
        QLineEdit *box;
        int column;
    };
    QHBoxLayout *searchRow(std::initializer_list<SearchBox> boxes,
                           const std::function<void(int column, const QString &text)> &find);
    // A search box stands over its grid column without a label: it reads "Cari" and the
    // column's heading.
    void nameSearchBox(QWidget *box, int column) const;
    // A search box: the first row whose cell in `column` begins with the text typed (a Like
    // pattern, upper-cased first unless `asTyped`) becomes the selected row, at the top of
    // the grid with `atTop`; no match changes nothing.
    void findTyped(int column, const QString &text, bool asTyped, bool atTop);
    // After a change written in place: the row of `code` is rewritten by `rewrite` (given its
    // model row), selected, and the grid takes the focus.
    void rewriteShownRow(const QString &code, const std::function<void(int sourceRow)> &rewrite);
    // After a delete: the row of `code` leaves the grid and the one that takes its place is
    // selected.
    void removeShownRow(const QString &code);

    // A named, captioned button of the master style, connected to its action.
    SorvelButton *makeButton(Action action, QWidget *parent);
    // Makes the buttons in the order given: those of `left` at the left of the row, those of
    // `right` at the right.
    QHBoxLayout *buttonRow(std::initializer_list<Action> left, std::initializer_list<Action> right, QWidget *parent);
    // The screen's frame: `banner` across the top and, 10 pixels in from the sides, the
    // search row (where there is one), the grid taking the height left, and the data frame.
    void layOut(QWidget *banner, QLayout *search, QWidget *dataFrame);
    // The banner and the body, 10 pixels in from the sides, of a screen that lays out its own.
    void layOutBody(QWidget *banner, QLayout *body);
    // Fixes the size at the given width and height, or more where the fields need more room.
    void fixSize(int width, int height);

    virtual void tambah() {}
    virtual void ubah() {}
    virtual void hapus() {}
    virtual void cetak() {}

    // One add or change: a change needs a copied row first; then CEK_DATA(mode), `write` as
    // one action, `refused` told why it ended other than Done, `done` after a write. A
    // database error anywhere ends the action under "Terjadi Kesalahan" and leaves the
    // screen as it was.
    void writeTyped(Mode mode, const Write &write, const Refused &refused, const Done &done);
    // One delete: the keys typed (each check shows its own message), the user's Yes to
    // `question` (asked with `style` under `title`), then as writeTyped.
    void removeTyped(const QList<FieldCheck> &typed, const QString &question, int style, const QString &title,
                     const Write &write, const Refused &refused, const Done &done);

    // Prints a table's list in a preview window of its own: the layout below ReportGL, its
    // one data table, the window title and the company formulas. A failed print shows its
    // number and description under the screen's caption.
    static void printList(const QString &reportFile, const QString &table, const QString &windowTitle);
    // The two words of a yes/no flag as the tables store it: "Y" and "T".
    static QString flag(bool yes);
    // Leaves every button of an exclusive group unchosen.
    static void chooseNone(QButtonGroup *group);

private:
    bool passes(const FieldCheck &check) const;
    // The end of a write: `done` after Done, the row shown as stored after a change by
    // another program meanwhile, `refused` told why otherwise.
    void finish(WriteResult result, const Refused &refused, const Done &done);
    void showStoredRow(WriteResult result);
    void rowGone(const QString &code);

    QString m_messageTitle;
    Checks m_checks;
    ListEditGrid *m_grid = nullptr;
    std::function<QString(int)> m_rowCode;
};
