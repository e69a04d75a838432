#pragma once

#include <QList>
#include <QString>

class Database;

// The views that read a PostgreSQL table, directly or through other views, with their
// stored definitions. PostgreSQL refuses to change the type of a column that a view reads,
// so the change drops them first and creates them again after it, in its transaction.
class PostgresDependentViews
{
public:
    PostgresDependentViews(const Database &db, const QString &table);

    // Drops the views, those that read other views first.
    void drop() const;
    // Creates them again from their definitions, each after the views it reads.
    void recreate() const;

private:
    struct View
    {
        QString name;
        QString select;
    };

    const Database &m_db;
    QList<View> m_views;      // in creation order
};
