/*
 * Runs one table of text and pattern rows through likeMatches and through a LikePattern built from
 * the same pattern, and both must give each row's answer. In the patterns, * takes any run, ?
 * takes one character and # takes one ASCII digit. Brackets hold a list or ranges, negated by a
 * leading !. Letter case counts, and % and _ are ordinary characters. Brackets also hold a
 * wildcard character as itself, and a [ that is never closed, or a ] outside a list, stands for
 * itself.
 */
#include <QTest>

#include "core/likepattern.h"

// The search boxes' pattern match over a table of patterns: wildcards, digits, lists and
// ranges, and patterns the comparison would refuse read as plain text.
class TestLikePattern : public QObject
{
    Q_OBJECT
private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        // The rows fix these edge rules: empty brackets take no character, a - first or last in a
        // list is itself, a lone ! is itself, and a backwards range such as Z-A holds nothing, so
        // its negation holds everything. The last row has 9 stars and no C in 30 characters, so
        // every way of spreading the stars over the text must fail before the answer is false.
        const struct { const char *name; const char *text; const char *pattern; bool match; } cases[] = {
            {"typed prefix", "1101.0001.00", "1101*", true},
            {"prefix not at the start", "2101.1101.00", "1101*", false},
            {"empty box matches every row", "KAS BESAR", "*", true},
            {"star matches an empty text", "", "*", true},
            {"empty pattern matches only the empty text", "A", "", false},
            {"empty against empty", "", "", true},
            {"star in the middle", "KAS BESAR 01", "KAS*01", true},
            {"star backtracks over a repeated part", "ABABAC", "*ABAC", true},
            {"two stars", "BANK MANDIRI", "*AN*IR*", true},
            {"question mark takes one character", "CR001", "C?001*", true},
            {"question mark needs a character", "CR", "CR?", false},
            {"hash takes a digit", "CR001", "CR###", true},
            {"hash refuses a letter", "CRX01", "CR#*", false},
            {"hash refuses a non-ASCII digit", "CR\u0661", "CR#", false},
            {"list", "BR001", "[BC]R*", true},
            {"list refuses", "DR001", "[BC]R*", false},
            {"range", "M", "[A-Z]", true},
            {"range refuses below", "5", "[A-Z]", false},
            {"two ranges in a list", "5", "[A-Z0-9]", true},
            {"negated list", "DR001", "[!BC]R*", true},
            {"negated list refuses", "BR001", "[!BC]R*", false},
            {"negated range", "7", "[!A-Z]", true},
            {"hyphen first in a list is itself", "-", "[-A]", true},
            {"hyphen last in a list is itself", "-", "[A-]", true},
            {"bang alone in brackets is itself", "!", "[!]", true},
            {"bracketed star is a star", "A*B", "A[*]B", true},
            {"bracketed star takes no run", "AXB", "A[*]B", false},
            {"bracketed question mark", "?", "[?]", true},
            {"bracketed hash", "#1", "[#]#", true},
            {"bracketed open bracket", "[A", "[[]A", true},
            {"empty brackets take nothing", "AB", "A[]B", true},
            {"unclosed bracket is itself", "[AB", "[AB*", true},
            {"unclosed bracket refuses other text", "AB", "[AB*", false},
            {"unclosed bracket alone", "[", "[", true},
            {"closing bracket outside a list is itself", "A]", "A]", true},
            {"backwards range holds nothing", "M", "[Z-A]", false},
            {"backwards range negated holds everything", "M", "[!Z-A]", true},
            {"letter case counts", "kas", "KAS*", false},
            {"percent is an ordinary character", "50%", "50%", true},
            {"percent does not stand for a run", "50AB", "50%*", false},
            {"underscore is an ordinary character", "A_B", "A_B", true},
            {"underscore does not stand for a character", "AXB", "A_B", false},
            {"pattern longer than the text", "11", "1101*", false},
            {"many stars on a long text", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", "*A*A*A*A*A*A*A*A*C", false},
        };
        for (const auto &c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.text) << QString::fromUtf8(c.pattern) << c.match;
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(likeMatches(text, pattern), match);
        // Building the pattern once and matching afterwards must give what the one-shot call gives
        // on every row.
        const LikePattern compiled(pattern);
        QCOMPARE(compiled.matches(text), match);
    }
};

QTEST_MAIN(TestLikePattern)
#include "tst_likepattern.moc"
