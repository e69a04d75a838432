#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <functional>

// One writer at a time per book, on both engines. Every transaction takes the book's write
// turn as it begins, before it reads anything that decides what it writes: the embedded
// engine's BEGIN IMMEDIATE (the file's write lock), on PostgreSQL one transaction-scoped
// advisory lock of the database. The turn is held until the transaction ends, so a check made
// inside a write sees what the last writer committed, and no two writers ever hold locks in
// an order that could deadlock. Readers (reports, lookups, the backup) do not take it.
namespace writeturn {

enum class Waiting {
    Began,   // another program's write holds the turn: this write waits for it
    Still,   // still waiting (about ten times a second): the window may repaint
    Ended,   // the turn was taken, or the wait gave up
};

// Told while a write of the program's main thread waits for its turn (never from another
// thread). The shell shows it: busy cursor and a line in the status bar.
using Observer = std::function<void(Waiting)>;
void setObserver(Observer observer);
// The observer set now (a test wraps the program's own to look at the window as it waits).
Observer currentObserver();

// How long a write waits for its turn before it gives up, writing nothing, with busyText().
void setLimitSeconds(int seconds);
int limitSeconds();
constexpr int defaultLimitSeconds = 120;

// What the user reads when a write gave up waiting.
QString busyText();

// The wait of one connection: started by the engine's first refusal, told to the observer,
// bounded by the limit. Engine-neutral; the database layer does the waiting itself.
class Wait
{
public:
    // Before each further try: tells the observer, answers false once the limit has passed.
    bool again();
    // The statement that waited has returned (or the wait gave up).
    void ended();
    bool waiting() const { return m_waiting.load(); }
    bool gaveUp() const { return m_gaveUp; }
    // Clears gaveUp() before a statement.
    void reset() { m_gaveUp = false; }

private:
    std::atomic<bool> m_waiting{false};
    bool m_gaveUp = false;
    QElapsedTimer m_since;
    qint64 m_lastTold = 0;
};

} // namespace writeturn
