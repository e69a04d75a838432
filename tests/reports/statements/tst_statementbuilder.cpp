/*
 * Tests the StatementBuilder for both statement kinds on each test backend. Each build fills the
 * kind's input table from pipe-joined lines, runs the builder for a month through a
 * ProcedureCommand, and reads the output table back as pipe-joined rows. The builder's stored
 * procedures are registered as keepInput, so a build works on exactly the lines the test wrote. A
 * StatementState passed from one build to the next carries level slots across builds and across
 * kinds. The tests cover removal of zero lines, subtotal rows, signs, T lines, rebuilding, a
 * replaced output table, failed builds, the procedure's parameters and overflowing amounts.
 */
#include <QTest>

#include "core/amountoverflow.h"
#include "platform/db/procedurecommand.h"
#include "reports/statements/statementbuilder.h"
#include "reports/statementtesting.h"
#include "support/testdatabase.h"

using Kind = StatementBuilder::Kind;
// Registers Kind with Qt's meta-type system, which QTest::addColumn<Kind> and QFETCH need before
// they can carry the enum in data rows.
Q_DECLARE_METATYPE(Kind)

namespace {

using namespace statementtesting;

// The statement procedures of these tests leave the input table as the test filled it.
void keepInput(Database &, const QVariantMap &) {}

// Each input line reads RPNO|level|JUDUL|sign|description|three comma-separated amounts; a blank
// amount stands for NULL, and Y and T lines are given no amounts.
const QStringList workedNeracaInput = {
    "10|1|Y|+|AKTIVA|",           "20|2|Y|+|AKTIVA LANCAR|", "30|3|B|+|Kas|100,80,0",
    "40|3|B|+|Bank|200,150,0",    "50|2|Y|+|AKTIVA TETAP|",  "60|3|B|+|Tanah|0,0,0",
    "70|1|Y|-|PASIVA|",           "80|2|Y|-|MODAL|",         "90|3|B|-|Modal disetor|-300,-230,0",
};
// Each output row reads RPNO|description|level|JUDUL|sign|amount1|amount2|amount3|change. The
// change is amount1 minus amount2: Kas gives 100 - 80 = 20. The zero line Tanah and the heading
// AKTIVA TETAP above it are gone. The "-" sign turns Modal disetor's -300 into 300, and each P
// subtotal sits at the RPNO of the line before the fall.
const QStringList workedNeracaOutput = {
    "10|AKTIVA|1|Y|+||||",          "20|AKTIVA LANCAR|2|Y|+||||",  "30|Kas|3|B|+|100|80|0|20",
    "40|Bank|3|B|+|200|150|0|50",   "40|AKTIVA LANCAR|2|P|+|300|230|0|70",
    "40|AKTIVA|1|P|+|300|230|0|70", "70|PASIVA|1|Y|-||||",        "80|MODAL|2|Y|-||||",
    "90|Modal disetor|3|B|-|300|230|0|70", "90|MODAL|2|P|-|300|230|0|70", "90|PASIVA|1|P|-|300|230|0|70",
};
// In the profit and loss, the zero line Pendapatan lain-lain stays, while the heading BIAYA
// PEGAWAI goes because the next line, BIAYA UMUM, is no deeper.
const QStringList workedRugiLabaInput = {
    "10|1|Y|-|PENDAPATAN|",  "20|2|B|-|Pendapatan bunga|-900,-800,0", "30|2|B|-|Pendapatan lain-lain|0,0,0",
    "40|1|Y|+|BIAYA|",       "50|2|Y|+|BIAYA PEGAWAI|",              "60|2|Y|+|BIAYA UMUM|",
    "70|3|B|+|Sewa|300,250,0", "80|1|T|-|LABA (RUGI) BERSIH|",
};
// The grand total adds the raw amounts read so far and applies the T line's sign: -900 + 300 =
// -600, and "-" makes it 600. Likewise 800 - 250 = 550, and its change column stays 0.
const QStringList workedRugiLabaOutput = {
    "10|PENDAPATAN|1|Y|-||||", "20|Pendapatan bunga|2|B|-|900|800|0|100",
    "30|Pendapatan lain-lain|2|B|-|0|0|0|0", "30|PENDAPATAN|1|P|-|900|800|0|100",
    "40|BIAYA|1|Y|+||||", "60|BIAYA UMUM|2|Y|+||||", "70|Sewa|3|B|+|300|250|0|50",
    "70|BIAYA UMUM|2|P|+|300|250|0|50", "70|BIAYA|1|P|+|300|250|0|50",
    "80|LABA (RUGI) BERSIH|1|P|-|600|550|0|0",
};

} // namespace

