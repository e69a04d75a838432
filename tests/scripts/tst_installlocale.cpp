#include <QProcess>
#include <QTest>

#include "support/sourcetree.h"

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, const QString &locale = QString())
{
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(env);
    }
    process.start(program, arguments);
    Run r;
    if (!process.waitForFinished(600000))
        return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

bool localeListed(const QString &name)
{
    const QStringList listed = run(QStringLiteral("locale"), {QStringLiteral("-a")}).out.split(QLatin1Char('\n'));
    return listed.contains(name, Qt::CaseInsensitive);
}

} // namespace

// `scripts/run` exported LC_ALL=en_GB.UTF-8 on a machine without that locale, and the shell
// warned "cannot change locale"; it now generates the locale first (Debian's locales package,
// locale-gen).
class TestInstallLocale : public QObject
{
    Q_OBJECT
private slots:
    void generatesTheProgramLocale()
    {
        if (!localeListed(QStringLiteral("en_GB.utf8")) && run(QStringLiteral("id"), {QStringLiteral("-u")}).out.trimmed() != QLatin1String("0"))
            QSKIP("en_GB.UTF-8 is missing and only root may generate it");
        const Run setup = run(QStringLiteral("bash"), {sourceTree() + QStringLiteral("/scripts/install-locale"),
                                                       QStringLiteral("en_GB.UTF-8")});
        QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
        QVERIFY(localeListed(QStringLiteral("en_GB.utf8")));
        // What scripts/run does with it: no warning, and the C library takes it.
        const Run shell = run(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("export LC_ALL=en_GB.UTF-8; locale")});
        QVERIFY2(shell.err.isEmpty(), qPrintable(shell.err));
        QVERIFY2(shell.out.contains(QStringLiteral("LC_NUMERIC=\"en_GB.UTF-8\"")), qPrintable(shell.out));
        // A second run finds it there and does nothing.
        const Run again = run(QStringLiteral("bash"), {sourceTree() + QStringLiteral("/scripts/install-locale")});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, QString());
    }
};

QTEST_GUILESS_MAIN(TestInstallLocale)
#include "tst_installlocale.moc"
