#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "tables/writeresult.h"

class Database;

// The statement layout titles, table TL0, as the layout-title screen keeps them: one row per
// layout code. Codes compare without case and trailing blanks. Every write runs in one
// transaction; database errors reach the caller as DbError.
class LayoutTitles
{
public:
    struct Title
    {
        QString rpcode;   // written as typed
        QString title;    // the title and the notes are written trimmed of blanks
        QString tnote1;
        QString tnote2;
        QString tnote3;
        QString dkode;    // "N" balance sheet, "L" profit and loss
    };

    explicit LayoutTitles(Database &db) : m_db(db) {}

    // Every title in code order; a null text reads as empty.
    QList<Title> gridRows() const;
    bool isEmpty() const;
    // The code as stored and its title.
    std::optional<FoundCode> find(const QString &rpcode) const;
    // The codes of TL0 in code order, for the code lists of the layout-line screens.
    QStringList codes() const;

    // Adds the title. CodeTaken when its code without surrounding blanks is in use.
    WriteResult add(const Title &title);
    // Rewrites the title, notes and kind of the code. NotFound when no row has the code.
    WriteResult change(const Title &title);
    // Deletes every row of the code; the lines of DT0 under it stay. A code no row has
    // deletes nothing.
    void remove(const QString &rpcode);

private:
    Database &m_db;
};