// The balance sheet and the profit and loss built from raw lines: removal, copies with
// their signs, subtotal rows where the level falls, the profit-and-loss grand total.
class TestStatementBuilder : public QObject
{
    Q_OBJECT
private slots:
    // Every builder procedure takes @BLN and leaves the input untouched. Tests that register
    // another body must put keepInput back afterwards, or later tests would run that body.
    void initTestCase()
    {
        for (Kind kind : {Kind::Neraca, Kind::RugiLaba})
            ProcedureCommand::registerProcedure(StatementBuilder::procedureName(kind), {QStringLiteral("@BLN")}, keepInput);
    }

    void buildsTheStatement_data();
    void buildsTheStatement();
    void removalDeletesFromTheInputTable_data();
    void removalDeletesFromTheInputTable();
    void levelSlotsOutliveABuild_data() { addBackendRows(QStringLiteral("skipped level")); }
    void levelSlotsOutliveABuild();
    void secondBuildReplacesTheFirst_data() { addBackendRows(QStringLiteral("two builds")); }
    void secondBuildReplacesTheFirst();
    void outputTableWithoutOrderColumnIsReplaced_data() { addBackendRows(QStringLiteral("old work table")); }
    void outputTableWithoutOrderColumnIsReplaced();
    void failedBuildLeavesTheTables_data() { addBackendRows(QStringLiteral("procedure fails")); }
    void failedBuildLeavesTheTables();
    void runsTheProcedureForTheMonth_data() { addBackendRows(QStringLiteral("month 7")); }
    void runsTheProcedureForTheMonth();
    void amountBeyondTheColumnStops_data();
    void amountBeyondTheColumnStops();

private:
    // Fills the kind's input table, builds for month 3 with a new command, and returns the output
    // rows. The caller supplies the state, so it decides whether slots from earlier builds count.
    static QStringList build(Database &db, Kind kind, const QStringList &input, StatementState &state)
    {
        fillInput(db, StatementBuilder::inputTable(kind), input);
        ProcedureCommand command(&db);
        StatementBuilder(kind, db, command, state).build(3);
        return outputRows(db, StatementBuilder::outputTable(kind));
    }
};

