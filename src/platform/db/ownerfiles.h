#pragma once

#include <QFileDevice>
#include <QString>

// The files that hold a branch's books (embedded databases with their journals, backups)
// are for their owner alone: every stored password in them is only scrambled.
namespace ownerfiles {

// Read and write for the owner only (0600): the mode such a file is created with.
QFileDevice::Permissions fileMode();

// Makes the folder, and its parents where they are missing; the folder itself, when made
// here, is its owner's only (0700). An existing folder stays as it is (narrow() narrows
// it). Throws DbError when the folder cannot be made.
void makeFolder(const QString &path);

// Takes every permission but its owner's from an existing file or folder: a file keeps its
// owner's read and write (0644 becomes 0600, 0400 stays 0400), a folder its owner's read,
// write and search (0755 becomes 0700). A missing one is left alone. Throws DbError when
// the mode cannot be changed.
void narrow(const QString &path);

} // namespace ownerfiles
