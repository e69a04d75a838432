#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// SYSTEM > BACKUP DATA: a full backup of the branch's base database into a file whose
// folder the user picks and whose name the screen proposes (backupdata).
class formBACKUPDATA : public QWidget
{
public:
    explicit formBACKUPDATA(QWidget *parent = nullptr);

    QLineEdit *txtFILELOCATION = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QLineEdit *txtNMBACKUP = nullptr;
    QPushButton *cmdBACKUP = nullptr;

private:
    void buildLayout();
    void browse();
    void backup();
    void runBackup(const QString &path);

    QString m_database;
};
