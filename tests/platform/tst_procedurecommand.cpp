/*
 * Runs registered procedure bodies through ProcedureCommand, on each engine, by name with named
 * parameters or as plain statement text. Two bodies are registered once for the whole run: one
 * writes its parameters into tmpNERACA so the tests can read back what reached it, and one runs
 * for half a minute so a command time-out has something to stop. The cases check parameter lookup,
 * failures on misuse, the way a time-out ends a body and then restores the connection, and that a
 * connection time-out limits each statement rather than the session.
 */
#include <QElapsedTimer>
#include <QTest>

#include "platform/db/procedurecommand.h"
#include "support/testdatabase.h"

namespace {

const QString fill = QStringLiteral("prTEST_FILL");
const QString slow = QStringLiteral("prTEST_SLOW");

// Fills tmpNERACA with one line for the month @BLN and the range @sACCNO .. @eACCNO.
void fillBody(Database &db, const QVariantMap &params)
{
    // Clearing the table first leaves exactly one row after each run, which lets a second run
    // replace the first result and lets the test expect no second row.
    db.execute(QStringLiteral("DELETE FROM tmpNERACA"));
    // rpno gets the text NULL when @BLN is unset, and urut gets the number of parameters that
    // reached the body. For the EXEC form with nothing set, the test expects urut 3, rpno "NULL"
    // and tDesc "-" (two empty strings joined by the dash), so all three declared names still
    // arrive, each with no value.
    db.execute(QStringLiteral("INSERT INTO tmpNERACA (rpno, urut, tDesc) VALUES (?, ?, ?)"),
               {params.value(QStringLiteral("@BLN")).isNull() ? QStringLiteral("NULL") : params.value(QStringLiteral("@BLN")).toString(),
                params.size(), params.value(QStringLiteral("@SACCNO")).toString() + QLatin1Char('-') + params.value(QStringLiteral("@EACCNO")).toString()});
}

// Whether the slow body ran to its end: a time-out stops it on the way.
bool slowBodyFinished = false;

// Runs far past a time-out of a second (half a minute, so that a loaded machine cannot
// make the time-out look missed): one long statement on PostgreSQL, a stream of short ones
// on the embedded engine (which checks its deadline between statements).
void slowBody(Database &db, const QVariantMap &)
{
    // This is reset at the start so that a true left by an earlier run cannot hide a time-out.
    slowBodyFinished = false;
    // On PostgreSQL a single sleeping statement runs for the whole time, so only a server-side
    // statement time-out can cut it short.
    if (db.backend() == Backend::Postgres) {
        db.execute(QStringLiteral("SELECT pg_sleep(30)"));
    } else {
        // On the embedded engine the loop issues short statements for 30000 ms, which gives a
        // deadline checked between statements a chance to stop it.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000)
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0"));
    }
    // This line is reached only if no time-out error left the body earlier.
    slowBodyFinished = true;
}

} // namespace

// Stored procedures as registered bodies, run by name with named parameters and a
// time-out on the one connection.
class TestProcedureCommand : public QObject
{
    Q_OBJECT
private slots:
    // The registry is reached through static calls, so both bodies are registered once here and
    // stay registered for every case and every engine.
    void initTestCase()
    {
        // These are the declared parameter names, and setParameter accepts only these. The test
        // later sets @EACCNO in a different case from @eACCNO, and that call succeeds.
        ProcedureCommand::registerProcedure(fill, {QStringLiteral("@BLN"), QStringLiteral("@sACCNO"), QStringLiteral("@eACCNO")}, fillBody);
        ProcedureCommand::registerProcedure(slow, {}, slowBody);
    }
    // Both bodies are unregistered, and the check confirms that a name is gone from the registry
    // afterwards.
    void cleanupTestCase()
    {
        ProcedureCommand::unregisterProcedure(fill);
        ProcedureCommand::unregisterProcedure(slow);
        QVERIFY(!ProcedureCommand::isRegistered(fill));
    }