void TestStatementBuilder::buildsTheStatement_data()
{
    addBackendColumn();
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");
    // Each named case becomes one data row per backend through newBackendRows.
    const auto row = [](const char *name, Kind kind, const QStringList &input, const QStringList &expected) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) { r << kind << input << expected; });
    };
    row("worked example, balance sheet", Kind::Neraca, workedNeracaInput, workedNeracaOutput);
    row("worked example, profit and loss", Kind::RugiLaba, workedRugiLabaInput, workedRugiLabaOutput);
    // With no lines the builder writes no rows at all, not even closing subtotals.
    row("no lines", Kind::Neraca, {}, {});
    row("no lines, profit and loss", Kind::RugiLaba, {}, {});

    // Removal, balance sheet.
    row("line whose amounts add up to zero is removed", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|B|+|x|100,-100,0", "30|2|B|+|y|5,4,0"},
        {"10|A|1|Y|+||||", "30|y|2|B|+|5|4|0|1", "30|A|1|P|+|5|4|0|1"});
    // x and y are non-zero on their own, so both stay although together they add to zero. B's
    // subtotal comes to 0, and z's change is 1 - 1 = 0.
    row("run adding up to zero keeps its non-zero lines and no heading goes", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|B|+|x|100,0,0", "40|3|B|+|y|-100,0,0", "50|2|Y|+|C|",
         "60|3|B|+|z|1,1,1"},
        {"10|A|1|Y|+||||", "20|B|2|Y|+||||", "30|x|3|B|+|100|0|0|100", "40|y|3|B|+|-100|0|0|-100",
         "40|B|2|P|+|0|0|0|0", "50|C|2|Y|+||||", "60|z|3|B|+|1|1|1|0", "60|C|2|P|+|1|1|1|0",
         "60|A|1|P|+|1|1|1|0"});
    // x goes, but no line follows it to start a walk, so B and A stay. The end then closes A with
    // zeros at B's RPNO.
    row("zero run at the end loses its lines, the headings above stay", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|B|+|x|0,0,0"},
        {"10|A|1|Y|+||||", "20|B|2|Y|+||||", "20|A|1|P|+|0|0|0|0"});
    // Without a zero line nothing walks back to A, so in the balance sheet a heading directly
    // followed by another heading at its own level is kept.
    row("heading without content stays when no walk reaches it", Kind::Neraca,
        {"10|1|Y|+|A|", "20|1|Y|+|B|", "30|2|B|+|x|1,0,0"},
        {"10|A|1|Y|+||||", "20|B|1|Y|+||||", "30|x|2|B|+|1|0|0|1", "30|B|1|P|+|1|0|0|1"});
    // The walk compares the headings above a removed run with the level of the line after it, here
    // D at 2. C at 3 is deeper, so it goes and the walk goes on; B at 2 is level with D, so it
    // goes and the walk ends; A stays.
    row("walk: deeper heading goes and the walk goes on; same level goes and ends", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|Y|+|C|", "40|4|B|+|x|0,0,0", "50|2|Y|+|D|", "60|3|B|+|y|1,0,0"},
        {"10|A|1|Y|+||||", "50|D|2|Y|+||||", "60|y|3|B|+|1|0|0|1", "60|D|2|P|+|1|0|0|1",
         "60|A|1|P|+|1|0|0|1"});
    // The walk starts against C's level 3. B at 4 goes; A at 2 is lower, so it stays and level 2
    // becomes the level compared against. X at 2 then goes and ends the walk, and TOP stays.
    row("walk: a lower heading stays and the walk goes on from it", Kind::Neraca,
        {"01|1|Y|+|TOP|", "05|2|Y|+|X|", "10|2|Y|+|A|", "20|4|Y|+|B|", "30|5|B|+|x|0,0,0", "40|3|Y|+|C|",
         "50|4|B|+|y|1,0,0"},
        {"01|TOP|1|Y|+||||", "10|A|2|Y|+||||", "40|C|3|Y|+||||", "50|y|4|B|+|1|0|0|1", "50|C|3|P|+|1|0|0|1",
         "50|A|2|P|+|1|0|0|1", "50|TOP|1|P|+|1|0|0|1"});
    // H at 2 is deeper than B at 1 and goes, and the walk stops at w because w is not a heading.
    row("walk: a line that is not a heading ends it", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|B|+|w|1,0,0", "25|2|Y|+|H|", "30|3|B|+|x|0,0,0", "40|1|Y|+|B|", "50|2|B|+|y|2,0,0"},
        {"10|A|1|Y|+||||", "20|w|2|B|+|1|0|0|1", "20|A|1|P|+|1|0|0|1", "40|B|1|Y|+||||",
         "50|y|2|B|+|2|0|0|2", "50|B|1|P|+|2|0|0|2"});
    // A at 3 is deeper than B at 1 and goes, and no line above it remains to look at.
    row("walk: the top of the table ends it", Kind::Neraca,
        {"10|3|Y|+|A|", "20|4|B|+|x|0,0,0", "30|1|Y|+|B|", "40|2|B|+|y|2,0,0"},
        {"30|B|1|Y|+||||", "40|y|2|B|+|2|0|0|2", "40|B|1|P|+|2|0|0|2"});
    // n's NULL first amount means n is not a zero line, so it stays and starts no walk. y is then
    // removed as a run of its own. The NULL carries through the sums, so B's and A's first amounts
    // and changes come out NULL.
    row("NULL amount ends the run's removal: the line stays, no walk, the next line starts a run", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|B|+|n|,0,0", "40|3|B|+|y|0,0,0", "50|2|Y|+|C|", "60|3|B|+|z|1,0,0"},
        {"10|A|1|Y|+||||", "20|B|2|Y|+||||", "30|n|3|B|+||0|0|", "30|B|2|P|+||0|0|", "50|C|2|Y|+||||",
         "60|z|3|B|+|1|0|0|1", "60|C|2|P|+|1|0|0|1", "60|A|1|P|+||0|0|"});

    // Removal, profit and loss.
    row("profit and loss: a heading that is the last line goes; zero lines stay", Kind::RugiLaba,
        {"10|1|B|+|x|0,0,0", "20|1|Y|+|A|"}, {"10|x|1|B|+|0|0|0|0"});
    // A stays because B is deeper. B goes because C is level with it. C and D each stay because a
    // deeper line follows them.
    row("profit and loss: a heading before a deeper heading stays, also when that one goes", Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|2|Y|+|C|", "40|3|B|+|x|1,0,0", "50|1|Y|+|D|", "60|2|B|+|y|1,0,0"},
        {"10|A|1|Y|+||||", "30|C|2|Y|+||||", "40|x|3|B|+|1|0|0|1", "40|C|2|P|+|1|0|0|1",
         "40|A|1|P|+|1|0|0|1", "50|D|1|Y|+||||", "60|y|2|B|+|1|0|0|1", "60|D|1|P|+|1|0|0|1"});

    // Signs and closings.
    row("signs: + as it is; -, blank and NULL negated; a subtotal takes its slot's sign", Kind::Neraca,
        {"10|1|Y|-|A|", "20|2|B|+|p|1,2,3", "30|2|B|-|m|1,2,3", "40|2|B| |b|1,2,3", "50|2|B|NULL|n|1,2,3"},
        {"10|A|1|Y|-||||", "20|p|2|B|+|1|2|3|-1", "30|m|2|B|-|-1|-2|-3|1", "40|b|2|B| |-1|-2|-3|1",
         "50|n|2|B||-1|-2|-3|1", "50|A|1|P|-|-4|-8|-12|4"});
    // Only x counts in A's subtotal, giving 1 and not 1 + 5 + 7 = 13.
    row("level 0 and level 1 lines count in no subtotal row", Kind::Neraca,
        {"10|0|B|+|zero|7,0,0", "20|1|B|+|one|5,0,0", "30|1|Y|+|A|", "40|2|B|+|x|1,0,0"},
        {"10|zero|0|B|+|7|0|0|7", "20|one|1|B|+|5|0|0|5", "30|A|1|Y|+||||", "40|x|2|B|+|1|0|0|1",
         "40|A|1|P|+|1|0|0|1"});
    // Reading D makes the level fall from 4 to 1, which writes the subtotals for levels 3, 2 and 1
    // at RPNO 50. Each carries 2 + 3 = 5 and 1 + 1 = 2, with a change of 3.
    row("a fall of several levels: one row per step, deepest first, same RPNO", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|Y|+|C|", "40|4|B|+|x|2,1,0", "50|4|B|+|y|3,1,0", "60|1|Y|+|D|",
         "70|2|B|+|z|1,0,0"},
        {"10|A|1|Y|+||||", "20|B|2|Y|+||||", "30|C|3|Y|+||||", "40|x|4|B|+|2|1|0|1", "50|y|4|B|+|3|1|0|2",
         "50|C|3|P|+|5|2|0|3", "50|B|2|P|+|5|2|0|3", "50|A|1|P|+|5|2|0|3", "60|D|1|Y|+||||",
         "70|z|2|B|+|1|0|0|1", "70|D|1|P|+|1|0|0|1"});
    // No line at level 2 was ever read, so that slot has no description, level or sign. The blank
    // sign negates x's 5 and 2 to -5 and -2.
    row("a skipped level never read: no description, level or sign, amounts negated", Kind::Neraca,
        {"10|1|Y|+|A|", "20|3|B|+|x|5,2,0"},
        {"10|A|1|Y|+||||", "20|x|3|B|+|5|2|0|3", "20|||P||-5|-2|0|-3", "20|A|1|P|+|5|2|0|3"});
    {
        QStringList input, expected;
        // Headings L1 to L9 fill the level slots 1 to 9, with RPNOs "01" to "09" ahead of "10".
        for (int k = 1; k <= 9; ++k) {
            input << QStringLiteral("0%1|%1|Y|+|L%1|").arg(k);
            expected << QStringLiteral("0%1|L%1|%1|Y|+||||").arg(k);
        }
        // ten and ten2 sit at level 10, so neither adds into any subtotal.
        input << "10|10|B|+|ten|4,1,0" << "11|10|B|+|ten2|6,2,0" << "12|8|B|+|eight|1,1,1";
        // The fall to 8 writes L9 with ten2's own amounts, 6 and 2, not 4 + 6. It also writes L8
        // with zeros, before eight itself is copied.
        expected << "10|ten|10|B|+|4|1|0|3" << "11|ten2|10|B|+|6|2|0|4" << "11|L9|9|P|+|6|2|0|4"
                 << "11|L8|8|P|+|0|0|0|0" << "12|eight|8|B|+|1|1|1|0";
        // The end closes L7 down to L1, each with eight's 1, 1, 1 and a change of 0.
        for (int k = 7; k >= 1; --k)
            expected << QStringLiteral("12|L%1|%1|P|+|1|1|1|0").arg(k);
        row("level 10: no slot, no sum; the fall from it takes the last line's amounts", Kind::Neraca, input,
            expected);
    }
    // No subtotal row is written for the fall from level 12, and TOTAL is copied as a plain T line
    // with no amounts.
    row("a closing from above level 10 writes nothing; the T line is copied", Kind::RugiLaba,
        {"10|12|B|+|deep|5,0,0", "20|1|T|+|TOTAL|"},
        {"10|deep|12|B|+|5|0|0|5", "20|TOTAL|1|T|+||||"});

    // The "T" line.
    row("profit and loss: T where the level falls gives one grand total; the next line closes its levels",
        Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|Y|+|B|", "30|3|B|+|x|10,4,1", "40|2|T|-|SUB TOTAL|", "50|1|Y|+|C|",
         "60|2|B|+|y|1,1,1"},
        {"10|A|1|Y|+||||", "20|B|2|Y|+||||", "30|x|3|B|+|10|4|1|6", "30|B|2|P|+|10|4|1|6",
         "40|SUB TOTAL|2|P|-|-10|-4|-1|0", "30|A|1|P|+|10|4|1|6", "50|C|1|Y|+||||",
         "60|y|2|B|+|1|1|1|0", "60|C|1|P|+|1|1|1|0"});
    // SAME and DEEPER are copied as they stand. SAME still takes the level-2 slot, so the end
    // writes a zero subtotal under its name before closing A with x's amounts.
    row("profit and loss: T at the same or a deeper level is copied", Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|B|+|x|3,2,1", "30|2|T|+|SAME|", "40|3|T|+|DEEPER|"},
        {"10|A|1|Y|+||||", "20|x|2|B|+|3|2|1|1", "30|SAME|2|T|+||||", "40|DEEPER|3|T|+||||",
         "40|SAME|2|P|+|0|0|0|0", "40|A|1|P|+|3|2|1|1"});
    // The end closes A first and then writes LABA from the raw sum 3, 2, 0, with the T line's "+"
    // sign.
    row("profit and loss: T as the last line ends it", Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|B|+|x|3,2,0", "30|1|T|+|LABA|"},
        {"10|A|1|Y|+||||", "20|x|2|B|+|3|2|0|1", "20|A|1|P|+|3|2|0|1", "30|LABA|1|P|+|3|2|0|0"});
    // The balance sheet never turns a T line into a total.
    row("balance sheet: T lines are copied without amounts", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|B|+|x|3,2,0", "30|1|T|+|JUMLAH|"},
        {"10|A|1|Y|+||||", "20|x|2|B|+|3|2|0|1", "20|A|1|P|+|3|2|0|1", "30|JUMLAH|1|T|+||||"});
    // A's third amount is NULL because x's is NULL. The grand total's third amount is 5, since it
    // skips the NULL instead of carrying it.
    row("profit and loss: a NULL third amount is passed over by the grand total", Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|B|+|x|3,2,", "30|2|B|+|y|1,1,5", "40|1|T|+|LABA|"},
        {"10|A|1|Y|+||||", "20|x|2|B|+|3|2||1", "30|y|2|B|+|1|1|5|0", "30|A|1|P|+|4|3||1",
         "40|LABA|1|P|+|4|3|5|0"});
}

