#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>

#include "support/sourcetree.h"

// The folders of src/ stand on floors: core <- platform <- controls <- data <- tables <-
// the rest of app <- the subsystems <- program. A folder includes from the floors below it
// and from itself only; no two folders include each other, directly or round a cycle; a
// subsystem never includes another (what two need goes down a floor), and the subfolders
// of one subsystem depend on each other one way only.
namespace {

// One folder's row: the folders its files may include besides its own.
struct LayerRule
{
    QString folder;
    QStringList allowed;
};

// Top folders that are subsystems: none of them includes another.
const QStringList subsystems{"masterdata", "transactions", "posting", "reports"};

// The rows of today's tree. A folder that appears under src/ needs a row here.
QList<LayerRule> sourceRules()
{
    const QStringList core{"core"};
    const QStringList platform =
        core + QStringList{"platform/db", "platform/dbf", "platform/locale", "platform/ui", "platform/report"};
    const QStringList controls = platform + QStringList{"controls"};
    const QStringList data = controls + QStringList{"data"};
    // The shared tables stand on data alone: no widgets, no button control.
    const QStringList tables = platform + QStringList{"data", "tables"};
    const QStringList app = data + QStringList{"tables", "app/shell", "app/lookup", "app/maintenance", "app/admin",
                                               "app/startup"};
    const QStringList transactions = app + QStringList{"transactions/common"};
    const QStringList everything = app
                                   + QStringList{"masterdata", "transactions/common", "transactions/journal",
                                                 "transactions/cashbank", "posting/gl",
                                                 "posting/cashbank", "posting/checks", "posting/yearend",
                                                 "posting/backup", "posting/dbfimport",
                                                 "reports/procedures", "reports/statements", "reports/ledgers",
                                                 "reports/listings", "reports/layouts"};
    return {
        {"core", {}},
        {"platform/db", core},
        {"platform/dbf", core},
        {"platform/locale", core},
        {"platform/ui", core},
        {"platform/report", core + QStringList{"platform/db", "platform/ui"}},
        {"controls", platform},
        {"data", controls},
        {"tables", tables},
        {"app/shell", data + QStringList{"tables"}},
        {"app/lookup", data + QStringList{"tables", "app/shell"}},
        {"app/maintenance", data + QStringList{"tables", "app/shell"}},
        {"app/admin", data + QStringList{"tables", "app/shell"}},
        {"app/startup", data + QStringList{"tables", "app/shell"}},
        {"masterdata", app},
        {"transactions/common", app},
        {"transactions/journal", transactions},
        {"transactions/cashbank", transactions},
        {"posting/gl", app},
        {"posting/cashbank", app + QStringList{"posting/gl"}},
        {"posting/checks", app + QStringList{"posting/gl"}},
        {"posting/yearend", app},
        {"posting/backup", app},
        {"posting/dbfimport", app},
        {"reports/procedures", app},
        {"reports/statements", app},
        {"reports/ledgers", app},
        {"reports/layouts", app},
        {"reports/listings", app + QStringList{"reports/layouts"}},
        {"program", everything},
    };
}

// The include graph between the folders of one source root.
struct FolderGraph
{
    QStringList folders;                            // every folder holding a .h or .cpp file
    QMap<QString, QMap<QString, QString>> includes; // folder -> other folder -> a file that includes it
};

// The folder a path names, relative to the source root: "app/shell" for "app/shell/x.h".
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

FolderGraph readFolderGraph(const QString &srcRoot)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    FolderGraph graph;
    const QMap<QString, QString> files = sourceFiles(srcRoot);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString &path = file.key();
        const QString folder = folderOf(path);
        if (!graph.folders.contains(folder))
            graph.folders << folder;
        for (auto it = include.globalMatch(file.value()); it.hasNext();) {
            const QString target = folderOf(it.next().captured(1));
            if (!target.isEmpty() && target != folder && !graph.includes[folder].contains(target))
                graph.includes[folder][target] = path;
        }
    }
    graph.folders.sort();
    return graph;
}

// (a) The includes of a folder that its row does not allow.
QStringList includesOutsideRow(const FolderGraph &graph, const QString &folder, const QStringList &allowed)
{
    QStringList wrong;
    const QMap<QString, QString> targets = graph.includes.value(folder);
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        if (!allowed.contains(it.key()))
            wrong << it.value() + QStringLiteral(" includes ") + it.key();
    }
    return wrong;
}

