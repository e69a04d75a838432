/*
 * Maps form names to screen factories. Adding under a name already present replaces its factory.
 * create calls the factory on each call, so each call makes a new instance, and an unknown name
 * gives nullptr.
 */
#include "app/shell/screenregistry.h"

#include <QWidget>

void ScreenRegistry::add(const QString &formName, ScreenFactory factory)
{
    m_factories.insert(formName, std::move(factory));
}

void ScreenRegistry::remove(const QString &formName)
{
    m_factories.remove(formName);
}

bool ScreenRegistry::contains(const QString &formName) const
{
    return m_factories.contains(formName);
}

QStringList ScreenRegistry::formNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

QWidget *ScreenRegistry::create(const QString &formName) const
{
    const auto it = m_factories.constFind(formName);
    return it == m_factories.constEnd() ? nullptr : (*it)();
}
