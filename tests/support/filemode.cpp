/*
 * Reads and sets a path's permission bits through std::filesystem, turning Qt paths into local
 * file-name bytes.
 */
#include "support/filemode.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

int fileMode(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fsPath(path), error);
    // A stat error or a missing path gives -1 instead of throwing.
    if (error || !fs::exists(status))
        return -1;
    // Only the permission bits are kept, so a 0644 file gives 420, which octalMode shows as "644".
    return int(status.permissions() & fs::perms::mask);
}

void setFileMode(const QString &path, int mode)
{
    // This overload throws filesystem_error on failure.
    std::filesystem::permissions(fsPath(path), std::filesystem::perms(mode));
}

QString octalMode(int mode)
{
    return QString::number(mode, 8);
}
