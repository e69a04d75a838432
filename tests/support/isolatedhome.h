#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Gives the test process a home folder of its own for its lifetime, so the settings
// files, the branch list and the embedded databases of one test never meet another's
// (tests run in parallel). QStandardPaths test mode is switched on, so the files live
// under <temporary home>/.qttest.
class IsolatedHome
{
public:
    IsolatedHome();
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome &) = delete;
    IsolatedHome &operator=(const IsolatedHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
