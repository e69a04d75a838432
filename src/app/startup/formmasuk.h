#pragma once

#include "app/startup/branchlist.h"
#include "platform/ui/entrydialog.h"

class QComboBox;
class QPushButton;

// Branch choice, the first start-up screen: the branches of the branch list file in a
// drop-down list. Choosing one sets AppState.branchName and AppState.settingsApp; bERR2
// tells Main, after the screen has closed, whether no branch was chosen.
class formMASUK : public EntryDialog
{
public:
    explicit formMASUK(QWidget *parent = nullptr);

    bool bERR2 = true;

    QComboBox *cboCABANG = nullptr;
    QPushButton *cmdOK = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void loadBranches();
    bool leaveBranchList();
    void okClicked();
    bool branchShown() const;

    BranchList m_branches;
};
