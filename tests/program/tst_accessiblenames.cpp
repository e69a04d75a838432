#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/lookup/formbrowse.h"
#include "app/lookup/formbrowsetrx.h"
#include "app/shell/screenregistry.h"
#include "app/startup/formlogin.h"
#include "app/startup/formmasuk.h"
#include "app/startup/formsetup.h"
#include "app/startup/formtahun.h"
#include "controls/sorvelbutton.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/screenparts.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/formdetailtransaksi.h"

// What a screen reader and GUI automation read of the program: every button, field and
// group box of every screen is named by what the user reads on it or beside it.

using namespace programdriver;

namespace {

constexpr int kYear = 2017;

// A screen as the test opens it: the widget to walk, and the window the test made for it
// (the main window's screens and the lookups are kept by the program).
struct OpenScreen
{
    QWidget *screen = nullptr;
    std::unique_ptr<QWidget> own;
};

ReportViewerOptions everyViewerPart()
{
    return {true, true, true, true, true};
}

// The screens the main window does not open: start-up, the lookups, the line dialog and
// the report preview.
const QHash<QString, std::function<OpenScreen()>> &otherScreens()
{
    static const QHash<QString, std::function<OpenScreen()>> screens = {
        {QStringLiteral("formMASUK"), [] { return OpenScreen{nullptr, std::make_unique<formMASUK>()}; }},
        {QStringLiteral("formSETUP"), [] { return OpenScreen{nullptr, std::make_unique<formSETUP>()}; }},
        {QStringLiteral("formLOGIN"), [] { return OpenScreen{nullptr, std::make_unique<formLOGIN>()}; }},
        {QStringLiteral("formTAHUN"), [] { return OpenScreen{nullptr, std::make_unique<formTAHUN>()}; }},
        {QStringLiteral("formBROWSE"), [] { return OpenScreen{&formBROWSE::instance(), nullptr}; }},
        {QStringLiteral("formBROWSETRX"), [] { return OpenScreen{&formBROWSETRX::instance(), nullptr}; }},
        {QStringLiteral("formDETAILTRANSAKSI"), [] { return OpenScreen{nullptr, std::make_unique<formDETAILTRANSAKSI>()}; }},
        {QStringLiteral("ReportPreview"), [] {
             const ReportLayout layout = ReportLayout::parse(
                 QStringLiteral("TARVIK-REPORT 1\ntable 0 | ERROR\ncolumn width=30 | Tanggal | {ERROR.trdate}\n"),
                 QStringLiteral("TEST.RPT"));
             auto document = std::make_shared<const ReportDocument>(layout, [](const ReportLineSink &) {},
                                                                    QDate(kYear, 12, 31));
             return OpenScreen{nullptr, std::make_unique<ReportPreview>(document, everyViewerPart())};
         }},
    };
    return screens;
}

// Opens the screen: a registered one from the main window (a cash/bank voucher as the
// receipts), any other on its own.
OpenScreen open(mdiTARVIK &window, const QString &form)
{
    if (!otherScreens().contains(form)) {
        QMdiSubWindow *child =
            window.showScreen(form, [](QWidget *screen) { screen->setProperty("sKODE", QStringLiteral("D")); });
        return OpenScreen{child ? child->widget() : nullptr, nullptr};
    }
    OpenScreen opened = otherScreens().value(form)();
    if (opened.own)
        opened.screen = opened.own.get();
    opened.screen->show();
    return opened;
}

bool isButton(QAccessible::Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::CheckBox || role == QAccessible::RadioButton
        || role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown;
}

bool isField(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::SpinBox || role == QAccessible::ComboBox;
}

QLabel *labelOf(const QWidget &screen, const QWidget *field)
{
    for (QLabel *label : screen.findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

// Whether the screen reader learns that the label names the node.
bool isLabelledBy(QAccessibleInterface &node, const QLabel &label)
{
    const auto relations = node.relations(QAccessible::Label);
    return std::any_of(relations.cbegin(), relations.cend(),
                       [&label](const auto &relation) { return relation.first->object() == &label; });
}

// Walks the accessibility tree under the screen and notes every control a screen reader
// cannot tell apart: a button without a word in its name, a field not named by its label
// (or, without a label, by a name of its own), a group box not named by its own title, two
// buttons or two fields of one name.
class NameWalk
{
public:
    explicit NameWalk(const QWidget &screen) : m_screen(screen) {}

    QStringList faults(QAccessibleInterface *root)
    {
        visit(root);
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
            if (it.value() > 1)
                m_faults << QStringLiteral("%1 buttons read \"%2\"").arg(it.value()).arg(it.key());
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            if (it.value() > 1)
                m_faults << QStringLiteral("%1 fields read \"%2\"").arg(it.value()).arg(it.key());
        return m_faults;
    }

private:
    // Every control, also those a screen shows later (a voucher's line frame), but for Qt's
    // own parts and the holders of values the user never sees (hidden and disabled).
    void visit(QAccessibleInterface *node)
    {
        if (!node)
            return;
        if (auto *widget = qobject_cast<QWidget *>(node->object())) {
            if (widget->objectName().startsWith(QLatin1String("qt_")) || (widget->isHidden() && !widget->isEnabled()))
                return;
            check(*node, *widget);
        }
        for (int i = 0; i < node->childCount(); ++i)
            visit(node->child(i));
    }

    void check(QAccessibleInterface &node, const QWidget &widget)
    {
        const QString name = node.text(QAccessible::Name);
        const QString what = QStringLiteral("%1 %2 reads \"%3\"")
                                 .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), name);
        static const QRegularExpression word(QStringLiteral("\\p{L}"));
        if (isButton(node.role())) {
            if (!name.contains(word))
                m_faults << what + QStringLiteral(": a button without a name");
            ++m_buttons[name];
        } else if (auto *list = qobject_cast<const QComboBox *>(widget.parentWidget()); list && isField(node.role())) {
            if (name != list->accessibleName())
                m_faults << what + QStringLiteral(": not its list's name \"%1\"").arg(list->accessibleName());
        } else if (isField(node.role())) {
            // A list reads out its value as its name here; its own name is what other
            // platforms read, its label reaches the screen reader as the list's label.
            const QString fieldName = node.role() == QAccessible::ComboBox ? widget.accessibleName() : name;
            if (const QLabel *label = labelOf(m_screen, &widget)) {
                // A label shared by several fields ("Sampai") may be read after what its row is about.
                const QString labelText = screenparts::readOutLabel(label->text());
                if (fieldName != labelText && !fieldName.endsWith(QLatin1Char(' ') + labelText))
                    m_faults << what + QStringLiteral(": not its label \"%1\"").arg(label->text());
                if (!isLabelledBy(node, *label))
                    m_faults << what + QStringLiteral(": not labelled by \"%1\"").arg(label->text());
            } else if (widget.accessibleName().isEmpty() || !fieldName.contains(word)) {
                m_faults << what + QStringLiteral(": a field without a label");
            }
            ++m_fields[fieldName];
        } else if (auto *box = qobject_cast<const QGroupBox *>(&widget)) {
            if (box->title().trimmed().isEmpty() ? !name.contains(word) : name.trimmed() != screenparts::readOutLabel(box->title()))
                m_faults << what + QStringLiteral(": not its title \"%1\"").arg(box->title());
        }
    }

    const QWidget &m_screen;
    QStringList m_faults;
    QHash<QString, int> m_buttons;
    QHash<QString, int> m_fields;
};

// The access keys (Alt and a marked letter) of the shown controls: the captions of the
// buttons and group boxes and the labels of fields.
QList<QPair<QKeySequence, QString>> accessKeys(const QWidget &screen)
{
    QList<QPair<QKeySequence, QString>> keys;
    const auto add = [&keys](const QString &caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            keys << qMakePair(key, caption);
    };
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&screen))
            continue;
        if (auto *sorvel = qobject_cast<SorvelButton *>(w))
            add(sorvel->caption());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(label->text());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(box->title());
    }
    return keys;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT
    std::unique_ptr<programdriver::ProgramHome> m_home;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<programdriver::ProgramHome>();
    }
    void cleanupTestCase() { m_home.reset(); }

    void everyControlIsNamed_data() { screenRows(); }
    void everyControlIsNamed();
    void accessKeysDifferOnAScreen_data() { screenRows(); }
    void accessKeysDifferOnAScreen();