void TestStatementBuilder::buildsTheStatement()
{
    QFETCH(Backend, backend);
    QFETCH(Kind, kind);
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    // Dropping the output table first makes the build create it for itself.
    t.db().dropTableIfExists(StatementBuilder::outputTable(kind));
    // A fresh state keeps level slots filled by another build out of this case; compare
    // levelSlotsOutliveABuild.
    StatementState fresh;
    QStringList rows;
    TARVIK_NO_DBERROR(rows = build(t.db(), kind, input, fresh));
    QCOMPARE(rows, expected);
}

void TestStatementBuilder::removalDeletesFromTheInputTable_data()
{
    addBackendColumn();
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("remaining");
    newBackendRows(QStringLiteral("balance sheet"), [](QTestData &r) {
        // The remaining input is the worked input less Tanah and AKTIVA TETAP, so removal deletes
        // those lines from tmpNERACA itself, not only from the output.
        r << Kind::Neraca << workedNeracaInput
          << QStringList{"10 AKTIVA", "20 AKTIVA LANCAR", "30 Kas", "40 Bank", "70 PASIVA", "80 MODAL", "90 Modal disetor"};
    });
    newBackendRows(QStringLiteral("profit and loss"), [](QTestData &r) {
        // Here only BIAYA PEGAWAI is deleted, and the zero line Pendapatan lain-lain stays.
        r << Kind::RugiLaba << workedRugiLabaInput
          << QStringList{"10 PENDAPATAN", "20 Pendapatan bunga", "30 Pendapatan lain-lain", "40 BIAYA",
                         "60 BIAYA UMUM", "70 Sewa", "80 LABA (RUGI) BERSIH"};
    });
}

