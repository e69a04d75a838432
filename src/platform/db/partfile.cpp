#include "platform/db/partfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/dberror.h"
#include "platform/db/ownerfiles.h"

namespace {

const QString partSuffix = QStringLiteral(".tarvik-part");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

DbError cannotMake(const QString &path)
{
    return DbError(QStringLiteral("File %1 tidak dapat dibuat: %2").arg(path, systemError()));
}

enum class Hold { Held, Busy, Missing, Failed };

// Opens the part file and locks its first byte (an open-file lock: closing another handle
// on the file, as the embedded engine does, keeps it; the engine's own locks lie elsewhere).
// The lock counts only on the file the path still names once it is got: one its holder
// renamed or removed meanwhile is let go and the path opened again.
Hold hold(const QString &path, bool create, int *fd)
{
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        // The owner's only, as ownerfiles makes every file of the books.
        *fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
        if (*fd < 0)
            return errno == ENOENT && !create ? Hold::Missing : Hold::Failed;
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        if (::fcntl(*fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            ::close(*fd);
            errno = error;
            return error == EAGAIN || error == EACCES ? Hold::Busy : Hold::Failed;
        }
        struct stat held{}, named{};
        if (::fstat(*fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return Hold::Held;
        ::close(*fd);
        if (!create)
            return Hold::Missing;
    }
}

// The journals the embedded engine keeps beside a file it writes.
void removeJournals(const QString &path)
{
    for (const QString &suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// Part files whose programs are gone, of any target in the folder. One that cannot be
// removed stays: it stops nothing.
void removeLeftovers(const QString &folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral(".*") + partSuffix},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        int fd = -1;
        if (hold(path, false, &fd) != Hold::Held)
            continue;
        removeJournals(path);
        QFile::remove(path);
        ::close(fd);
    }
}

// Gives the file the new name unless something has that name; errno says why not.
bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so (NFS): a second link refuses a taken name too.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// Puts the folder's list of names on disk. A file system that keeps no such thing (EINVAL)
// has nothing to put there.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

PartFile::PartFile(const QString &target)
    : m_target(target),
      m_path(QFileInfo(target).path() + QStringLiteral("/.") + QFileInfo(target).fileName() + partSuffix)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        throw DbError(QStringLiteral("File %1 sudah ada.").arg(target));
    removeLeftovers(QFileInfo(target).path());
    const Hold held = hold(m_path, true, &m_fd);
    if (held == Hold::Busy)
        throw DbError(QStringLiteral("File %1 sedang dibuat oleh backup lain.").arg(target));
    if (held != Hold::Held)
        throw cannotMake(target);
    // Held, it is this program's: what a program before it left there goes.
    removeJournals(m_path);
    if (::ftruncate(m_fd, 0) != 0 || ::fchmod(m_fd, S_IRUSR | S_IWUSR) != 0) {
        const DbError error = cannotMake(target);
        release();
        throw error;
    }
}

PartFile::~PartFile()
{
    if (m_fd >= 0)
        release();
}

void PartFile::complete()
{
    if (::fsync(m_fd) != 0)
        throw cannotMake(m_target);
    if (!renameNoReplace(QFile::encodeName(m_path), QFile::encodeName(m_target)))
        throw errno == EEXIST ? DbError(QStringLiteral("File %1 sudah ada.").arg(m_target)) : cannotMake(m_target);
    // Until the folder is on disk, a crash may take the name back: the file is no backup yet.
    if (!syncFolder(QFileInfo(m_target).path())) {
        const DbError error = cannotMake(m_target);
        QFile::remove(m_target);
        release();
        throw error;
    }
    ::close(m_fd);
    m_fd = -1;
}

void PartFile::release()
{
    removeJournals(m_path);
    QFile::remove(m_path);
    ::close(m_fd);
    m_fd = -1;
}
