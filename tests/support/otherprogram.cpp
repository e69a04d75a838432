#include "support/otherprogram.h"

void OtherProgram::run()
{
    try {
        Database db;
        db.open(m_settings);
        if (db.backend() == Backend::Postgres)
            serverPid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        connected.release();
        m_work(db);
    } catch (const DbError &e) {
        error = e.description();
    }
    connected.release();
}

void awaitBlocked(OtherProgram &other, Database &monitor)
{
    if (monitor.backend() != Backend::Postgres)
        return;
    while (!other.isFinished()) {
        const QVariant wait = monitor.scalar(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"),
                                             {other.serverPid.load()});
        if (wait.toString() == QLatin1String("Lock"))
            return;
        QThread::msleep(2);
    }
}
