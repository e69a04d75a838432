/*
 * Sets the owner-only permissions for the files and folders that hold the books. fileMode gives
 * the mode for new files, makeFolder creates a missing folder as 0700, and narrow strips group and
 * other bits from an existing path; the last two throw DbError on failure.
 */
#include "platform/db/ownerfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "platform/db/dberror.h"

namespace ownerfiles {

QFileDevice::Permissions fileMode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void makeFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    // mkpath creates the parents with default permissions; only the final folder gets the
    // owner-only mode, through mkdir.
    const QString parent = QFileInfo(QDir::cleanPath(path)).path();
    const bool made = QDir().mkpath(parent)
                      && QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Another program may have made it meanwhile.
    if (!made && !QFileInfo(path).isDir())
        throw DbError(QStringLiteral("Cannot create the folder %1.").arg(path));
}

void narrow(const QString &path)
{
    namespace fs = std::filesystem;
    if (!QFileInfo::exists(path))
        return;
    const fs::path file(QFile::encodeName(path).toStdString());
    std::error_code error;
    // If status fails, error stays set, so the permissions are left unchanged and DbError reports
    // the failure.
    const fs::file_status status = fs::status(file, error);
    const fs::perms now = status.permissions();
    const fs::perms owner = fs::is_directory(status) ? fs::perms::owner_all
                                                     : fs::perms::owner_read | fs::perms::owner_write;
    // Masking only removes bits: 0644 becomes 0600 and 0400 stays 0400.
    const fs::perms kept = now & owner;
    if (!error && kept != now)
        fs::permissions(file, kept, fs::perm_options::replace, error);
    if (error)
        throw DbError(QStringLiteral("Cannot make %1 readable by its owner only: %2")
                          .arg(path, QString::fromLocal8Bit(error.message().c_str())));
}

} // namespace ownerfiles
