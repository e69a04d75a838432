/*
 * Values are keyed by lower-cased name, while m_order keeps each name as first written. Reads and
 * writes therefore match regardless of case.
 */
#include "controls/mappropertystore.h"

MapPropertyStore::MapPropertyStore(std::initializer_list<QPair<QString, QVariant>> values)
{
    for (const auto &entry : values)
        setValue(entry.first, entry.second);
}

QVariant MapPropertyStore::readProperty(const QString &name, const QVariant &defaultValue) const
{
    return m_values.value(name.toLower(), defaultValue);
}

void MapPropertyStore::writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // Writing the default removes the value and the name, in any spelling, so a later write puts
    // the name back at the end of names().
    if (value == defaultValue) {
        const QString key = name.toLower();
        m_values.remove(key);
        m_order.removeIf([&key](const QString &n) { return n.toLower() == key; });
        return;
    }
    setValue(name, value);
}

bool MapPropertyStore::contains(const QString &name) const
{
    return m_values.contains(name.toLower());
}

void MapPropertyStore::setValue(const QString &name, const QVariant &value)
{
    const QString key = name.toLower();
    // A later write in another spelling replaces the value but keeps the first spelling and its
    // place.
    if (!m_values.contains(key))
        m_order << name;
    m_values.insert(key, value);
}