void TestStatementBuilder::removalDeletesFromTheInputTable()
{
    QFETCH(Backend, backend);
    QFETCH(Kind, kind);
    QFETCH(QStringList, input);
    QFETCH(QStringList, remaining);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    StatementState state;
    TARVIK_NO_DBERROR(build(t.db(), kind, input, state));
    QCOMPARE(remainingLines(t.db(), StatementBuilder::inputTable(kind)), remaining);
}

// A layout that skips level 2 takes its subtotal's description from the last line read at
// level 2 anywhere before, here in the other statement's build.
void TestStatementBuilder::levelSlotsOutliveABuild()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    StatementState state;
    // This build leaves slot 2 holding LEVEL TWO with the sign "-". The balance-sheet build, which
    // skips level 2, then writes that description and sign, and "-" negates 5 and 2 to -5 and -2.
    TARVIK_NO_DBERROR(build(t.db(), Kind::RugiLaba, {"10|1|Y|+|R|", "20|2|B|-|LEVEL TWO|1,0,0"}, state));
    QStringList rows;
    TARVIK_NO_DBERROR(rows = build(t.db(), Kind::Neraca, {"10|1|Y|+|A|", "20|3|B|+|x|5,2,0"}, state));
    QCOMPARE(rows, (QStringList{"10|A|1|Y|+||||", "20|x|3|B|+|5|2|0|3", "20|LEVEL TWO|2|P|-|-5|-2|0|-3",
                                "20|A|1|P|+|5|2|0|3"}));
}

