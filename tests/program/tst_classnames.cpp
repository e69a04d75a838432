#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "support/sourcetree.h"

// Two classes of one name in one namespace break the one-definition rule: the linker keeps
// one of their inline members and constructors for both, so one of them runs the other's
// code on an object of the wrong size. Every class and struct the program defines outside a
// function, a class and an unnamed namespace must have a name of its own.
namespace {

// The text with comments, string and character literals blanked, so that braces and words
// inside them count for nothing.
QString codeOnly(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && text.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else if (c == u'R' && next == u'"' && (i == 0 || !text.at(i - 1).isLetterOrNumber())) {
            const qsizetype open = text.indexOf(u'(', i + 2);
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = text.indexOf(close, open);
            i = end < 0 ? n : end + close.size();
            out += QStringLiteral("\"\"");
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && text.at(i - 1).isDigit()))) {
            ++i;
            while (i < n && text.at(i) != c) {
                if (text.at(i) == u'\\')
                    ++i;
                ++i;
            }
            ++i;
            out += QStringLiteral("\"\"");
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The qualified names of the classes and structs defined at namespace scope outside any
// unnamed namespace.
QStringList definedClasses(const QString &source)
{
    static const QRegularExpression token(QStringLiteral("[A-Za-z_]\\w*(?:::[A-Za-z_]\\w*)*|[{};<>(),=:]"));
    QStringList tokens;
    for (auto it = token.globalMatch(codeOnly(source)); it.hasNext();)
        tokens << it.next().captured(0);

    enum class Scope { Named, Unnamed, Other };
    QList<Scope> scopes;
    QStringList namespaces;   // the named namespaces open, outermost first
    QStringList found;
    Scope pending = Scope::Other;   // what the next "{" opens
    QString pendingName;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens.at(i);
        if (t == u"{") {
            const Scope s = pending;
            scopes << s;
            if (s == Scope::Named)
                namespaces << pendingName;
            pending = Scope::Other;
        } else if (t == u"}") {
            if (!scopes.isEmpty() && scopes.takeLast() == Scope::Named)
                namespaces.removeLast();
        } else if (t == u";") {
            pending = Scope::Other;
        } else if (t == u"namespace" && i + 1 < tokens.size()) {
            if (tokens.at(i + 1) == u"{") {
                pending = Scope::Unnamed;
            } else if (i + 2 < tokens.size() && tokens.at(i + 2) == u"{") {
                pending = Scope::Named;
                pendingName = tokens.at(++i);
            }
        } else if ((t == u"class" || t == u"struct") && i + 1 < tokens.size()) {
            const QString &before = i > 0 ? tokens.at(i - 1) : QString();
            if (before == u"enum" || before == u"friend" || before == u"<" || before == u"," || before == u"(")
                continue;
            const bool atNamespaceScope = std::all_of(scopes.cbegin(), scopes.cend(),
                                                      [](Scope s) { return s == Scope::Named; });
            qsizetype j = i + 1;
            const QString name = tokens.at(j);
            while (j < tokens.size() && tokens.at(j) != u"{" && tokens.at(j) != u";" && tokens.at(j) != u"<"
                   && tokens.at(j) != u"(" && tokens.at(j) != u"=")
                ++j;
            const bool definition = j < tokens.size() && tokens.at(j) == u"{";
            if (definition && atNamespaceScope && !name.contains(u"::"))
                found << (namespaces + QStringList{name}).join(QStringLiteral("::"));
        }
    }
    return found;
}

// Each qualified class name with the files that define it, for every folder below src/.
QHash<QString, QStringList> classesOfSource(const QString &root)
{
    QHash<QString, QStringList> where;
    const QMap<QString, QString> files = sourceFiles(root);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        for (const QString &name : definedClasses(file.value()))
            where[name] << file.key();
    }
    return where;
}

} // namespace

class TestClassNames : public QObject
{
    Q_OBJECT
private slots:
    // The scan itself, on small pieces of source.
    void definedClassesAreFound_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("class and struct") << "class A : public B\n{\n};\nstruct C { int x; };"
                                          << QStringList{"A", "C"};
        QTest::newRow("forward declarations") << "class A;\nstruct B;\nclass C *p;" << QStringList{};
        QTest::newRow("named namespace") << "namespace ui {\nclass Seam {};\n}\nclass Seam {};"
                                         << QStringList{"ui::Seam", "Seam"};
        QTest::newRow("unnamed namespace") << "namespace {\nstruct Busy {};\n}" << QStringList{};
        QTest::newRow("nested class") << "class A {\n struct Row { int x; };\n};" << QStringList{"A"};
        QTest::newRow("local class") << "void f() { struct Type { int x; }; }" << QStringList{};
        QTest::newRow("enum class") << "enum class Side { D, C };" << QStringList{};
        QTest::newRow("template parameter") << "template <class T>\nstruct Box { T t; };" << QStringList{"Box"};
        QTest::newRow("specialisation") << "template <>\nstruct hash<Key> {};" << QStringList{};
        QTest::newRow("braces in literals")
            << "const char *s = \"{\";\nconst QString r = QStringLiteral(R\"({{)\");\nchar c = '{';\nclass A {};"
            << QStringList{"A"};
        QTest::newRow("braces in comments") << "// {\n/* { */\nclass A {};" << QStringList{"A"};
    }
    void definedClassesAreFound()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, expected);
        QCOMPARE(definedClasses(source), expected);
    }

    void everyClassHasItsOwnName()
    {
        const QString root = QDir(sourceTree()).filePath(QStringLiteral("src"));
        QVERIFY(QDir(root).exists());
        const QHash<QString, QStringList> where = classesOfSource(root);
        QVERIFY(where.contains(QStringLiteral("MoneyAmount")));
        QStringList clashes;
        for (auto it = where.cbegin(); it != where.cend(); ++it)
            if (it.value().size() > 1)
                clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
        clashes.sort();
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestClassNames)
#include "tst_classnames.moc"
