/*
 * Runs the other program's work on its own thread with its own connection, and lets the test poll
 * until that work is blocked on the write turn or on a server lock, or has ended.
 */
#include "support/otherprogram.h"

void OtherProgram::run()
{
    try {
        m_db.open(m_settings);
        if (m_db.backend() == Backend::Postgres)
            serverPid = m_db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        connected.release();
        m_work(m_db);
    } catch (const DbError &e) {
        error = e.description();
    }
    m_db.close();
    // A second release on every path, including when opening fails before the first one, so a test
    // waiting on `connected` is never left stuck.
    connected.release();
}

void awaitBlocked(OtherProgram &other, Database &monitor)
{
    while (!other.isFinished()) {
        // The write-turn wait is checked on both engines; only PostgreSQL also reports other lock
        // waits through pg_stat_activity.
        if (other.waitingForTurn())
            return;
        if (monitor.backend() == Backend::Postgres) {
            const QVariant wait = monitor.scalar(
                QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"), {other.serverPid.load()});
            if (wait.toString() == QLatin1String("Lock"))
                return;
        }
        // Polls every 2 ms until one of the conditions holds or the thread finishes.
        QThread::msleep(2);
    }
}
