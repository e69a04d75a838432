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
    // Whether two readings of a title agree as the screen shows and writes them: the code as a
    // code, the texts without surrounding blanks, the kind as balance sheet or not.
    static bool sameTitle(const Title &a, const Title &b);

    explicit LayoutTitles(Database &db) : m_db(db) {}

    // Every title in code order; a null text reads as empty.
    QList<Title> gridRows() const;
    // The title of the code as stored now (its first row), as gridRows reads it.
    std::optional<Title> title(const QString &rpcode) const;
    bool isEmpty() const;
    // The code as stored and its title.
    std::optional<FoundCode> find(const QString &rpcode) const;
    // The codes of TL0 in code order, for the code lists of the layout-line screens.
    QStringList codes() const;

    // Adds the title. CodeTaken when its code without surrounding blanks is in use.
    WriteResult add(const Title &title);
    // Rewrites the title, notes and kind of the code. ChangedMeanwhile or DeletedMeanwhile
    // when the title the screen read (`read`, where it read the code's title) is no longer as
    // read; NotFound when no row has the code.
    WriteResult change(const Title &title, const std::optional<Title> &read);
    // Deletes every row of the code; the lines of DT0 under it stay. ChangedMeanwhile or
    // DeletedMeanwhile as for a change; a code no row has deletes nothing and is Done.
    WriteResult remove(const QString &rpcode, const std::optional<Title> &read);

private:
    // Done unless `read` is the title of `rpcode` and is no longer stored as read.
    WriteResult checkAsRead(const std::optional<Title> &read, const QString &rpcode) const;

    Database &m_db;
};