QStringList includesOutsideRows(const FolderGraph &graph, const QList<LayerRule> &rules)
{
    QStringList wrong;
    for (const LayerRule &rule : rules)
        wrong << includesOutsideRow(graph, rule.folder, rule.allowed);
    wrong.sort();
    return wrong;
}

// (b) The folders without a row.
QStringList foldersWithoutRow(const FolderGraph &graph, const QList<LayerRule> &rules)
{
    QStringList missing;
    for (const QString &folder : graph.folders) {
        const bool hasRow = std::any_of(rules.cbegin(), rules.cend(),
                                        [&](const LayerRule &rule) { return rule.folder == folder; });
        if (!hasRow)
            missing << folder;
    }
    return missing;
}

// (c) Each set of folders that reach one another through their includes (Tarjan's strongly
// connected components), named as "a, b include one another".
QStringList cycles(const QMap<QString, QStringList> &edges)
{
    QMap<QString, int> index;
    QMap<QString, int> low;
    QStringList stack;
    QStringList found;
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        const int number = int(index.size());
        index[folder] = number;
        low[folder] = number;
        stack << folder;
        for (const QString &next : edges.value(folder)) {
            if (!index.contains(next)) {
                visit(next);
                low[folder] = std::min(low[folder], low[next]);
            } else if (stack.contains(next)) {
                low[folder] = std::min(low[folder], index[next]);
            }
        }
        if (low[folder] != index[folder])
            return;
        QStringList component;
        QString member;
        do {
            member = stack.takeLast();
            component << member;
        } while (member != folder);
        if (component.size() > 1) {
            component.sort();
            found << component.join(QStringLiteral(", ")) + QStringLiteral(" include one another");
        }
    };
    for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
        if (!index.contains(it.key()))
            visit(it.key());
    }
    found.sort();
    return found;
}

QStringList includeCycles(const FolderGraph &graph)
{
    QMap<QString, QStringList> edges;
    for (auto it = graph.includes.cbegin(); it != graph.includes.cend(); ++it)
        edges[it.key()] = it.value().keys();
    return cycles(edges);
}

// The same, for the top-level folders: a folder and its subfolders count as one, so two top
// folders whose subfolders include each other's are found too.
QStringList topFolderCycles(const FolderGraph &graph)
{
    const auto top = [](const QString &folder) { return folder.section(QLatin1Char('/'), 0, 0); };
    QMap<QString, QStringList> edges;
    for (auto it = graph.includes.cbegin(); it != graph.includes.cend(); ++it) {
        const QString from = top(it.key());
        for (const QString &target : it.value().keys()) {
            const QString to = top(target);
            if (to != from && !edges[from].contains(to))
                edges[from] << to;
        }
    }
    return cycles(edges);
}

QStringList ruleCycles(const QList<LayerRule> &rules)
{
    QMap<QString, QStringList> edges;
    for (const LayerRule &rule : rules)
        edges[rule.folder] = rule.allowed;
    for (auto it = edges.begin(); it != edges.end(); ++it)
        it.value().removeAll(it.key());
    return cycles(edges);
}

// (d) The includes from one subsystem into another.
QStringList subsystemCrossings(const FolderGraph &graph, const QStringList &subsystemFolders)
{
    const auto subsystemOf = [&](const QString &folder) {
        const QString top = folder.section(QLatin1Char('/'), 0, 0);
        return subsystemFolders.contains(top) ? top : QString();
    };
    QStringList wrong;
    for (auto from = graph.includes.cbegin(); from != graph.includes.cend(); ++from) {
        const QString own = subsystemOf(from.key());
        for (auto to = from.value().cbegin(); to != from.value().cend(); ++to) {
            const QString other = subsystemOf(to.key());
            if (!own.isEmpty() && !other.isEmpty() && own != other)
                wrong << to.value() + QStringLiteral(" includes ") + to.key();
        }
    }
    wrong.sort();
    return wrong;
}

const FolderGraph &sourceGraph()
{
    static const FolderGraph graph = readFolderGraph(QDir(sourceTree()).filePath(QStringLiteral("src")));
    return graph;
}

