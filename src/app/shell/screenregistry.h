#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Makes a new instance of a working screen; the main window puts it into a child window.
using ScreenFactory = std::function<QWidget *()>;

// The working screens the main window opens, by form name ("formPOSTING"). A menu or
// toolbar entry whose screen is not registered stays in place, disabled.
//
// What the main window does for a screen: one instance at a time (choosing the entry again
// brings it to the front), a child window sized to the screen, centred horizontally at a
// third of the free height (formCONVERTDBF_to_SQL centred both ways), without a close box
// for formPEMASUKAN_JUDULCATATAN, formPEMASUKAN_PERINCIAN and the four master-data screens
// (formGL_PERKIRAAN, formJENISKB, formMASTERACCOUNT, formJENISTRANSAKSI): their "Tutup"
// closes them. formPENERIMAANKB gets its
// property "sKODE" ("D" receipt, "C" disbursement) set before every showing, also when it
// is open already: declare it as a Q_PROPERTY and read it when the screen is first shown.
class ScreenRegistry
{
public:
    void add(const QString &formName, ScreenFactory factory);
    void remove(const QString &formName);
    bool contains(const QString &formName) const;
    // The form names of every registered screen, in alphabetical order.
    QStringList formNames() const;
    // A new instance of the screen, or nullptr when it is not registered.
    QWidget *create(const QString &formName) const;

private:
    QHash<QString, ScreenFactory> m_factories;
};

// Every screen the program has (src/program.cpp, above the subsystems it names).
const ScreenRegistry &programScreens();
