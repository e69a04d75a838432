#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

#include "platform/db/database.h"

// Another program on the same books: a thread of its own with a connection of its own, doing
// one piece of work while the test's connection holds what it holds.
class OtherProgram : public QThread
{
public:
    using Work = std::function<void(Database &)>;

    OtherProgram(const ConnectionSettings &settings, Work work) : m_settings(settings), m_work(std::move(work)) {}
    // Waits for the work to end (a test that stops early has let go of what it held by then).
    ~OtherProgram() override { wait(); }

    // Released once the connection is open, just before the work (and again as it ends).
    QSemaphore connected;
    // The PostgreSQL server process of its connection.
    std::atomic<int> serverPid{0};
    // Empty when the work ran through, else the description of the error that stopped it.
    QString error;

    // True while its connection waits for the book's write turn.
    bool waitingForTurn() const { return m_db.waitingForTurn(); }

protected:
    void run() override;

private:
    ConnectionSettings m_settings;
    Work m_work;
    // Opened and closed on the thread; kept until the program is gone, so that the test's
    // thread can ask whether it waits.
    Database m_db;
};

// Until the other program waits for the write turn or another lock (PostgreSQL shows the
// latter), or has ended.
void awaitBlocked(OtherProgram &other, Database &monitor);
