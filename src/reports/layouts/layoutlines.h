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
    // The code and number that name a line.
    struct Key
    {
        QString rpcode;
        QString rpno;
    };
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

        Key key() const { return {rpcode, rpno}; }
    };
    // Whether two keys name the same line: code and number compared as codes.
    static bool sameKey(const Key &a, const Key &b);
    // Whether two readings of a line agree as the screen shows and writes them: the key as
    // codes, the sign as "+" or not, every other shown column as it stands; the amounts,
    // which the screen neither shows nor writes, are left out.
    static bool sameLine(const Line &a, const Line &b);

    // The filter that shows every line.
    static QString allCodes() { return QStringLiteral("All"); }

    explicit LayoutLines(Database &db) : m_db(db) {}

    // The lines of one code, or of every code for allCodes(), ordered by code and number; a
    // null text reads as empty.
    QList<Line> gridRows(const QString &filter) const;
    // The line of the code and number as stored now (the first of them), as gridRows reads it.
    std::optional<Line> line(const Key &key) const;
    // The number as stored and the description of the line, when there is one.
    std::optional<FoundCode> find(const Key &key) const;

    // Adds the line with its three amounts at 0. CodeTaken when a line has its code and number.
    WriteResult add(const Line &line);
    // Rewrites the line `read` (as the screen read it: the first line of its code and number)
    // with every column of `line` but the amounts, so it may take another code or number.
    // CodeTaken when another line has the new code and number; ChangedMeanwhile or
    // DeletedMeanwhile when the line is no longer as read.
    WriteResult change(const Line &read, const Line &line);
    // Deletes every line of the code and number. ChangedMeanwhile or DeletedMeanwhile when the
    // line the screen read (`read`, where it read a line of that code and number) is no longer
    // as read; NotFound when there is none.
    WriteResult remove(const Key &key, const std::optional<Line> &read);

private:
    WriteResult checkAsRead(const Line &read) const;

    Database &m_db;
};
