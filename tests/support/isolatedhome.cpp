/*
 * Points HOME at a temporary folder while the object lives, then restores the previous value.
 */
#include "support/isolatedhome.h"

#include <QStandardPaths>

IsolatedHome::IsolatedHome() : m_previous(qgetenv("HOME"))
{
    qputenv("HOME", m_dir.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

IsolatedHome::~IsolatedHome()
{
    qputenv("HOME", m_previous);
}