void TestStatementBuilder::secondBuildReplacesTheFirst()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    StatementState state;
    TARVIK_NO_DBERROR(build(t.db(), Kind::Neraca, workedNeracaInput, state));
    QStringList rows;
    // An identical result shows that the output table is emptied before the rows are written, not
    // appended to.
    TARVIK_NO_DBERROR(rows = build(t.db(), Kind::Neraca, workedNeracaInput, state));
    QCOMPARE(rows, workedNeracaOutput);
    // The first profit-and-loss build runs with slots already filled by the balance sheet, and the
    // second must match the worked output.
    TARVIK_NO_DBERROR(rows = build(t.db(), Kind::RugiLaba, workedRugiLabaInput, state));
    TARVIK_NO_DBERROR(rows = build(t.db(), Kind::RugiLaba, workedRugiLabaInput, state));
    QCOMPARE(rows, workedRugiLabaOutput);
}

// A TEMP_NERACA made by an earlier program has no column that keeps the order of its rows;
// it is a work table, so it is dropped and made again with one.
void TestStatementBuilder::outputTableWithoutOrderColumnIsReplaced()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    // This table has the eleven columns of the old layout. After the build it has twelve columns,
    // and the row 'old' is gone.
    db.execute(QStringLiteral("CREATE TABLE TEMP_NERACA(RPNO CHAR(5), TDESC VARCHAR(50), LEVEL TINYINT, "
                              "JUDUL CHAR(1),STARTACC VARCHAR(12), ENDACC VARCHAR(12), SIGN CHAR(1), "
                              "JUMLAH1 NUMERIC(18,2),JUMLAH2 NUMERIC(18,2), JUMLAH3 NUMERIC(18,2), MUTASI NUMERIC(18,2))"));
    db.execute(QStringLiteral("INSERT INTO TEMP_NERACA (RPNO, TDESC) VALUES ('99', 'old')"));
    StatementState state;
    QStringList rows;
    TARVIK_NO_DBERROR(rows = build(db, Kind::Neraca, workedNeracaInput, state));
    QCOMPARE(rows, workedNeracaOutput);
    QCOMPARE(db.columnNames(QStringLiteral("TEMP_NERACA")).size(), 12);
}

