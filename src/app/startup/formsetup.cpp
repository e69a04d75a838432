/*
 * Runs the setup screen for the chosen branch's connection. Each of its four fields is filled from
 * the stored parameter of the same key and selects its whole text when it gets the focus. Server
 * and database letters are upper-cased as they are typed, while the login and password keep their
 * case. "Update Items" asks first, stores the four values and "COMPLETE" = "1", reads them back
 * into AppState and closes the screen. "Clear Items" asks first and removes every stored parameter
 * but leaves the screen open. Cancel closes the screen without storing anything, and ensureSetUp
 * in mdlmain decides afterwards whether setup is complete.
 */
#include "app/startup/formsetup.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "data/settingsstore.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"

namespace {

// Enter moves on to the next field; the field keeps the case as typed.
// A field that gets the focus selects its whole text.
class SelectOnFocus : public QObject
{
public:
    // The filter is parented to its field, so Qt deletes it together with the field; the caller
    // keeps no pointer.
    explicit SelectOnFocus(QLineEdit *field) : QObject(field), m_field(field) { field->installEventFilter(this); }

protected:
    // Returning false lets the focus event reach the field as usual; only the selection is added.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // After the click that gave the focus has placed the cursor.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_field, &QLineEdit::selectAll);
        return false;
    }

private:
    QLineEdit *m_field;
};

} // namespace

formSETUP::formSETUP(QWidget *parent) : EntryDialog(Placement::Centred, parent)
{
    setObjectName(QStringLiteral("formSETUP"));
    setWindowTitle(QStringLiteral("FORM SETUP GL-KB"));
    // The fields are made before buildLayout, which places them into its forms, and this creation
    // order also gives their default Tab order.
    txtSERVER = addField(QStringLiteral("txtSERVER"), QStringLiteral("SERVER"));
    txtDBGL = addField(QStringLiteral("txtDBGL"), QStringLiteral("DBGL"));
    txtUserId = addField(QStringLiteral("txtUserId"), QStringLiteral("UID"));
    txtPWD = addField(QStringLiteral("txtPWD"), QStringLiteral("PWD"));
    txtPWD->setEchoMode(QLineEdit::Password);
    // Server and database are found without regard to case; a PostgreSQL login is not, so
    // the login keeps the case as typed, as the password does.
    for (QLineEdit *upper : {txtSERVER, txtDBGL})
        KeyPressFilter::install(upper, [](int code) { return keyUpper(code); });
    for (QLineEdit *asTyped : {txtUserId, txtPWD})
        KeyPressFilter::install(asTyped, [](int code) { return keyNextField(code); });
    buildLayout();
}

QLineEdit *formSETUP::addField(const QString &name, const QString &key)
{
    QLineEdit *field = screenparts::textBox(name, 0, this);
    // setupDefault(key) is passed to getRParm as the value to use when no stored value is read.
    field->setText(settingsstore::getRParm(key, settingsstore::setupDefault(key)));
    new SelectOnFocus(field);
    return field;
}

void formSETUP::buildLayout()
{
    auto *toolbar = new QToolBar(this);
    // The toolbar becomes the layout's menu bar further down.
    kCancel = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cancel"));
    kCancel->setObjectName(QStringLiteral("kCancel"));
    kHelp = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help"));
    kHelp->setObjectName(QStringLiteral("kHelp"));
    kHelp->setToolTip(QStringLiteral("Help"));
    // Cancel rejects, which stores nothing; only updateItems writes.
    connect(kCancel, &QAction::triggered, this, &formSETUP::reject);
    connect(kHelp, &QAction::triggered, this, &formSETUP::showHelp);

    auto *connection = screenparts::groupBox(QStringLiteral("SQL Connection"), this);
    auto *connectionForm = new QFormLayout(connection);
    connectionForm->addRow(screenparts::fieldLabel(QStringLiteral("SQL Server :"), txtSERVER, connection), txtSERVER);
    connectionForm->addRow(screenparts::fieldLabel(QStringLiteral("Nama DataBase GL :"), txtDBGL, connection), txtDBGL);

    auto *authentication = screenparts::groupBox(QStringLiteral("SQL Connection Authentication"), this);
    auto *authenticationForm = new QFormLayout(authentication);
    authenticationForm->addRow(screenparts::fieldLabel(QStringLiteral("Login ID :"), txtUserId, authentication), txtUserId);
    authenticationForm->addRow(screenparts::fieldLabel(QStringLiteral("Password :"), txtPWD, authentication), txtPWD);

    auto *registry = screenparts::groupBox(QStringLiteral("Modify the Windows registry"), this);
    cmdUpdate = new QPushButton(QStringLiteral("Update Items"), registry);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdClear = new QPushButton(QStringLiteral("Clear Items"), registry);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    auto *buttons = new QHBoxLayout(registry);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClear);
    connect(cmdUpdate, &QPushButton::clicked, this, &formSETUP::updateItems);
    connect(cmdClear, &QPushButton::clicked, this, &formSETUP::clearItems);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addWidget(connection);
    layout->addWidget(authentication);
    layout->addWidget(registry);
}

void formSETUP::updateItems()
{
    // Anything but an Ok answer leaves the store untouched.
    if (ui::showMessage(QStringLiteral("This will update the windows registry."), ui::Icon::Exclamation,
                        QStringLiteral("Setup"), ui::Buttons::OkCancel)
        != ui::Answer::Ok)
        return;
    settingsstore::setRParm(QStringLiteral("SERVER"), txtSERVER->text());
    settingsstore::setRParm(QStringLiteral("DBGL"), txtDBGL->text());
    settingsstore::setRParm(QStringLiteral("UID"), txtUserId->text());
    settingsstore::setRParm(QStringLiteral("PWD"), txtPWD->text());
    // "COMPLETE" is written last, after the four connection values.
    settingsstore::setRParm(QStringLiteral("COMPLETE"), QStringLiteral("1"));
    AppState &state = appState();
    // AppState gets the values as read back from the store, not the fields' text.
    state.serverName = settingsstore::getRParm(QStringLiteral("SERVER"));
    state.baseDatabase = settingsstore::getRParm(QStringLiteral("DBGL"));
    state.loginId = settingsstore::getRParm(QStringLiteral("UID"));
    state.loginPassword = settingsstore::getRParm(QStringLiteral("PWD"));
    // Closing here returns control to ensureSetUp, which checks the store again.
    accept();
}

void formSETUP::clearItems()
{
    if (ui::showMessage(QStringLiteral("This will clear the windows registry."), ui::Icon::Critical,
                        QStringLiteral("Setup"), ui::Buttons::OkCancel, 1)
        != ui::Answer::Ok)
        return;
    // The screen stays open after clearing and the fields keep their text, so "Update Items" can
    // store them again.
    settingsstore::removeRAllParm();
}

void formSETUP::showHelp()
{
    // Only a fixed message; no other help is shown.
    ui::showMessage(QStringLiteral("Display Help Screen."), ui::Icon::Information);
}