    void runsAProcedureByName_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storedProcedure");
        QTest::addColumn<QString>("rpno");
        QTest::addColumn<QString>("range");
        // The expected rpno is 3, the month set below, and the range is the two account bounds
        // joined by a dash.
        newBackendRows(QStringLiteral("stored procedure with @BLN"), [](QTestData &r) {
            r << fill << true << QStringLiteral("3") << QStringLiteral("1100.0000.00-1199.9999.99");
        });
        // The same body runs when the name is written in lower case, so name lookup ignores case.
        newBackendRows(QStringLiteral("name in another case"), [](QTestData &r) {
            r << QStringLiteral("prtest_fill") << true << QStringLiteral("3") << QStringLiteral("1100.0000.00-1199.9999.99");
        });
        // As Text, the EXEC statement runs the body with no parameters set, so the row holds the
        // NULL marker and a bare dash.
        newBackendRows(QStringLiteral("EXEC statement, no parameters set"), [](QTestData &r) {
            r << QStringLiteral("EXEC prTEST_FILL") << false << QStringLiteral("NULL") << QStringLiteral("-");
        });
    }
    void runsAProcedureByName()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, text);
        QFETCH(bool, storedProcedure);
        QFETCH(QString, rpno);
        QFETCH(QString, range);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        ProcedureCommand command(&t.db());
        command.setCommandText(text);
        command.setCommandType(storedProcedure ? ProcedureCommand::CommandType::StoredProcedure
                                               : ProcedureCommand::CommandType::Text);
        // The command's time-out of 300 applies only while it runs: the check further down finds
        // the connection's own time-out back at 0.
        command.setCommandTimeout(300);
        if (storedProcedure) {
            // Before any value is set, a stored-procedure command already lists its three declared
            // parameters, each of them null.
            QCOMPARE(command.parameters().size(), 3);
            QVERIFY(command.parameters().value(QStringLiteral("@BLN")).isNull());
            command.setParameter(QStringLiteral("@BLN"), 3);
            command.setParameter(QStringLiteral("@sACCNO"), QStringLiteral("1100.0000.00"));
            command.setParameter(QStringLiteral("@EACCNO"), QStringLiteral("1199.9999.99"));
        }
        TARVIK_NO_DBERROR(command.execute());
        QueryRows q = t.db().exec(QStringLiteral("SELECT rpno, urut, tDesc FROM tmpNERACA"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), rpno);
        // urut is 3 in every row, including the EXEC row, because it counts the parameters the
        // body received.
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toString(), range);
        QVERIFY(!q.next());
        QCOMPARE(t.db().commandTimeout(), 0);
        // Run again with another month: the procedure replaces its result.
        if (storedProcedure) {
            // A second run with month 12 must overwrite the earlier row instead of adding one next
            // to it.
            command.setParameter(QStringLiteral("@BLN"), 12);
            command.execute();
            QCOMPARE(t.db().scalar(QStringLiteral("SELECT rpno FROM tmpNERACA")).toString(), QStringLiteral("12"));
        }
    }

    void plainStatementRuns_data()
    {
        addBackendRows(QStringLiteral("text command"));
    }
    // No command type is set here, and the text still runs as an SQL statement and empties
    // TBLUSER.
    void plainStatementRuns()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        ProcedureCommand command(&t.db());
        command.setCommandText(QStringLiteral("DELETE FROM TBLUSER"));
        command.execute();
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt(), 0);
    }

    void misuseFails_data()
    {
        addBackendRows(QStringLiteral("misuse"));
    }
    void misuseFails()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        ProcedureCommand command(&t.db());
        command.setCommandText(fill);
        command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
        // A name that was not declared throws, and so does a declared name written without its @.
        QVERIFY_THROWS_EXCEPTION(DbError, command.setParameter(QStringLiteral("@MONTH"), 3));
        QVERIFY_THROWS_EXCEPTION(DbError, command.setParameter(QStringLiteral("BLN"), 3));
        // For a name with no registered body, the command lists no parameters and both setting a
        // parameter and executing throw.
        command.setCommandText(QStringLiteral("prNOSUCH"));
        QVERIFY(command.parameters().isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, command.setParameter(QStringLiteral("@BLN"), 3));
        QVERIFY_THROWS_EXCEPTION(DbError, command.execute());
        command.setCommandType(ProcedureCommand::CommandType::Text);
        command.setCommandText(QStringLiteral("EXEC prNOSUCH"));
        QVERIFY_THROWS_EXCEPTION(DbError, command.execute());
        // A command built with no database fails when it executes.
        ProcedureCommand unconnected;
        unconnected.setCommandText(fill);
        QVERIFY_THROWS_EXCEPTION(DbError, unconnected.execute());
        // The count of 0 shows that none of the failing calls reached the fill body.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tmpNERACA")).toInt(), 0);
    }

    // Fault: a connection time-out started a clock at the call, so on the embedded engine
    // every statement after that many seconds of the session failed as timed out.
    void connectionTimeOutLimitsStatementsNotTheSession_data()
    {
        addBackendRows(QStringLiteral("one second"));
    }
    // With a one-second time-out, the loop runs short statements for 1.2 seconds. Every statement
    // must succeed and there must be more than one, which holds only if each statement gets its
    // own second.
    void connectionTimeOutLimitsStatementsNotTheSession()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.setCommandTimeout(1);
        QElapsedTimer clock;
        clock.start();
        int statements = 0;
        while (clock.elapsed() < 1200) {
            TARVIK_NO_DBERROR(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0")));
            ++statements;
        }
        QVERIFY(statements > 1);
        // The connection's time-out is set back to 0 when the case ends.
        db.setCommandTimeout(0);
    }

    // A body that runs past the command's time-out fails with a time-out error; the
    // connection then works as before, its own time-out restored, also after the
    // surrounding transaction is rolled back.
    void timeOutIsAnError_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("inTransaction");
        newBackendRows(QStringLiteral("alone"), [](QTestData &r) { r << false; });
        newBackendRows(QStringLiteral("inside a transaction"), [](QTestData &r) { r << true; });
    }
    void timeOutIsAnError()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, inTransaction);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        ProcedureCommand command(&db);
        command.setCommandText(slow);
        command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
        command.setCommandTimeout(1);
        QString description;
        try {
            // The guard lives inside the try block, so it is destroyed while the exception leaves
            // that block and before the catch runs. The test then expects no open transaction.
            std::unique_ptr<TransactionGuard> guard;
            if (inTransaction)
                guard = std::make_unique<TransactionGuard>(db);
            command.execute();
        } catch (const DbError &e) {
            description = e.description();
        }
        // Both engines must report the same time-out text.
        QCOMPARE(description, QStringLiteral("Query timeout expired"));
        QVERIFY(!slowBodyFinished);
        QCOMPARE(db.commandTimeout(), 0);
        QVERIFY(!db.inTransaction());
        // On PostgreSQL the server's statement_timeout must also be back at "0" after the failed
        // run.
        if (backend == Backend::Postgres)
            QCOMPARE(db.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
        // The connection must still run ordinary statements after the time-out.
        TARVIK_NO_DBERROR(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0")));
    }
};

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestProcedureCommand)
#include "tst_procedurecommand.moc"