// A build that fails reports it and leaves the work tables as they were, so no stale or
// half-built statement is printed.
void TestStatementBuilder::failedBuildLeavesTheTables()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    StatementState state;
    TARVIK_NO_DBERROR(build(db, Kind::Neraca, workedNeracaInput, state));
    // The procedure body deletes a line and then runs a query on a table that does not exist, so
    // the build throws DbError after a change has been made.
    fillInput(db, QStringLiteral("tmpNERACA"), {"10|1|Y|+|NEW|", "20|2|B|+|x|0,0,0"});
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_NERACA"), {QStringLiteral("@BLN")},
                                        [](Database &d, const QVariantMap &) {
                                            d.execute(QStringLiteral("DELETE FROM tmpNERACA WHERE rpno = '10'"));
                                            d.execute(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
                                        });
    ProcedureCommand command(&db);
    bool failed = false;
    try {
        StatementBuilder(Kind::Neraca, db, command, state).build(3);
    } catch (const DbError &) {
        failed = true;
    }
    // keepInput is put back before any check, so a failed comparison cannot leave the failing body
    // registered for later tests.
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_NERACA"), {QStringLiteral("@BLN")}, keepInput);
    QVERIFY(failed);
    QCOMPARE(outputRows(db, QStringLiteral("TEMP_NERACA")), workedNeracaOutput);
    QCOMPARE(remainingLines(db, QStringLiteral("tmpNERACA")), (QStringList{"10 NEW", "20 x"}));
}

