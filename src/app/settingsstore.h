#pragma once

#include <QString>

// The per-branch settings store: an INI file per settings-store name at the user's config
// location (~/.config/Tarvik/<name>.ini), values in the group "Setup". The file holds the
// database password, so it is kept readable by its owner only.
namespace settingsstore {

QString filePath(const QString &settingsApp);
QString value(const QString &settingsApp, const QString &key, const QString &defaultValue = QString());
void setValue(const QString &settingsApp, const QString &key, const QString &value);
bool contains(const QString &settingsApp, const QString &key);
// Deletes the whole "Setup" group.
void removeSection(const QString &settingsApp);

// The branch list file, ~/.config/Tarvik/CABANG.TXT.
QString branchListPath();

} // namespace settingsstore
