/*
 * Turns a Like pattern into a flat list of tokens once, then matches texts against it in one scan
 * that backs up only to the most recent star. The constructor turns each pattern character into a
 * token and hands a "[" to readList, which returns where the list ends. matches walks text and
 * tokens together and calls matchesOne for each token that takes one character.
 */
#include "core/likepattern.h"

LikePattern::LikePattern(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Token token;
        if (c == QLatin1Char('*')) {
            // A run of stars is one star.
            if (!m_tokens.isEmpty() && m_tokens.last().kind == Token::Star)
                continue;
            token.kind = Token::Star;
        } else if (c == QLatin1Char('?')) {
            token.kind = Token::AnyChar;
        } else if (c == QLatin1Char('#')) {
            token.kind = Token::Digit;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = readList(pattern, i, token);
            if (close < 0) {
                token.ch = c;   // no "]" follows: the "[" is itself
            } else {
                i = close;
                if (token.kind == Token::List && token.ranges.isEmpty() && !token.negated)
                    continue;   // "[]" takes no character
            }
        } else {
            token.ch = c;
        }
        m_tokens << token;
    }
}

// Reads the list that opens at `open`; returns the index of its "]", or -1 when the "["
// is not closed.
qsizetype LikePattern::readList(const QString &pattern, qsizetype open, Token &token)
{
    const qsizetype close = pattern.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return -1;
    QString body = pattern.mid(open + 1, close - open - 1);
    token.kind = Token::List;
    // A lone "!" ("[!]") is no negation: the body stays "!" and the list holds that character.
    if (body.startsWith(QLatin1Char('!')) && body.size() > 1) {
        token.negated = true;
        body.remove(0, 1);
    }
    for (qsizetype k = 0; k < body.size(); ++k) {
        // A "-" makes a range only with a character on each side, so "[a-c]" gives one Range a..c,
        // while in "[-a]" and "[a-]" the "-" is a one-character range of itself.
        const bool range = k + 2 < body.size() && body.at(k + 1) == QLatin1Char('-');
        if (range) {
            token.ranges << Range{body.at(k), body.at(k + 2)};
            k += 2;
        } else {
            token.ranges << Range{body.at(k), body.at(k)};
        }
    }
    return close;
}

bool LikePattern::matchesOne(const Token &token, QChar c)
{
    switch (token.kind) {
    case Token::Literal:
        return c == token.ch;
    case Token::AnyChar:
        return true;
    case Token::Digit:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Token::List: {
        bool inList = false;
        for (const Range &r : token.ranges)
            inList = inList || (c >= r.first && c <= r.last);
        // A negated list flips the result: "[!0-9]" on "5" gives true != true, which is false.
        return inList != token.negated;
    }
    case Token::Star:
        break;
    }
    return false;
}

// Every token but the star takes exactly one character, so on a mismatch it is enough to
// let the last star take one character more.
bool LikePattern::matches(const QString &text) const
{
    const qsizetype n = m_tokens.size();
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        // Remember the star and where its text began; it first takes nothing.
        if (p < n && m_tokens.at(p).kind == Token::Star) {
            star = p++;
            starText = t;
        } else if (p < n && matchesOne(m_tokens.at(p), text.at(t))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the text.
    while (p < n && m_tokens.at(p).kind == Token::Star)
        ++p;
    return p == n;
}

bool likeMatches(const QString &text, const QString &pattern)
{
    return LikePattern(pattern).matches(text);
}
