#include <algorithm>
#include <QSet>
#include <QTest>

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reporterror.h"

namespace {

// How the group under test ("B") sits among the groups of the print.
enum class Nesting {
    None,            // one level of groups: its header
    Outer,           // a new outer group: the outer and the inner header
    Inner,           // a new inner group under the same outer group: the inner header
    InnerOnly,       // as Inner, where the outer group prints no header
};

const QString kOpening = QStringLiteral("SALDO AWAL");

// A layout of one or two levels of groups; with `opening`, the lines marked SALDO AWAL
// print with their group's header.
QString layoutText(Nesting nesting, bool opening)
{
    QString text = QStringLiteral("TARVIK-REPORT 1\n"
                                  "page portrait margin=12 font=8\n"
                                  "table 0 | T\n"
                                  "group | GROUP1;{T.G};ANYCHANGE;A\n");
    if (nesting != Nesting::None)
        text += QStringLiteral("group | GROUP2;{T.S};ANYCHANGE;A\n");
    text += QStringLiteral("sort | +{T.N}\n");
    if (opening)
        text += QStringLiteral("openingrows | {T.X} = 'SALDO AWAL'\n");
    text += QStringLiteral("column width=30 | No | {T.N}\n"
                           "column width=60 | Keterangan | {T.X}\n");
    if (nesting != Nesting::InnerOnly)
        text += QStringLiteral("groupheader level=1 | Grup {T.G}\n");
    text += QStringLiteral("groupfooter level=1 | Jumlah {T.G}\n");
    if (nesting != Nesting::None)
        text += QStringLiteral("groupheader level=2 | Sub {T.S}\n"
                               "groupfooter level=2 | Jumlah sub {T.S}\n");
    return text + QStringLiteral("reportfooter | Total ({count})\n");
}

// `fill` lines of group A (sub-group A1), then group B: `opening` SALDO AWAL lines and
// `details` lines, in sub-group B1 (under group A itself for the inner nestings).
ReportTable rows(Nesting nesting, int fill, int opening, int details)
{
    ReportTable t;
    t.source = QStringLiteral("T");
    t.columns = {QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("X")};
    const bool sameOuter = nesting == Nesting::Inner || nesting == Nesting::InnerOnly;
    int n = 0;
    const auto add = [&](const char *group, const char *sub, const QString &text) {
        t.rows << QVector<FormulaValue>{FormulaValue::text(QString::fromLatin1(group)),
                                        FormulaValue::text(QString::fromLatin1(sub)),
                                        FormulaValue::text(QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'))),
                                        FormulaValue::text(text)};
    };
    for (int i = 0; i < fill; ++i)
        add("A", "A1", QStringLiteral("isi"));
    for (int i = 0; i < opening; ++i)
        add(sameOuter ? "A" : "B", "B1", kOpening);
    for (int i = 0; i < details; ++i)
        add(sameOuter ? "A" : "B", "B1", QStringLiteral("mutasi"));
    return t;
}

qreal available(const ReportDocument &d)
{
    return d.pageSize().height() - 2 * d.margin() - d.headerHeight() - d.footerHeight();
}

int pageOf(const ReportDocument &d, int line)
{
    for (int p = 0; p < d.pageCount(); ++p)
        if (line < d.pages().at(p).first + d.pages().at(p).count)
            return p;
    return -1;
}

qreal usedOn(const ReportDocument &d, int page)
{
    const ReportPage &p = d.pages().at(page);
    qreal used = 0;
    for (int header : p.continued)
        used += d.lineHeight(header);
    for (int i = p.first; i < p.first + p.count; ++i)
        used += d.lineHeight(i);
    return used;
}

bool isFooter(const ReportLine &line)
{
    return line.kind == ReportLine::Kind::GroupFooter || line.kind == ReportLine::Kind::ReportFooter;
}

// The last line of the run that starts at `line`, the lines one page must hold together: a
// header and the opening lines printed with it keep with the line after them, a footer
// keeps with the line before it.
int runEnd(const QList<ReportLine> &lines, int line)
{
    const auto kept = [&lines](int i) {
        return lines.at(i).kind == ReportLine::Kind::GroupHeader || lines.at(i).opening;
    };
    while (line + 1 < lines.size() && (kept(line) || isFooter(lines.at(line + 1))))
        ++line;
    return line;
}

qreal heightOf(const ReportDocument &d, int first, int last)
{
    qreal height = 0;
    for (int i = first; i <= last; ++i)
        height += d.lineHeight(i);
    return height;
}

// The headers of the groups open before each line, by level (-1: that level prints none),
// worked out from the lines alone.
QList<QList<int>> openHeaders(const QList<ReportLine> &lines)
{
    QList<QList<int>> out;
    QList<int> open;
    for (int i = 0; i < lines.size(); ++i) {
        out << open;
        const ReportLine &l = lines.at(i);
        if (l.kind == ReportLine::Kind::GroupHeader) {
            open.resize(l.level - 1, -1);
            open << i;
        } else if (l.kind == ReportLine::Kind::GroupFooter) {
            open.resize(qMin<qsizetype>(open.size(), l.level - 1));
        }
    }
    return out;
}

} // namespace

// A page as a failed comparison shows it: "{first, count, [continued]}".
char *toString(const ReportPage &page)
{
    QStringList continued;
    for (int header : page.continued)
        continued << QString::number(header);
    return qstrdup(qPrintable(QStringLiteral("{%1, %2, [%3]}").arg(page.first).arg(page.count).arg(continued.join(u','))));
}

Q_DECLARE_METATYPE(Nesting)
Q_DECLARE_METATYPE(ReportPage)

class TestReportPageBreak : public QObject
{
    Q_OBJECT
private slots:
    void headerGoesWithItsFirstLine_data()
    {
        QTest::addColumn<Nesting>("nesting");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("details");
        QTest::addColumn<bool>("fits");   // the header's lines and its first line fit on a page
        QTest::newRow("a header and its lines") << Nesting::None << 0 << 3 << true;
        QTest::newRow("a header and one opening line") << Nesting::None << 1 << 3 << true;
        QTest::newRow("a header and two opening lines") << Nesting::None << 2 << 3 << true;
        QTest::newRow("a header, an opening line and the footer") << Nesting::None << 1 << 0 << true;
        QTest::newRow("an outer and an inner header") << Nesting::Outer << 0 << 3 << true;
        QTest::newRow("an outer and an inner header, an opening line") << Nesting::Outer << 1 << 3 << true;
        QTest::newRow("an inner header under the same outer group") << Nesting::Inner << 0 << 3 << true;
        QTest::newRow("an inner header, the outer group without one") << Nesting::InnerOnly << 0 << 3 << true;
        QTest::newRow("a header with more opening lines than a page holds") << Nesting::None << 80 << 2 << false;
    }

