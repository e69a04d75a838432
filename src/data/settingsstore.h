#pragma once

#include <QString>
#include <QVariant>

// The per-branch settings store: an INI file per settings-store name at the user's config
// location (~/.config/Tarvik/<name>.ini), values in the group "Setup". The file holds the
// database password, so it is kept readable by its owner only: written so, and narrowed
// when it is read and found open to others.
namespace settingsstore {

QString filePath(const QString &settingsApp);
QString value(const QString &settingsApp, const QString &key, const QString &defaultValue = QString());
void setValue(const QString &settingsApp, const QString &key, const QString &value);
bool contains(const QString &settingsApp, const QString &key);
// Deletes the whole "Setup" group.
void removeSection(const QString &settingsApp);

// The branch list file, ~/.config/Tarvik/CABANG.TXT.
QString branchListPath();
// Takes from the branch list every permission but its owner's, where it can (the branch
// list and every branch's settings file are their owner's only, like the books they lead to).
void narrowBranchList();

// The program's own settings file, ~/.config/Tarvik/Tarvik.ini (not a branch's).
QString programFilePath();
// A value of the program's settings file ("Security/ScramblingKey", "Setup/DefaultPassword").
QString programValue(const QString &key, const QString &defaultValue = QString());

// The settings of the chosen branch (AppState.settingsApp), group "Setup".
QString getRParm(const QString &key, const QString &defaultValue = QString());
void setRParm(const QString &key, const QString &value);
// Deletes the chosen branch's whole "Setup" group, "COMPLETE" included.
void removeRAllParm();
// The chosen branch is set up: its "COMPLETE" holds some text.
bool isSetUp();

// pvDefault when value is the database null, otherwise value.
QVariant getNonNull(const QVariant &value, const QVariant &defaultValue);

// What the setup screen offers for a key that has no value yet. The password comes from
// the program setting "Setup/DefaultPassword" (empty when that is not set).
QString setupDefault(const QString &key);

} // namespace settingsstore
