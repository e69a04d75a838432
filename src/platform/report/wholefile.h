#pragma once

#include <QSaveFile>

// A file written to a temporary file beside its target, which takes the target's place
// only when every byte went to disk: until then the file it replaces stays as it was, and
// one that is not finished leaves nothing behind. QSaveFile alone lets a write that took
// fewer bytes than it was given pass (a full disk, a file size limit); here it spoils the
// file, as a failed write does.
class WholeFile : public QSaveFile
{
public:
    explicit WholeFile(const QString &path = QString()) : QSaveFile(path) {}

    // Puts the file in its target's place; false, with the target as it was and the
    // temporary file gone, when a write failed or came short, or nothing was written.
    bool finish();

protected:
    qint64 writeData(const char *data, qint64 length) override;
};
