#pragma once

#include <csignal>
#include <sys/resource.h>

// While one lives, no file of the test process grows beyond `bytes`: a write that would
// take a file past it writes what fits and fails from then on, as on a full disk. The
// signal the system sends for it is ignored, so the write only fails. Files that are
// larger already stay as they are; the limit and the signal's handler come back after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool ok() const { return m_ok; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_ERR;
    bool m_ok = false;
};
