#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/screenparts.h"

// The kit's label and group box as a screen reader and the keyboard meet them.
class TestFieldLabels : public QObject
{
    Q_OBJECT

private slots:
    void fieldIsReadAsItsLabel_data();
    void fieldIsReadAsItsLabel();
    void labelAccessKeyReachesField();
    void boxInsideABoxReadsItsOwnTitle_data();
    void boxInsideABoxReadsItsOwnTitle();
};

void TestFieldLabels::fieldIsReadAsItsLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("typedList");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain label") << "Kode Perkiraan" << false << "Kode Perkiraan";
    QTest::newRow("closing colon") << "SQL Server :" << false << "SQL Server";
    QTest::newRow("blank at the end") << "Judul " << false << "Judul";
    QTest::newRow("access key") << "&Kode" << false << "Kode";
    QTest::newRow("ampersand shown") << "Judul && Catatan" << false << "Judul & Catatan";
    QTest::newRow("list the user types into") << "Kode Laporan" << true << "Kode Laporan";
}

// Fields were read as nothing, or as the title of the group box around them (" Data "): Qt
// reads a field by its label only where the label is its buddy, and then with the colon.
void TestFieldLabels::fieldIsReadAsItsLabel()
{
    QFETCH(QString, label);
    QFETCH(bool, typedList);
    QFETCH(QString, read);
    QGroupBox frame(QStringLiteral(" Data "));
    QWidget *field = new QLineEdit(&frame);
    if (typedList) {
        auto *list = new QComboBox(&frame);
        list->setEditable(true);
        field = list;
    }
    QLabel *shown = screenparts::fieldLabel(label, field, &frame);
    QCOMPARE(shown->text(), label);
    QCOMPARE(shown->buddy(), field);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QVERIFY(node);
    // A list reads out its value as its name; what it is called is its accessible name.
    QCOMPARE(typedList ? field->accessibleName() : node->text(QAccessible::Name), read);
    const auto labels = node->relations(QAccessible::Label);
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                        [shown](const auto &relation) { return relation.first->object() == shown; }));
    if (typedList)
        QCOMPARE(QAccessible::queryAccessibleInterface(static_cast<QComboBox *>(field)->lineEdit())
                     ->text(QAccessible::Name),
                 read);
}

// Alt and the label's marked letter puts the focus into the label's field.
void TestFieldLabels::labelAccessKeyReachesField()
{
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *first = new QLineEdit(&screen);
    auto *second = new QLineEdit(&screen);
    layout->addWidget(screenparts::fieldLabel(QStringLiteral("&Nama"), first, &screen));
    layout->addWidget(first);
    layout->addWidget(screenparts::fieldLabel(QStringLiteral("&Kode"), second, &screen));
    layout->addWidget(second);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    first->setFocus();
    QTest::keyClick(&screen, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), second);
}

void TestFieldLabels::boxInsideABoxReadsItsOwnTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("read");
    QTest::newRow("blanks around") << " Posting " << "Posting";
    QTest::newRow("slash") << " In/Out Flow " << "In/Out Flow";
    QTest::newRow("access key") << "&Giro" << "Giro";
}

// A group box inside another read as the outer box's title (" Posting " read " Data ").
void TestFieldLabels::boxInsideABoxReadsItsOwnTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, read);
    QGroupBox outer(QStringLiteral(" Data "));
    QGroupBox *inner = screenparts::groupBox(title, &outer);
    QCOMPARE(inner->title(), title);
    QCOMPARE(QAccessible::queryAccessibleInterface(inner)->text(QAccessible::Name), read);
}

QTEST_MAIN(TestFieldLabels)
#include "tst_fieldlabels.moc"
