#pragma once

#include <QByteArray>

// Memory figures of this process for the benchmarks (Linux /proc/self), in MB.
namespace benchmemory {

// A figure of /proc/self/status: "VmHWM:" the peak resident memory since the last
// resetPeak(), "VmRSS:" the resident memory now; -1 when it cannot be read.
double statusMegabytes(const QByteArray &field);
inline double peakMegabytes() { return statusMegabytes("VmHWM:"); }
// Makes the peak resident memory start again from the memory resident now.
void resetPeak();

} // namespace benchmemory