    // A group's header stood alone at the foot of a page, or with only its opening balance
    // (SALDO AWAL) under it: the opening lines were not kept with the header. Group B is
    // moved down line by line past the foot of the first page; on every print the lines of
    // its header go to the page of its first line, and only when they do not fit beside it.
    void headerGoesWithItsFirstLine()
    {
        QFETCH(Nesting, nesting);
        QFETCH(int, opening);
        QFETCH(int, details);
        QFETCH(bool, fits);
        ReportLayout layout;
        try {
            layout = ReportLayout::parse(layoutText(nesting, opening > 0), QStringLiteral("pages"));
        } catch (const ReportError &e) {
            QFAIL(qPrintable(e.description()));
        }
        int moved = 0, stayed = 0;
        for (int fill = 1; fill <= 70; ++fill) {
            const ReportDocument d(layout, ReportDataBuilder(layout).build({rows(nesting, fill, opening, details)}),
                                   QDate(2017, 3, 5));
            const QList<ReportLine> lines = d.lines();
            const QString where = QStringLiteral("with %1 lines before the group").arg(fill);
            // The run that must stay together: B's headers, its opening lines, its first line.
            int start = 0;
            while (!lines.at(start).text.endsWith(nesting == Nesting::Outer || nesting == Nesting::None
                                                      ? QStringLiteral("Grup B") : QStringLiteral("Sub B1")))
                ++start;
            for (const ReportLine &l : lines)
                if (l.kind == ReportLine::Kind::Detail)
                    QCOMPARE(l.opening, l.cells.at(1) == kOpening);
            int end = start;
            while (lines.at(end).kind == ReportLine::Kind::GroupHeader || lines.at(end).opening)
                ++end;
            const int page = pageOf(d, start);
            QCOMPARE(heightOf(d, start, end) <= available(d), fits);
            // A group that ends with its first line moves with its footers.
            const qreal run = heightOf(d, start, runEnd(lines, end));
            if (fits) {
                QVERIFY2(pageOf(d, end) == page, qPrintable(QStringLiteral("apart %1").arg(where)));
                if (d.pages().at(page).first == start && page > 0) {
                    ++moved;
                    QVERIFY2(usedOn(d, page - 1) + run > available(d),
                             qPrintable(QStringLiteral("moved though it fits %1").arg(where)));
                } else {
                    ++stayed;
                }
            }
            checkPages(d, lines, where);
            if (QTest::currentTestFailed())
                return;
        }
        // The group went past the foot: it stayed on the first page, then moved.
        if (fits)
            QVERIFY(moved > 0 && stayed > 0);
    }

