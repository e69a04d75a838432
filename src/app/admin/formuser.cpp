/*
 * Lists every user in a grid and edits one user at a time in a frame below it. Key presses on the
 * grid reach gridKey through the event filter and start adding (Insert), changing (Enter) or
 * deleting (Delete). m_adding, m_changing, m_row and m_read carry that choice until Save or Cancel
 * closes the frame. Each change and delete first rereads the user by name, so a row whose user
 * changed or went meanwhile is refreshed or taken out before it is used. Rank rules compare a
 * level with appState().userLevel, where a smaller number ranks higher.
 */
#include "app/admin/formuser.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/changedmeanwhile.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "tables/users.h"
#include "core/texthelpers.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/stripedgrid.h"
#include "platform/ui/textrowsmodel.h"

namespace {

// Column indexes of the grid, in the order of the header texts given to the rows model.
enum Column { NamaUser = 0, Bagian = 1 };

// Builds a new Users object over appState().connection on every call, so each read and write
// dereferences the connection at that moment.
Users users()
{
    return Users(*appState().connection);
}

// The information box used for every notice on this screen.
void info(const QString &text)
{
    ui::showMessage(text, ui::Icon::Information, QStringLiteral("Info"));
}

} // namespace

formUSER::formUSER(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formUSER"));
    setWindowTitle(QStringLiteral("KALMERA VURADOD"));
    // The widgets must exist before the key filters, field checks and connections below are
    // attached to them.
    buildLayout();
    KeyPressFilter::install(txtNMUSER, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txtPASSWORD, [](int code) { return keyNextField(code); });
    // Leaving a box runs its check; leaveName and leavePassword return false and clear the box
    // when the text is refused.
    FieldValidation::attach(txtNMUSER, [this] { return leaveName(); });
    FieldValidation::attach(txtPASSWORD, [this] { return leavePassword(); });
    // Key presses on the grid go to eventFilter, which passes them to gridKey.
    FLEX_GRID->installEventFilter(this);
    // m_chosenLevel follows the last button switched on and ignores unchecking, so it keeps its
    // value when CLEAR_TEXT empties the group; checkFields refuses Save until a button is checked
    // again.
    connect(m_levels, &QButtonGroup::idToggled, this, [this](int level, bool on) {
        if (on)
            m_chosenLevel = level;
    });
    connect(cmdSAVE, &QPushButton::clicked, this, [this] { trapDbError([this] { save(); }); });
    connect(cmdCANCEL, &QPushButton::clicked, this, &formUSER::cancel);
    // Start state: empty fields, levels opened as for adding, and the grid filled from the table.
    CLEAR_TEXT();
    LEVELOFF();
    SHOWTBLGRID();
}

