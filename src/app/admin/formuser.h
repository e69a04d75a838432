#pragma once

#include <QWidget>
#include <optional>

#include "tables/users.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StripedGrid;
class TextRowsModel;

// Users and passwords (SYSTEM > PASSWORD). The grid lists every user; on it Insert adds a
// user, Enter opens the selected user for change and Delete deletes him. A user may change
// users of his own or a lower rank (a larger level number), give only levels below his
// own and delete only users of a lower rank; a user of his own rank keeps his level.
class formUSER : public QWidget
{
public:
    explicit formUSER(QWidget *parent = nullptr);

    void SHOWTBLGRID();
    void TBLGRID();
    void CLEAR_TEXT();
    void DISPLAY_DATA();
    void HAPUS_DATA();
    void LEVELOFF();
    // Digits and ASCII letters only; the empty password passes.
    static bool ValidatePassword(const QString &password);

    QFrame *frmGRID = nullptr;
    StripedGrid *FLEX_GRID = nullptr;
    QGroupBox *frmUSER = nullptr;
    QLineEdit *txtNMUSER = nullptr;
    QLineEdit *txtPASSWORD = nullptr;
    QRadioButton *optLEVEL[5] = {};
    QPushButton *cmdSAVE = nullptr;
    QPushButton *cmdCANCEL = nullptr;

    bool isAdding() const { return m_adding; }
    bool isChanging() const { return m_changing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildEditFrame();
    bool gridKey(int key);
    bool openForChange();
    // Opens the user read from grid row `row` for change; false when he outranks the own user.
    bool openUser(int row, const Users::User &read);
    void startAdding();
    bool deleteSelected();
    void deleteUser(const Users::User &read);
    // The user of grid row `row` as stored now, shown in his row; none when he has gone (told,
    // and his row taken out as a delete takes it).
    std::optional<Users::User> readRow(int row);
    // Takes grid row `row` out after its user was deleted.
    void removeUserRow(int row);
    // A save that found the user open for change changed or deleted meanwhile: told, and the
    // user shown as stored now.
    void showStoredUser(WriteResult result);
    bool leaveName();
    bool leavePassword();
    void save();
    void cancel();
    bool checkFields();
    QString selectedName() const;

    TextRowsModel *m_rows = nullptr;
    QButtonGroup *m_levels = nullptr;
    int m_row = 0;
    int m_chosenLevel = 0;
    bool m_adding = false;
    bool m_changing = false;
    int m_targetLevel = 0;
    // The user open for change, as read.
    std::optional<Users::User> m_read;
};