    void footerGoesWithItsLastLine_data()
    {
        QTest::addColumn<Nesting>("nesting");
        QTest::addColumn<int>("details");   // lines of group B, after group A
        QTest::addColumn<int>("fills");     // group A grows from one line to this many
        QTest::addColumn<int>("feet");      // the page feet a last line must cross with its footers
        QTest::newRow("a group's footer after many lines") << Nesting::None << 5 << 70 << 1;
        QTest::newRow("a group of one line") << Nesting::None << 1 << 70 << 1;
        QTest::newRow("an inner and an outer footer") << Nesting::Outer << 3 << 70 << 1;
        QTest::newRow("an inner group of one line") << Nesting::Inner << 1 << 70 << 1;
        QTest::newRow("a group that fills whole pages") << Nesting::None << 3 << 190 << 3;
    }

    // A page of BUKU BESAR began with an account's repeated header and its "Jumlah" line
    // alone: a footer was not kept with the line before it. Group A grows line by line past
    // the feet of the pages; on every print each footer is on the page of the last detail
    // line before it, and only a run that does not fit goes to the next page.
    void footerGoesWithItsLastLine()
    {
        QFETCH(Nesting, nesting);
        QFETCH(int, details);
        QFETCH(int, fills);
        QFETCH(int, feet);
        ReportLayout layout;
        try {
            layout = ReportLayout::parse(layoutText(nesting, false), QStringLiteral("pages"));
        } catch (const ReportError &e) {
            QFAIL(qPrintable(e.description()));
        }
        QSet<int> crossed;   // pages that begin with a run holding a footer
        for (int fill = 1; fill <= fills; ++fill) {
            const ReportDocument d(layout, ReportDataBuilder(layout).build({rows(nesting, fill, 0, details)}),
                                   QDate(2017, 3, 5));
            const QList<ReportLine> lines = d.lines();
            checkPages(d, lines, QStringLiteral("with %1 lines in group A").arg(fill));
            if (QTest::currentTestFailed())
                return;
            for (int p = 1; p < d.pageCount(); ++p) {
                const int first = d.pages().at(p).first;
                if (isFooter(lines.at(runEnd(lines, first))))
                    crossed << p;
            }
        }
        QVERIFY2(crossed.size() >= feet, qPrintable(QStringLiteral("moved with footers onto %1 pages").arg(crossed.size())));
    }

