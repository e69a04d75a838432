#pragma once

#include <QString>
#include <QVariant>

// Where a control's stored properties live: a form declares its controls through one, a
// test supplies its own. Names match without regard to case.
class PropertyStore
{
public:
    virtual ~PropertyStore() = default;

    // The stored value of name, or defaultValue when the store holds none.
    virtual QVariant readProperty(const QString &name, const QVariant &defaultValue) const = 0;
    // Stores value under name. A store may leave out a value equal to its default.
    virtual void writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue) = 0;
};