private:
    void screenRows();
    // Starts the program on the demo books, opens the row's screen and hands it to `look`.
    void onScreen(const std::function<void(QWidget &)> &look);
};

void TestAccessibleNames::screenRows()
{
    addBackendColumn();
    QTest::addColumn<QString>("form");
    QStringList forms = programScreens().formNames();
    forms << QStringList(otherScreens().keyBegin(), otherScreens().keyEnd());
    QVERIFY(forms.size() > 30);
    for (const QString &form : std::as_const(forms))
        newBackendRows(form, [&form](QTestData &row) { row << form; });
}

void TestAccessibleNames::onScreen(const std::function<void(QWidget &)> &look)
{
    QFETCH(Backend, backend);
    QFETCH(QString, form);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_names"), kYear);
    prepareBranch(t.settings());
    ScriptedSeam seam;
    QPointer<mdiTARVIK> w = startProgram(seam, 12, kYear);
    QVERIFY2(w, qPrintable(seam.texts().join(QLatin1Char('|'))));
    seam.clear();
    const OpenScreen opened = open(*w, form);
    if (opened.screen) {
        settle();
        look(*opened.screen);
        // The lookups are kept for the whole run.
        opened.screen->hide();
    }
    const QStringList messages = seam.texts();
    endProgram(w);
    QVERIFY2(opened.screen, qPrintable(form));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
}

// The six range fields of the daily listing and every field of the cash/bank voucher had no
// name, others read as the group box around them (" Data "), a group box inside another as
// the outer one's title, picture-only buttons as nothing, the preview's arrows as "|<" and
// the three Ya/Tidak pairs of the cash/bank types alike.
void TestAccessibleNames::everyControlIsNamed()
{
    onScreen([](QWidget &screen) {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&screen);
        QVERIFY(root);
        const QStringList faults = NameWalk(screen).faults(root);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    });
}

// Alt and a letter reaches one control of the screen: no two captions mark the same letter.
void TestAccessibleNames::accessKeysDifferOnAScreen()
{
    onScreen([](QWidget &screen) {
        QHash<QKeySequence, QString> seen;
        QStringList clashes;
        for (const auto &[key, caption] : accessKeys(screen)) {
            if (seen.contains(key))
                clashes << QStringLiteral("%1: \"%2\" and \"%3\"").arg(key.toString(), seen.value(key), caption);
            seen.insert(key, caption);
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    });
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