    // A page that started a new inner group, the outer group printing no header, repeated
    // the header of the inner group before it as continued. Breaking lines into pages:
    // explicit heights, the lines that keep with the next one and the group levels; where
    // each line lands.
    void paginate_data()
    {
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<QList<bool>>("keep");
        QTest::addColumn<QList<int>>("groupLevels");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QList<ReportPage>>("expected");
        // H1 O D D F1 R, H1 and O (an opening line) kept with the next line.
        const QList<bool> opening{false, false, true, true, false, false, false, false};
        const QList<int> openingLevels{0, 0, 1, 0, 0, 0, -1, -1};
        const QList<qreal> eight{10, 10, 10, 10, 10, 10, 10, 10};
        QTest::newRow("header, opening line and first line fit")
            << eight << opening << openingLevels << qreal(50) << QList<ReportPage>{{0, 5}, {5, 3, {2}}};
        QTest::newRow("header and opening line at the foot move")
            << eight << opening << openingLevels << qreal(40) << QList<ReportPage>{{0, 2}, {2, 3}, {5, 3, {2}}};
        QTest::newRow("the run taller than a page still breaks")
            << eight << opening << openingLevels << qreal(20)
            << QList<ReportPage>{{0, 2}, {2, 2}, {4, 1, {2}}, {5, 1, {2}}, {6, 1, {2}}, {7, 1}};
        // H1 D D D F1 R: the footers go with the last line.
        const QList<int> oneGroup{1, 0, 0, 0, -1, -1};
        const QList<bool> headerKept{true, false, false, false, false, false};
        QTest::newRow("footers at the foot take the last line along")
            << eight.mid(0, 6) << headerKept << oneGroup << qreal(40)
            << QList<ReportPage>{{0, 3}, {3, 3, {0}}};
        // H1 D D D D D D D D F1 R: a group over pages.
        const QList<int> longGroup{1, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1};
        QList<bool> longKept(longGroup.size(), false);
        longKept[0] = true;
        QTest::newRow("a group over pages ends with its last line and its footers")
            << QList<qreal>(longGroup.size(), 10) << longKept << longGroup << qreal(40)
            << QList<ReportPage>{{0, 4}, {4, 3, {0}}, {7, 1, {0}}, {8, 3, {0}}};
        // H1 H2 D D F2 F1 R: nested footers.
        const QList<int> nested{1, 2, 0, 0, -2, -1, -1};
        const QList<bool> nestedKept{true, true, false, false, false, false, false};
        QTest::newRow("an inner, an outer and the report footer go with the last line")
            << QList<qreal>(nested.size(), 10) << nestedKept << nested << qreal(60)
            << QList<ReportPage>{{0, 3}, {3, 4, {0, 1}}};
        // No outer header: H2 D F2 H2 D D F2 F1 R.
        const QList<int> innerOnly{2, 0, -2, 2, 0, 0, -2, -1, -1};
        QList<bool> innerKeep;
        for (int level : innerOnly)
            innerKeep << (level > 0);
        const QList<qreal> nine{10, 10, 10, 10, 10, 10, 10, 10, 10};
        QTest::newRow("inner headers only: a new inner group at the top repeats nothing")
            << nine << innerKeep << innerOnly << qreal(30) << QList<ReportPage>{{0, 3}, {3, 2}, {5, 2, {3}}, {7, 2}};
        QTest::newRow("inner headers only: the open inner group alone repeats")
            << nine << innerKeep << innerOnly << qreal(50) << QList<ReportPage>{{0, 5}, {5, 4, {3}}};
    }
    void paginate()
    {
        QFETCH(QList<qreal>, heights);
        QFETCH(QList<bool>, keep);
        QFETCH(QList<int>, groupLevels);
        QFETCH(qreal, available);
        QFETCH(QList<ReportPage>, expected);
        QCOMPARE(ReportDocument::paginate(heights, keep, available, groupLevels), expected);
    }

private:
    // Every line on one page in order, no page past its room, each page repeating the
    // headers of the groups it goes on with, and the group index naming each header's page.
    static void checkPages(const ReportDocument &d, const QList<ReportLine> &lines, const QString &where)
    {
        const QList<QList<int>> open = openHeaders(lines);
        int next = 0;
        for (int p = 0; p < d.pageCount(); ++p) {
            const ReportPage &page = d.pages().at(p);
            QVERIFY2(page.first == next && page.count > 0, qPrintable(where));
            QVERIFY2(usedOn(d, p) <= available(d), qPrintable(QStringLiteral("page %1 overflows %2").arg(p + 1).arg(where)));
            const ReportLine &first = lines.at(page.first);
            QList<int> expected = open.at(page.first);
            if (first.kind == ReportLine::Kind::GroupHeader)
                expected.resize(qMin<qsizetype>(expected.size(), first.level - 1));
            expected.removeAll(-1);
            // Compared element by element: Qt's list comparison hands an empty list's null
            // data to memcmp, which the undefined-behaviour check stops.
            QVERIFY2(std::equal(page.continued.begin(), page.continued.end(), expected.begin(), expected.end()),
                     qPrintable(QStringLiteral("page %1 repeats the wrong headers %2").arg(p + 1).arg(where)));
            // A page ends only where the run after it does not fit.
            if (p > 0)
                QVERIFY2(usedOn(d, p - 1) + heightOf(d, page.first, runEnd(lines, page.first)) > available(d),
                         qPrintable(QStringLiteral("page %1 ends before it is full %2").arg(p).arg(where)));
            next += page.count;
        }
        QVERIFY2(next == lines.size(), qPrintable(where));
        // Every footer on the page of the last line before it that is not a footer.
        for (int i = 1; i < lines.size(); ++i) {
            if (!isFooter(lines.at(i)))
                continue;
            int last = i - 1;
            while (last > 0 && isFooter(lines.at(last)))
                --last;
            QVERIFY2(pageOf(d, i) == pageOf(d, last),
                     qPrintable(QStringLiteral("%1 starts page %2 without its last line %3")
                                    .arg(lines.at(i).text).arg(pageOf(d, i) + 1).arg(where)));
        }
        int heads = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).kind != ReportLine::Kind::GroupHeader || lines.at(i).level != 1)
                continue;
            QVERIFY2(d.groupIndex().at(heads++).second == pageOf(d, i), qPrintable(where));
        }
    }
};

QTEST_MAIN(TestReportPageBreak)
#include "tst_reportpagebreak.moc"
