/*
 * Holds the process-wide observer and wait limit as function-local statics. Wait times one
 * connection's wait for its write turn. again() starts the clock on its first call and tells
 * Began, then tells Still at most every 100 ms, and answers false once the limit passes. ended()
 * tells Ended only while a wait is under way, so each Began gets one Ended.
 */
#include "platform/db/writeturn.h"

#include <QCoreApplication>
#include <QThread>

namespace writeturn {

namespace {

Observer &observer()
{
    static Observer o;
    return o;
}

std::atomic<int> &limit()
{
    static std::atomic<int> seconds{defaultLimitSeconds};
    return seconds;
}

void tell(Waiting what)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // The observer is told only on the application's main thread.
    if (observer() && app && QThread::currentThread() == app->thread())
        observer()(what);
}

} // namespace

void setObserver(Observer o)
{
    observer() = std::move(o);
}

Observer currentObserver()
{
    return observer();
}

void setLimitSeconds(int seconds)
{
    // Zero or a negative number restores the default.
    limit() = seconds > 0 ? seconds : defaultLimitSeconds;
}

int limitSeconds()
{
    return limit();
}

QString busyText()
{
    return QStringLiteral("Program lain sedang menulis data. Tidak ada yang disimpan, ulangi ....!");
}

bool Wait::again()
{
    if (!m_waiting) {
        m_since.start();
        m_lastTold = 0;
        m_waiting = true;
        tell(Waiting::Began);
    }
    const qint64 elapsed = m_since.elapsed();
    if (elapsed >= qint64(limit()) * 1000) {
        m_gaveUp = true;
        ended();
        return false;
    }
    if (elapsed - m_lastTold >= 100) {
        m_lastTold = elapsed;
        tell(Waiting::Still);
    }
    return true;
}

void Wait::ended()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    tell(Waiting::Ended);
}

} // namespace writeturn
