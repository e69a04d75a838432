#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/sourcetree.h"

namespace {

// A compiled locale to stand for the generated one: only its name matters here.
const QString kCompiledLocale = QStringLiteral("/usr/lib/locale/C.utf8");

bool writeScript(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// scripts/run in a folder of its own, beside helpers that stand in for its neighbours:
// install-locale makes the locale in the folder of locales (LOCPATH) when it is missing,
// build puts a program that prints the locale it runs under in the build folder, and
// demo-branch is a shell script started the same way.
bool layOut(const QString &top)
{
    const QString scripts = top + QStringLiteral("/scripts");
    return QDir().mkpath(scripts) && QDir().mkpath(top + QStringLiteral("/locales"))
           && QDir().mkpath(top + QStringLiteral("/build"))
           && QFile::copy(sourceTree() + QStringLiteral("/scripts/run"), scripts + QStringLiteral("/run"))
           && writeScript(scripts + QStringLiteral("/install-locale"),
                          "#!/bin/sh\n"
                          "[ -d \"$LOCPATH/$1\" ] && exit 0\n"
                          "echo \"Generating the locale $1\"\n"
                          "cp -r " + kCompiledLocale.toUtf8() + " \"$LOCPATH/$1\"\n")
           && writeScript(top + QStringLiteral("/program"),
                          "#!/bin/sh\necho \"tarvik under $LC_ALL\"\nlocale -k decimal_point\n")
           && writeScript(scripts + QStringLiteral("/build"),
                          "#!/bin/sh\ncp \"$(dirname \"$0\")/../program\" \"$TARVIK_BUILD_DIR/tarvik\"\n")
           && writeScript(scripts + QStringLiteral("/demo-branch"), "#!/usr/bin/env bash\necho \"demo branch\"\n");
}

} // namespace

// The first `scripts/run` said it was installing what was missing when nothing was, and
// the shell warned "setlocale: LC_ALL: cannot change locale (en_GB.UTF-8)" right after the
// locale was generated: the script set LC_ALL in its own shell, whose C library had looked
// for the locale before it existed and does not look again.
class TestRunScript : public QObject
{
    Q_OBJECT
private slots:
    void programsGetTheLocale_data()
    {
        QTest::addColumn<bool>("localeThere");
        QTest::addColumn<bool>("built");
        QTest::newRow("first run: the locale made, the program built") << false << false;
        QTest::newRow("later run: the locale and the program there") << true << true;
    }

    // The shell starts under a locale the machine lacks; the script makes it, then the
    // demo branch's script and the program run under it, and nothing warns.
    void programsGetTheLocale()
    {
        QFETCH(bool, localeThere);
        QFETCH(bool, built);
        if (!QFileInfo(kCompiledLocale).isDir())
            QSKIP("no compiled locale to copy");
        QTemporaryDir dir;
        const QString top = dir.path();
        QVERIFY(layOut(top));
        const QString locales = top + QStringLiteral("/locales");
        if (localeThere)
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), kCompiledLocale,
                                                              locales + QStringLiteral("/en_GB.UTF-8")}), 0);
        if (built)
            QVERIFY(QFile::copy(top + QStringLiteral("/program"), top + QStringLiteral("/build/tarvik")));

        QProcess run;
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), top);
        env.insert(QStringLiteral("LOCPATH"), locales);
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
        env.insert(QStringLiteral("TARVIK_BUILD_DIR"), top + QStringLiteral("/build"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("bash"), {top + QStringLiteral("/scripts/run")});
        QVERIFY(run.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("warning"), Qt::CaseInsensitive), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("Cannot set"), Qt::CaseInsensitive), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Generating the locale en_GB.UTF-8")) == !localeThere, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("First run: building Tarvik before it starts.")) == !built, qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("install"), Qt::CaseInsensitive), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("demo branch\ntarvik under en_GB.UTF-8\ndecimal_point=\".\"")), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
