#pragma once

#include <QString>

// A file that another writer (the embedded engine, pg_dump) makes at a path it is given,
// written under a hidden part name in its target's folder (".<name>.tarvik-part") and given
// the target's name only when whole: a writer cut short, or a program killed, leaves at most
// a part file, which no one takes for the target. The program writing a part file holds it
// (a lock the system lets go of when that program ends), so no two programs write one part
// file, and the next part file made in the folder clears away those whose programs are
// gone. Unlike WholeFile, which replaces its target, a part file never takes a name that is
// there already.
class PartFile
{
public:
    // Claims the target's part file, empty and its owner's only. Throws DbError when the
    // target is there already, another program is writing its part file, or the part file
    // cannot be made.
    explicit PartFile(const QString &target);
    // Removes the part file unless it took the target's name.
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Where the writer writes.
    QString path() const { return m_path; }

    // Puts the part file's bytes on disk, gives it the target's name and puts the name on
    // disk too. Throws DbError, with nothing under the target's name, when a file of that
    // name appeared meanwhile or the disk refused.
    void complete();

private:
    // Removes the part file and its journals and lets it go.
    void release();

    QString m_target;
    QString m_path;
    int m_fd = -1;
};
