#pragma once

#include <QWidget>
#include <array>

#include "posting/dbfimport/dbfimportsteps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DbfImport;
struct DbfImportError;

// SYSTEM > "Convert Dbf TO Sql": takes over the legacy books from the DBF files below a
// folder into the database of the chosen year, the "GL" group and the "KAS & BANK" group
// each behind its tick box (DbfImport does the work).
class formCONVERTDBF_to_SQL : public QWidget
{
public:
    explicit formCONVERTDBF_to_SQL(QWidget *parent = nullptr);

    // The two groups; each runs its steps and then says it is done.
    void CONVERT_GL();
    void CONVERT_KB();

    std::array<QCheckBox *, 2> chk{};   // "GL", "KAS & BANK"
    QLineEdit *txtPATH = nullptr;
    QPushButton *cmdCONVERT = nullptr;
    QLabel *lblCONVERT = nullptr;

private:
    void buildLayout();
    void convertClicked();
    void convert();
    DbfImport legacyImport() const;
    bool replacingConfirmed(const QList<LegacyGroup> &groups) const;
    void showFailure(const DbfImportError &error, const QString &group);
};
