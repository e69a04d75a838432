#pragma once

#include "platform/ui/entrydialog.h"

class QLineEdit;
class QPushButton;

// Login against TBLUSER of the branch's base database. A success sets AppState.loginOK
// and AppState.userName and closes the screen; "CANCEL" closes it with loginOK false.
class formLOGIN : public EntryDialog
{
public:
    explicit formLOGIN(QWidget *parent = nullptr);

    QLineEdit *txtUSERID = nullptr;
    QLineEdit *txtPASSWORD = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCANCEL = nullptr;

private:
    void buildLayout();
    bool leaveUserId();
    void okClicked();
};