void TestStatementBuilder::runsTheProcedureForTheMonth()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    QVariantMap seen;
    // The capturing body records the parameters the builder set, without touching any table.
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_RUGILABA"), {QStringLiteral("@BLN")},
                                        [&seen](Database &, const QVariantMap &params) { seen = params; });
    ProcedureCommand command(&t.db());
    StatementState state;
    TARVIK_NO_DBERROR(StatementBuilder(Kind::RugiLaba, t.db(), command, state).build(7));
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_RUGILABA"), {QStringLiteral("@BLN")}, keepInput);
    // The month passed to build reaches @BLN, and the command is set up the way runReportProcedure
    // sets up the report commands.
    QCOMPARE(seen.value(QStringLiteral("@BLN")).toInt(), 7);
    QCOMPARE(command.commandText(), QStringLiteral("prDAFTAR_RUGILABA"));
    QCOMPARE(command.commandTimeout(), 300);
    QVERIFY(command.commandType() == ProcedureCommand::CommandType::StoredProcedure);
}

void TestStatementBuilder::amountBeyondTheColumnStops_data()
{
    addBackendColumn();
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("input");
    const auto row = [](const char *name, Kind kind, const QStringList &input) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) { r << kind << input; });
    };
    // The amounts columns are NUMERIC(18,2), which holds at most 16 digits before the point. Each
    // 6,000,000,000,000,000.00 fits, but their sum of 12,000,000,000,000,000.00 needs 17.
    row("a subtotal of two lines of 6,000,000,000,000,000.00", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|B|+|x|6000000000000000,0,0", "30|2|B|+|y|6000000000000000,0,0"});
    // Both amounts fit, but the change 9e15 - (-9e15) = 1.8e16 does not.
    row("the month's change of a line", Kind::Neraca,
        {"10|1|Y|+|A|", "20|2|B|+|x|9000000000000000,-9000000000000000,1"});
    // Each section's subtotal of 6e15 fits, but the grand total of 1.2e16 does not.
    row("the grand total of the profit and loss", Kind::RugiLaba,
        {"10|1|Y|+|A|", "20|2|B|+|x|6000000000000000,0,0", "30|1|Y|+|B|", "40|2|B|+|y|6000000000000000,0,0",
         "50|1|T|+|LABA|"});
}

// A subtotal or a change worked out beyond what its column holds stopped with each engine's
// own words, or not at all on the way to the database. It stops before it is written, with
// the words of the engine's exact sum, and the work tables keep the statement built before.
void TestStatementBuilder::amountBeyondTheColumnStops()
{
    QFETCH(Backend, backend);
    QFETCH(Kind, kind);
    QFETCH(QStringList, input);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    StatementState state;
    const QStringList worked = kind == Kind::Neraca ? workedNeracaInput : workedRugiLabaInput;
    QStringList before;
    // A successful build first fills the work tables, so the test can show that the failing build
    // leaves them unchanged.
    TARVIK_NO_DBERROR(before = build(db, kind, worked, state));
    try {
        build(db, kind, input, state);
        QFAIL("an amount beyond its column was written");
    } catch (const AmountOverflow &e) {
        // Every backend must report the same message text.
        QCOMPARE(e.message(), QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    }
    QCOMPARE(outputRows(db, StatementBuilder::outputTable(kind)), before);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestStatementBuilder)
#include "tst_statementbuilder.moc"
