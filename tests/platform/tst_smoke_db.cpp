/*
 * Builds the demo database on each backend row and checks that the schema came up: the table
 * [03GT0] exists and GM0 holds more than ten rows.
 */
#include <QTest>

#include "support/testdatabase.h"

class TestSmokeDb : public QObject
{
    Q_OBJECT
private slots:
    void createsSchema_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("demo database"), [](QTestData &) {});
    }
    void createsSchema()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        QVERIFY(t.db().tableExists(QStringLiteral("[03GT0]")));
        QVERIFY(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM GM0")).toInt() > 10);
    }
};

QTEST_MAIN(TestSmokeDb)
#include "tst_smoke_db.moc"
