/*
 * Maps each settings-store name to an INI file in a Tarvik folder under the generic config
 * location, and reads and writes its "Setup" group through the plain INI format. value narrows a
 * file's permissions before reading it. setValue creates the folder and the file if needed, and
 * sets owner-only read and write both before and after writing. The R-parameter functions apply
 * the same operations to the branch named by appState().settingsApp, and setupDefault supplies
 * fallback values for the setup screen.
 */
#include "data/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "data/appstate.h"
#include "data/plainini.h"
#include "platform/db/dberror.h"
#include "platform/db/ownerfiles.h"

namespace settingsstore {

namespace {

QString configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tarvik");
}

void restrictToOwner(const QString &path)
{
    // Replaces the whole permission set with owner read and write, which clears the group, other
    // and execute bits.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A file found readable by others (written by hand, copied in, from before the program
// narrowed it) is its owner's from its first read on. One whose mode cannot be changed (not
// the user's, on a read-only disk) is read as it is: refusing it would keep nothing from
// whoever could read it already.
void narrowFound(const QString &path)
{
    try {
        ownerfiles::narrow(path);
    } catch (const DbError &) {
    }
}

} // namespace

QString filePath(const QString &settingsApp)
{
    return configDir() + QLatin1Char('/') + settingsApp + QStringLiteral(".ini");
}

QString value(const QString &settingsApp, const QString &key, const QString &defaultValue)
{
    // Narrowing happens before QSettings opens the file, so the value is read from a file that is
    // already owner-only wherever that could be done.
    narrowFound(filePath(settingsApp));
    QSettings s(filePath(settingsApp), plainIniFormat());
    return s.value(QStringLiteral("Setup/") + key, defaultValue).toString();
}

void setValue(const QString &settingsApp, const QString &key, const QString &value)
{
    QDir().mkpath(configDir());
    const QString path = filePath(settingsApp);
    // A new file is created empty and made owner-only before any value is written into it.
    if (!QFileInfo::exists(path)) {
        QFile create(path);
        if (create.open(QIODevice::WriteOnly))
            create.close();
        restrictToOwner(path);
    }
    {
        // The inner scope destroys the QSettings before the final permission change. The mode is
        // set again after sync because saving may replace the file.
        QSettings s(path, plainIniFormat());
        s.setValue(QStringLiteral("Setup/") + key, value);
        s.sync();
    }
    restrictToOwner(path);
}

bool contains(const QString &settingsApp, const QString &key)
{
    // Unlike value, this does not narrow the file's permissions.
    QSettings s(filePath(settingsApp), plainIniFormat());
    return s.contains(QStringLiteral("Setup/") + key);
}

void removeSection(const QString &settingsApp)
{
    QSettings s(filePath(settingsApp), plainIniFormat());
    // Removing the group drops every "Setup/..." entry, and sync writes the change at once.
    s.remove(QStringLiteral("Setup"));
    s.sync();
}

QString branchListPath()
{
    return configDir() + QStringLiteral("/CABANG.TXT");
}

void narrowBranchList()
{
    narrowFound(branchListPath());
}

QString programFilePath()
{
    return configDir() + QStringLiteral("/Tarvik.ini");
}

QString programValue(const QString &key, const QString &defaultValue)
{
    QSettings s(programFilePath(), plainIniFormat());
    // The key must include its group, as in "Setup/DefaultPassword"; no prefix is added here.
    return s.value(key, defaultValue).toString();
}

QString getRParm(const QString &key, const QString &defaultValue)
{
    return value(appState().settingsApp, key, defaultValue);
}

void setRParm(const QString &key, const QString &value)
{
    setValue(appState().settingsApp, key, value);
}

void removeRAllParm()
{
    removeSection(appState().settingsApp);
}

bool isSetUp()
{
    // Any non-empty COMPLETE value counts as set up; a missing key reads as the empty default.
    return !getRParm(QStringLiteral("COMPLETE")).isEmpty();
}

QVariant getNonNull(const QVariant &value, const QVariant &defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

QString setupDefault(const QString &key)
{
    // Only these four keys have defaults; any other key gets an empty string.
    if (key == QLatin1String("SERVER"))
        return QStringLiteral("(local)");
    if (key == QLatin1String("DBGL"))
        return QStringLiteral("KALMERA_GL");
    if (key == QLatin1String("UID"))
        return QStringLiteral("sa");
    if (key == QLatin1String("PWD"))
        return programValue(QStringLiteral("Setup/DefaultPassword"));
    return QString();
}

} // namespace settingsstore