void formUSER::buildLayout()
{
    m_rows = new TextRowsModel({QStringLiteral("NAMA USER"), QStringLiteral("BAGIAN")}, this);
    FLEX_GRID = new StripedGrid(this);
    FLEX_GRID->setObjectName(QStringLiteral("FLEX_GRID"));
    FLEX_GRID->setSourceModel(m_rows);
    FLEX_GRID->setStripes(QColor(), QColor());
    FLEX_GRID->verticalHeader()->setMinimumSectionSize(17);
    // The name column gets a fixed 363 pixels and the level column stretches over the rest.
    FLEX_GRID->horizontalHeader()->resizeSection(NamaUser, 363);
    FLEX_GRID->horizontalHeader()->setStretchLastSection(true);
    frmGRID = new QFrame(this);
    frmGRID->setObjectName(QStringLiteral("frmGRID"));
    auto *gridLayout = new QVBoxLayout(frmGRID);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(FLEX_GRID);
    auto *keys = new QLabel(QStringLiteral("Insert: tambah    Enter: ubah    Delete: hapus"), this);
    keys->setStyleSheet(QStringLiteral("color: #555;"));
    gridLayout->addWidget(keys);

    auto *banner = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(ui::lookupBanner(banner, font(), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->addWidget(frmGRID, 1);
    body->addWidget(buildEditFrame());
    layout->addLayout(body, 1);
    setFixedSize(600, 470);
}

QWidget *formUSER::buildEditFrame()
{
    frmUSER = screenparts::groupBox(QStringLiteral("USER"), this);
    frmUSER->setObjectName(QStringLiteral("frmUSER"));
    txtNMUSER = screenparts::textBox(QStringLiteral("txtNMUSER"), Users::nameLength, frmUSER);
    txtPASSWORD = screenparts::textBox(QStringLiteral("txtPASSWORD"), 20, frmUSER);
    txtPASSWORD->setEchoMode(QLineEdit::Password);
    m_levels = new QButtonGroup(this);
    auto *levels = new QHBoxLayout;
    // Indexed by level number, so optLEVEL[level] and its button id in m_levels both equal the
    // level stored for a user; index 0 is the highest rank.
    const char *names[] = {"Admin", "Regional", "Manager", "Supervisor", "Staff"};
    for (int level = 0; level < 5; ++level) {
        optLEVEL[level] = new QRadioButton(QLatin1String(names[level]), frmUSER);
        optLEVEL[level]->setObjectName(QStringLiteral("optLEVEL%1").arg(level));
        m_levels->addButton(optLEVEL[level], level);
        levels->addWidget(optLEVEL[level]);
    }
    cmdSAVE = new QPushButton(QStringLiteral("&Save"), frmUSER);
    cmdSAVE->setObjectName(QStringLiteral("cmdSAVE"));
    cmdCANCEL = new QPushButton(QStringLiteral("&Cancel"), frmUSER);
    cmdCANCEL->setObjectName(QStringLiteral("cmdCANCEL"));
    auto *fields = new QGridLayout(frmUSER);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Nama User :"), txtNMUSER, frmUSER), 0, 0);
    fields->addWidget(txtNMUSER, 0, 1, 1, 3);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Password :"), txtPASSWORD, frmUSER), 1, 0);
    fields->addWidget(txtPASSWORD, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Level :"), frmUSER), 2, 0);
    fields->addLayout(levels, 2, 1, 1, 3);
    fields->addWidget(cmdSAVE, 1, 2);
    fields->addWidget(cmdCANCEL, 1, 3);
    // The frame keeps its place while hidden, so the window does not change its size.
    QSizePolicy keepPlace = frmUSER->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    frmUSER->setSizePolicy(keepPlace);
    // The frame starts hidden; startAdding and openUser show it and cancel hides it.
    frmUSER->hide();
    return frmUSER;
}

void formUSER::TBLGRID()
{
    // Empties the grid's rows.
    m_rows->setRows({});
}

void formUSER::SHOWTBLGRID()
{
    TBLGRID();
    QList<QStringList> rows;
    // Each user gives one row holding his name and the levelName of his level.
    for (const Users::User &user : users().all())
        rows << QStringList{user.name, levelName(user.level)};
    m_rows->setRows(rows);
    // Selects the first row.
    FLEX_GRID->selectRow(0);
}

void formUSER::CLEAR_TEXT()
{
    txtNMUSER->clear();
    txtPASSWORD->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while every option is cleared and then restored.
    m_levels->setExclusive(false);
    for (QRadioButton *option : optLEVEL)
        option->setChecked(false);
    m_levels->setExclusive(true);
    // This also ends any add or change in progress and forgets the read user, so DISPLAY_DATA
    // shows nothing until openUser sets m_read again.
    m_adding = false;
    m_changing = false;
    m_read.reset();
    txtNMUSER->setReadOnly(false);
}

// Levels 0 .. own level stay closed: a new user, or a lower-ranked user being changed, gets
// a lower rank than the own; a user of the same or a higher rank keeps his level.
void formUSER::LEVELOFF()
{
    const int own = appState().userLevel;
    // Example with own level 1: adding gives closedUpTo 1, so only levels 2, 3 and 4 are enabled.
    // Changing a user of level 1 gives 4, which disables every option. Changing a user of level 3
    // enables 2 to 4. m_targetLevel counts only while m_changing is set.
    const int closedUpTo = (m_changing && m_targetLevel <= own) ? 4 : own;
    for (int level = 0; level < 5; ++level)
        optLEVEL[level]->setEnabled(level > closedUpTo);
}

// The user open for change, as read: his name as listed, the stored password, his level.
void formUSER::DISPLAY_DATA()
{
    // Nothing is shown without a read user, as after CLEAR_TEXT.
    if (!m_read)
        return;
    // The name comes from row m_row, which readRow has just rewritten with the stored name.
    txtNMUSER->setText(FLEX_GRID->text(m_row, NamaUser));
    // This is the stored scrambled text; openUser replaces it with the unscrambled password right
    // after this call.
    txtPASSWORD->setText(m_read->scrambled);
    const int level = m_read->level;
    // A level outside 0..4 leaves every option unchecked, so Save then asks for a level.
    if (level >= 0 && level < 5)
        optLEVEL[level]->setChecked(true);
}

std::optional<Users::User> formUSER::readRow(int row)
{
    // Looks the user up by the name shown in the row, not by the row's position.
    const QString name = FLEX_GRID->text(row, NamaUser);
    const std::optional<Users::User> read = users().user(name);
    // When he has gone, the notice is the same as for a delete found meanwhile, and removeUserRow
    // takes his row out; that also closes the frame if it held him.
    if (!read) {
        info(meanwhileMessage(WriteResult::DeletedMeanwhile, name));
        removeUserRow(row);
        return std::nullopt;
    }
    // Rewrites the row with the stored name and level, so the grid matches what is returned.
    m_rows->setRow(row, {read->name, levelName(read->level)});
    return read;
}

QString formUSER::selectedName() const
{
    // No selection (-1) gives the empty name.
    const int row = FLEX_GRID->selectedRow();
    return row < 0 ? QString() : FLEX_GRID->text(row, NamaUser);
}

bool formUSER::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the grid are taken over; every other event gets the default handling.
    if (watched == FLEX_GRID && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

// Enter, Insert and Delete act on the grid and are followed by a Left-arrow keystroke when
// they were carried out; Escape does nothing; other keys move in the grid as usual.
bool formUSER::gridKey(int key)
{
    // An exception inside a lambda below leaves carriedOut false, so no Left keystroke follows a
    // failed action.
    bool carriedOut = false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        trapDbError([&] { carriedOut = openForChange(); });
        break;
    case Qt::Key_Insert:
        trapDbError([&] { startAdding(); carriedOut = true; });
        break;
    case Qt::Key_Delete:
        trapDbError([&] { carriedOut = deleteSelected(); });
        break;
    case Qt::Key_Escape:
        // Escape is consumed so that the grid does not act on it.
        return true;
    default:
        // Returning false lets the grid handle the key itself.
        FLEX_GRID->setFocus();
        return false;
    }
    // The Left keystroke is sent only when a shell exists.
    if (carriedOut && appState().shell)
        appState().shell->sendLeft();
    return true;
}

bool formUSER::openForChange()
{
    // A blank name, such as in an empty grid, opens nothing.
    if (trimBlanks(selectedName()).isEmpty())
        return false;
    const int row = FLEX_GRID->selectedRow();
    const std::optional<Users::User> read = readRow(row);
    // False when the user has gone (readRow has already taken out his row) or when he outranks the
    // own user.
    return read && openUser(row, *read);
}

bool formUSER::openUser(int row, const Users::User &read)
{
    // An equal level passes: a user may open one of his own rank, whose level LEVELOFF then locks.
    if (read.level < appState().userLevel)
        return false;
    // CLEAR_TEXT must come first because it resets m_changing and m_read, which are set next.
    // LEVELOFF must follow the setting of m_changing and m_targetLevel.
    CLEAR_TEXT();
    m_changing = true;
    m_adding = false;
    m_targetLevel = read.level;
    m_row = row;
    m_read = read;
    frmUSER->show();
    // Checking the stored level's option fires idToggled, which sets m_chosenLevel to that level.
    DISPLAY_DATA();
    LEVELOFF();
    txtPASSWORD->setText(Users::unscrambled(read.scrambled));
    // The name cannot be edited during a change; only the password and the level can.
    txtNMUSER->setReadOnly(true);
    txtPASSWORD->setFocus();
    return true;
}

void formUSER::startAdding()
{
    // LEVELOFF sees m_changing false here, because CLEAR_TEXT has just cleared it, so only levels
    // below the own rank open.
    CLEAR_TEXT();
    LEVELOFF();
    m_adding = true;
    m_changing = false;
    frmUSER->show();
    // The grid stays disabled until cancel, so no other row can be opened or deleted during an
    // add.
    frmGRID->setEnabled(false);
    // The new row's index: 3 existing rows give 3, and an empty table gives 0.
    m_row = users().isEmpty() ? 0 : m_rows->rowCount();
    txtNMUSER->setFocus();
}

bool formUSER::deleteSelected()
{
    if (trimBlanks(selectedName()).isEmpty())
        return false;
    const std::optional<Users::User> read = readRow(FLEX_GRID->selectedRow());
    // Only a lower rank can be deleted: with own level 2, users of level 0 to 2 are refused and
    // users of level 3 or 4 go on.
    if (!read || read->level <= appState().userLevel)
        return false;
    deleteUser(*read);
    return true;
}

void formUSER::HAPUS_DATA()
{
    // Rereads the selected row and passes the stored user to deleteUser, whose confirmation
    // decides.
    if (const std::optional<Users::User> read = readRow(FLEX_GRID->selectedRow()))
        deleteUser(*read);
}

// Deletes the selected user, as read. The edit frame is left alone: it may hold another user
// open for change, whose row moves up when a row above it goes; deleting that user himself
// closes the frame as Cancel does.
void formUSER::deleteUser(const Users::User &read)
{
    // The row and name are taken before the question, as they are selected now.
    const int row = FLEX_GRID->selectedRow();
    const QString name = selectedName();
    if (ui::showMessage(QStringLiteral("Hapus data user : ") + name + QStringLiteral("?"), ui::Icon::Question,
                        QStringLiteral("Hapus"), ui::Buttons::YesNo, 0)
        != ui::Answer::Yes)
        return;
    WriteResult result = WriteResult::Done;
    try {
        result = users().remove(read);
    } catch (const DbError &e) {
        ui::showMessage(QStringLiteral("Proses hapus data gagal !\n") + e.description(), ui::Icon::Critical,
                        QStringLiteral("Error"));
        return;
    }
    if (changedMeanwhile(result))
        info(meanwhileMessage(result, name));
    // When the user was changed meanwhile he still exists, so his row is reread and shown as
    // stored. Done and deleted-meanwhile both take the row out.
    if (result == WriteResult::ChangedMeanwhile)
        readRow(row);
    else
        removeUserRow(row);
}

void formUSER::removeUserRow(int row)
{
    // Only an open change follows its row. Example: with m_row 5, deleting row 2 makes m_row 4,
    // and deleting row 5 cancels. An add's m_row is left alone, and save caps it with qMin.
    if (m_changing && !frmUSER->isHidden()) {
        if (row == m_row)
            cancel();
        else if (row < m_row)
            --m_row;
    }
    // When the last user has gone, the grid is rebuilt from the table instead of losing a row.
    if (users().isEmpty()) {
        SHOWTBLGRID();
        return;
    }
    m_rows->removeRowAt(row);
    // The selection keeps its index, or moves to the new last row: deleting row 4 of 5 selects row
    // 3.
    FLEX_GRID->selectRow(qMin(row, m_rows->rowCount() - 1));
}

bool formUSER::leaveName()
{
    const QString name = txtNMUSER->text();
    // Checked only while adding, because a changed user's name is read-only; an empty name is left
    // for checkFields.
    if (!m_adding || name.isEmpty())
        return true;
    bool exists = false;
    // A database error refuses leaving the box and keeps its text.
    if (!trapDbError([&] { exists = users().exists(name); }))
        return false;
    // The existing-name test comes first. Then a trimmed length below 3 fails, so "AB " (2
    // characters once trimmed) is refused and cleared.
    if (exists)
        info(QStringLiteral("Error, Nama User : ") + name + QStringLiteral(" ...sudah ada !!!"));
    else if (trimBlanks(name).size() < 3)
        info(QStringLiteral("Minimum 3 character ...!"));
    else
        return true;
    txtNMUSER->clear();
    return false;
}

bool formUSER::leavePassword()
{
    // Empty passes here because checkFields reports it on Save. "abc" is refused and "abcd"
    // passes.
    if (txtPASSWORD->text().isEmpty() || trimBlanks(txtPASSWORD->text()).size() >= 4)
        return true;
    info(QStringLiteral("Minimun 4 character ....!"));
    txtPASSWORD->clear();
    return false;
}

bool formUSER::ValidatePassword(const QString &password)
{
    // Each UTF-16 unit is tested against ASCII ranges, so a blank inside the password or an
    // accented letter fails. checkFields passes the trimmed text, so blanks at the ends do not
    // count.
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!allowed)
            return false;
    }
    return true;
}

// The field checks of Save, in order; the first that fails is shown and keeps the focus.
bool formUSER::checkFields()
{
    QWidget *focus = nullptr;
    // Order of the checks: name, password present, password characters, level.
    if (txtNMUSER->text().isEmpty()) {
        info(QStringLiteral("Nama user tidak boleh kosong ....!"));
        focus = txtNMUSER;
    } else if (txtPASSWORD->text().isEmpty()) {
        info(QStringLiteral("Password tidak boleh kosong ....!"));
        focus = txtPASSWORD;
    } else if (!ValidatePassword(trimBlanks(txtPASSWORD->text()))) {
        info(QStringLiteral("Invalid character in password!"));
        focus = txtPASSWORD;
    } else if (!m_levels->checkedButton()) {
        info(QStringLiteral("Level tidak boleh kosong ....!"));
        // A missing level puts the focus on the last option.
        focus = optLEVEL[4];
    }
    if (focus)
        focus->setFocus();
    return focus == nullptr;
}

void formUSER::save()
{
    if (!checkFields())
        return;
    const QString name = txtNMUSER->text();
    // The password is saved trimmed; the name is saved as typed.
    const QString password = trimBlanks(txtPASSWORD->text());
    // Adding stops only when the name turns out to be taken; any other result of add goes on to
    // update the grid.
    if (m_adding && users().add(name, password, m_chosenLevel) == WriteResult::CodeTaken) {
        info(QStringLiteral("Error, Nama User : ") + name + QStringLiteral(" ...sudah ada !!!"));
        txtNMUSER->setFocus();
        return;
    }
    if (!m_adding) {
        // A change needs the user read by openUser.
        if (!m_read)
            return;
        // The change is made against the user as read. Any result other than Done is handed to
        // showStoredUser, and the frame stays open.
        if (const WriteResult result = users().change(*m_read, password, m_chosenLevel); result != WriteResult::Done) {
            showStoredUser(result);
            return;
        }
    }
    // A new user takes the row after the last one.
    const int row = qMin(m_row, m_rows->rowCount());
    // The row shows the level that was just saved.
    m_rows->setRow(row, {name, levelName(m_chosenLevel)});
    FLEX_GRID->selectRow(row);
    cancel();
}

void formUSER::showStoredUser(WriteResult result)
{
    // m_read is set here, because only the change branch of save calls this, and only after
    // checking it.
    info(meanwhileMessage(result, m_read->name));
    const int row = m_row;
    if (result == WriteResult::DeletedMeanwhile) {
        // removeUserRow also closes the frame, because the deleted row is the one open.
        removeUserRow(row);
        return;
    }
    const std::optional<Users::User> read = readRow(row);
    // The user is reopened with his stored values. If he now outranks the own user, openUser
    // refuses and the frame closes. If readRow finds him gone, it has already taken out his row.
    if (read && !openUser(row, *read))
        cancel();
}

void formUSER::cancel()
{
    // Re-enables the grid that startAdding disabled. m_adding and m_changing are kept; the next
    // startAdding or openUser resets them through CLEAR_TEXT.
    frmGRID->setEnabled(true);
    frmUSER->hide();
    FLEX_GRID->setFocus();
    // Sends the same Left keystroke that the grid keys send.
    if (appState().shell)
        appState().shell->sendLeft();
}
