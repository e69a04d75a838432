#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <initializer_list>

#include "controls/propertystore.h"

// A property store in memory, so a screen can declare a control's stored properties in code:
//     MapPropertyStore{{"caption", "&Simpan"}, {"picturesize", 0}, {"enabled", true}}
// Writing leaves out a value equal to its default, as a form file does.
class MapPropertyStore : public PropertyStore
{
public:
    MapPropertyStore() = default;
    MapPropertyStore(std::initializer_list<QPair<QString, QVariant>> values);

    QVariant readProperty(const QString &name, const QVariant &defaultValue) const override;
    void writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue) override;

    bool contains(const QString &name) const;
    QVariant value(const QString &name) const { return readProperty(name, QVariant()); }
    void setValue(const QString &name, const QVariant &value);
    // Names in the order they were first written, spelled as written.
    QStringList names() const { return m_order; }

private:
    QMap<QString, QVariant> m_values; // by lower-case name
    QStringList m_order;
};
