#pragma once

#include "platform/ui/entrydialog.h"

class QAction;
class QLineEdit;
class QPushButton;

// The setup screen: the chosen branch's server, base database, login and password.
// "Update Items" stores them with "COMPLETE" = "1" and copies them into AppState;
// "Clear Items" deletes the branch's settings. Closing it stores nothing.
class formSETUP : public EntryDialog
{
public:
    explicit formSETUP(QWidget *parent = nullptr);

    QLineEdit *txtSERVER = nullptr;
    QLineEdit *txtDBGL = nullptr;
    QLineEdit *txtUserId = nullptr;
    QLineEdit *txtPWD = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdClear = nullptr;
    QAction *kCancel = nullptr;
    QAction *kHelp = nullptr;

private:
    QLineEdit *addField(const QString &name, const QString &key);
    void buildLayout();
    void updateItems();
    void clearItems();
    void showHelp();
};
