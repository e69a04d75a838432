#pragma once

#include <QList>
#include <QString>

// The pattern match of the program's text comparison ("text Like pattern"), compared
// character by character with case (callers upper-case both sides for a search without case):
//   *        any run of characters, the empty run included
//   ?        any one character
//   #        any one digit 0-9
//   [list]   any one character of the list; "A-Z" in a list is a range, a "-" first or last
//            is itself; [!list] any one character not in it; [] matches nothing and takes
//            no character
//   else     the character itself; [[], [*], [?], [#] match those characters
// Where the comparison would refuse a pattern it is read as plain text instead: a "[" with
// no "]" after it is the character "[", and a range written backwards ("[Z-A]") holds no
// character. Matching never fails and takes time linear in text times pattern.
class LikePattern
{
public:
    explicit LikePattern(const QString &pattern);
    bool matches(const QString &text) const;

private:
    struct Range
    {
        QChar first;
        QChar last;
    };
    struct Token
    {
        enum Kind { Literal, AnyChar, Digit, Star, List } kind = Literal;
        QChar ch;
        bool negated = false;
        QList<Range> ranges;
    };

    static qsizetype readList(const QString &pattern, qsizetype open, Token &token);
    static bool matchesOne(const Token &token, QChar c);

    QList<Token> m_tokens;
};

// One-off form of LikePattern(pattern).matches(text).
bool likeMatches(const QString &text, const QString &pattern);
