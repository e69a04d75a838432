/*
 * Supports data-driven tests of a maintenance screen that meets rows another connection changed or
 * deleted. It gives the screen's expected texts, the test table's columns, clicking a row around
 * the other connection's statement, and pressing Ubah or Hapus before checking what the seam
 * recorded.
 */
#include "support/meanwhiletesting.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/stripedgrid.h"

#include "support/gridtesting.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"

QString changedMeanwhileText(const QString &code)
{
    // The \r\n splits the message over two lines, and the row's code is quoted inside it.
    return QStringLiteral("Data '%1' sudah diubah oleh user lain.\r\n"
                          "Tidak ada yang disimpan, periksa data yang tampil dan ulangi ....!")
        .arg(code);
}

QString deletedMeanwhileText(const QString &code)
{
    return QStringLiteral("Data '%1' sudah dihapus oleh user lain ....!").arg(code);
}

void addMeanwhileColumns()
{
    // The backend column comes first, so each test row gives the backend before these five values.
    addBackendColumn();
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("clickAgain");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
}

void clickThenTheirs(const TestDatabase &t, StripedGrid *grid, const QString &code, const QString &theirs,
                     bool clickAgain, QLineEdit *box, const QString &shown, int column)
{
    clickGridRow(grid, int(gridColumn(grid, 0).indexOf(code)));
    // The statement runs on a separate connection, with the row's code as its only parameter,
    // after the screen has read the row.
    t.openAnother()->execute(theirs, {code});
    if (!clickAgain)
        return;
    const int row = int(gridColumn(grid, 0).indexOf(code));
    clickGridRow(grid, row);
    QCOMPARE(box->text(), shown);
    QCOMPARE(grid->text(row, column), shown);
}

void pressAndCompareTold(ScriptedSeam &seam, const QString &button, QAbstractButton *ubah, QAbstractButton *hapus,
                         const QString &message, const QString &title)
{
    const bool deleting = button == QLatin1String("hapus");
    // The Yes answer is queued before the click, so it answers the confirmation question that
    // Hapus asks.
    if (deleting)
        seam.answer(ui::Answer::Yes);
    clickButton(deleting ? hapus : ubah);
    // On delete, the first recorded message is that question, so it is dropped before comparing.
    if (deleting && !seam.messages.isEmpty())
        seam.messages.removeFirst();
    // An empty expected message means the screen must have said nothing at all.
    QCOMPARE(seam.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    for (const ui::Message &m : seam.messages)
        QCOMPARE(m.title, title);
}