// A small tree with one fault of each kind, and its rows.
const QString fixtureRoot = QStringLiteral("tests/program/layerfixture/src");

QList<LayerRule> fixtureRules()
{
    const QStringList below{"core", "platform/db", "data", "app/shell"};
    return {
        {"core", {}},
        {"platform/db", {"core"}},
        {"data", {"core", "platform/db"}},
        {"app/shell", {"core", "platform/db", "data"}},
        {"masterdata", below},
        {"reports/layouts", below},
        {"reports/listings", below + QStringList{"reports/layouts"}},
    };
}

enum class Check { OutsideRows, WithoutRow, Cycles, TopFolderCycles, SubsystemCrossings };

QStringList runCheck(Check check, const FolderGraph &graph, const QList<LayerRule> &rules)
{
    switch (check) {
    case Check::OutsideRows:
        return includesOutsideRows(graph, rules);
    case Check::WithoutRow:
        return foldersWithoutRow(graph, rules);
    case Check::Cycles:
        return includeCycles(graph);
    case Check::TopFolderCycles:
        return topFolderCycles(graph);
    case Check::SubsystemCrossings:
        return subsystemCrossings(graph, subsystems);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Check)

class TestSourceLayers : public QObject
{
    Q_OBJECT
private slots:
    // (a) Each folder includes only the folders of its row.
    void includesStayInRow_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        for (const LayerRule &rule : sourceRules())
            QTest::newRow(qPrintable(rule.folder)) << rule.folder << rule.allowed;
    }
    void includesStayInRow()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        const QStringList wrong = includesOutsideRow(sourceGraph(), folder, allowed);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // (b) Every folder under src/ has a row, and every row names a folder that is there.
    void everyFolderHasARow()
    {
        const QStringList missing = foldersWithoutRow(sourceGraph(), sourceRules());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no row for ") + missing.join(QStringLiteral(", "))));
        QStringList gone;
        for (const LayerRule &rule : sourceRules()) {
            if (!sourceGraph().folders.contains(rule.folder))
                gone << rule.folder;
        }
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("a row for no folder: ") + gone.join(QStringLiteral(", "))));
    }

    // (c) No two folders include each other, directly or round a cycle; nor do the rows allow
    // it; nor do two top folders through their subfolders.
    void noCycles()
    {
        const QStringList found = includeCycles(sourceGraph());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        const QStringList allowed = ruleCycles(sourceRules());
        QVERIFY2(allowed.isEmpty(), qPrintable(allowed.join(QLatin1Char('\n'))));
        const QStringList topFolders = topFolderCycles(sourceGraph());
        QVERIFY2(topFolders.isEmpty(), qPrintable(topFolders.join(QLatin1Char('\n'))));
    }

    // (d) No subsystem includes another.
    void noSubsystemIncludesAnother()
    {
        const QStringList wrong = subsystemCrossings(sourceGraph(), subsystems);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The checks find each kind of fault in a small tree that has one: an upward include, a
    // sideways include from one subsystem into another, two folders including each other and
    // a folder without a row; the one-way include between two folders of one subsystem and
    // the includes down the floors pass.
    void findsFaults_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("includes outside the row")
            << Check::OutsideRows
            << QStringList{"core/text.cpp includes platform/db", "data/store.cpp includes app/shell",
                           "reports/listings/listing.cpp includes masterdata"};
        QTest::newRow("folder without a row") << Check::WithoutRow << QStringList{"extra"};
        QTest::newRow("cycle of two folders") << Check::Cycles
                                              << QStringList{"app/shell, data include one another"};
        QTest::newRow("cycle of two top folders") << Check::TopFolderCycles
                                                  << QStringList{"app, data include one another"};
        QTest::newRow("subsystem into subsystem")
            << Check::SubsystemCrossings << QStringList{"reports/listings/listing.cpp includes masterdata"};
    }
    void findsFaults()
    {
        QFETCH(Check, check);
        QFETCH(QStringList, expected);
        const FolderGraph graph = readFolderGraph(QDir(sourceTree()).filePath(fixtureRoot));
        QCOMPARE(graph.folders.size(), 8);
        QCOMPARE(runCheck(check, graph, fixtureRules()), expected);
    }
};

QTEST_GUILESS_MAIN(TestSourceLayers)
#include "tst_sourcelayers.moc"
