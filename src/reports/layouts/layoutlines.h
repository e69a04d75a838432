#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "tables/writeresult.h"

class Database;

// The statement layout lines, table DT0, as the layout-line screen keeps them. A line is
// named by its layout code and line number (compared as codes: without case and trailing
// blanks). Every write runs in one transaction; database errors reach the caller as DbError.
class LayoutLines
{
public:
    struct Line
    {
        QString rpcode;
        QString rpno;        // digits as typed, not padded
        QString desc;
        std::optional<int> level;   // none: NULL
        QString judul;       // "Y" heading, "B" account range, "D" detail, "T" total
        QString startacc;    // "" when no range is given
        QString endacc;
        QString sign;        // "+" or "-"
    };
    // The code and number that name a line.
    struct Key
    {
        QString rpcode;
        QString rpno;
    };

    // The filter that shows every line.
    static QString allCodes() { return QStringLiteral("All"); }

    explicit LayoutLines(Database &db) : m_db(db) {}

    // The lines of one code, or of every code for allCodes(), ordered by code and number; a
    // null text reads as empty.
    QList<Line> gridRows(const QString &filter) const;
    // The number as stored and the description of the line, when there is one.
    std::optional<FoundCode> find(const Key &key) const;

    // Adds the line with its three amounts at 0. CodeTaken when a line has its code and number.
    WriteResult add(const Line &line);
    // Rewrites the first line named `edited` with every column but the amounts, so it may
    // take another code or number. CodeTaken when another line has the new code and number;
    // a missing edited line fails with DbError, as writing into an empty result does.
    WriteResult change(const Key &edited, const Line &line);
    // Deletes every line of the code and number. NotFound when there is none.
    WriteResult remove(const Key &key);

private:
    Database &m_db;
};
