/*
 * Runs the login screen: a user id field whose typed letters become upper case and a password
 * field, both turning Enter into a move to the next field. Leaving the user id checks it against
 * the Users table of the open connection, and OK checks the id again and then the password before
 * setting AppState.loginOK and AppState.userName and closing the screen. The constructor clears
 * both AppState values first, so any close other than a successful OK leaves loginOK false for
 * logIn in mdlmain to read. Both database lookups run inside trapDbError.
 */
#include "app/startup/formlogin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "tables/users.h"
#include "core/texthelpers.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"

namespace {

// Enter moves on to the next field and still reaches the field itself.
int enterAlsoTab(int code)
{
    if (code == 13)
        sendEnterAsTab();
    return code;
}

// The user id filter: each typed character is upper-cased through QChar::toUpper, e.g. code 97
// ('a') becomes 65 ('A'), while Enter (code 13) goes through enterAlsoTab unchanged.
int upperAndEnterAlsoTab(int code)
{
    if (code == 13)
        return enterAlsoTab(code);
    return QChar(char16_t(code)).toUpper().unicode();
}

} // namespace

formLOGIN::formLOGIN(QWidget *parent) : EntryDialog(Placement::UpperThird, parent)
{
    setObjectName(QStringLiteral("formLOGIN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Cleared before the screen is shown, so CANCEL, closing the window or a failed OK all leave
    // loginOK false and no user name.
    appState().loginOK = false;
    appState().userName.clear();
    // branchName comes from the branch screen, which runs before this one.
    setWindowTitle(QStringLiteral("KALMERA VURADOD - ") + appState().branchName);
    buildLayout();
    // The filters and the validation are attached after buildLayout, because the fields only exist
    // once it has run.
    KeyPressFilter::install(txtUSERID, upperAndEnterAlsoTab);
    KeyPressFilter::install(txtPASSWORD, enterAlsoTab);
    // leaveUserId runs when the focus leaves the user id field; its false result is the refusal
    // handed to FieldValidation.
    FieldValidation::attach(txtUSERID, [this] { return leaveUserId(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapDbError([this] { okClicked(); }); });
    connect(cmdCANCEL, &QPushButton::clicked, this, &formLOGIN::reject);
}

void formLOGIN::buildLayout()
{
    // The user id field is limited to the length of a user name in the Users table.
    txtUSERID = screenparts::textBox(QStringLiteral("txtUSERID"), Users::nameLength, this);
    txtPASSWORD = screenparts::textBox(QStringLiteral("txtPASSWORD"), 0, this);
    txtPASSWORD->setEchoMode(QLineEdit::Password);
    auto *note = new QLabel(QStringLiteral("*** Password case sensitive ..."), this);
    note->setStyleSheet(QStringLiteral("color: red;"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCANCEL = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCANCEL->setObjectName(QStringLiteral("cmdCANCEL"));

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("User Id"), txtUSERID, this), 0, 0);
    fields->addWidget(txtUSERID, 0, 1);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Password"), txtPASSWORD, this), 1, 0);
    fields->addWidget(txtPASSWORD, 1, 1);
    fields->addWidget(note, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCANCEL);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right);
    // The window takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An empty id counts as known, so the field can be left blank. Otherwise the Users lookup runs
// inside trapDbError, and a failed lookup refuses the field with no message of its own. An id with
// no row shows the message, clears the field and refuses it.
bool formLOGIN::leaveUserId()
{
    const QString userId = txtUSERID->text();
    bool known = userId.isEmpty();
    if (!known && !trapDbError([&] { known = Users(*appState().connection).exists(userId); }))
        return false;
    if (known)
        return true;
    ui::showMessage(QStringLiteral("Nama user : ") + userId + QStringLiteral(" tidak terdaftar !!!"),
                    ui::Icon::Information, QStringLiteral("KALMERA"));
    txtUSERID->clear();
    return false;
}

// OK checks the id again because a blank id passes leaveUserId. loginOK is reset first, so each
// failed attempt leaves it false. The user id is compared as typed; only the password is trimmed.
void formLOGIN::okClicked()
{
    AppState &state = appState();
    state.loginOK = false;
    const Users users(*state.connection);
    const QString userId = txtUSERID->text();
    if (!users.exists(userId)) {
        ui::showMessage(QStringLiteral("User Id tidak terdaftar "), ui::Icon::Exclamation,
                        QStringLiteral("Informasi"));
        txtUSERID->setFocus();
        return;
    }
    // Blanks typed around the password do not count here.
    if (!users.passwordMatches(userId, trimBlanks(txtPASSWORD->text()))) {
        // The answer from this OK/Cancel box is not read: either way the screen stays open with
        // the focus on the password.
        ui::showMessage(QStringLiteral("Password yang Anda masukan salah"), ui::Icon::Exclamation,
                        QStringLiteral("Informsi"), ui::Buttons::OkCancel);
        txtPASSWORD->setFocus();
        return;
    }
    // Set only after both checks have passed; accept closes the screen and logIn returns this
    // flag.
    state.loginOK = true;
    state.userName = userId;
    accept();
}
