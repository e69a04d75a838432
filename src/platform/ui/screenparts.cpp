/*
 * Supplies the shared pieces screens are built from: button styles, title fonts, banners and grey
 * bands, the two standard screen layouts, labelled fields, text and date boxes, and key filters
 * for KeyPressFilter. Banners hand the title label to ui::lookupBanner; fieldLabel and groupBox
 * derive accessible names through readOutLabel; textBox attaches TextBoxValidator with the given
 * length.
 */
#include "platform/ui/screenparts.h"

#include <QColor>
#include <QDateEdit>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/texthelpers.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/textboxvalidator.h"

namespace screenparts {

QString caption()
{
    return QStringLiteral("::: Kalmera Vuradod");
}

ButtonStyle ButtonStyle::widened(int newWidth) const
{
    // Returns a copy, so the named style the caller started from stays as it was.
    ButtonStyle style = *this;
    style.width = newWidth;
    return style;
}

ButtonStyle cashBankButton()
{
    return {90, 30, ButtonStyle::FitCaption, true, {}, 0};
}

ButtonStyle masterButton()
{
    return {84, 30, ButtonStyle::FitCaption, true, {}, 0};
}

ButtonStyle monthEndButton()
{
    return {90, 30, ButtonStyle::Fixed, false, {}, 0};
}

ButtonStyle journalButton()
{
    return {80, 28, ButtonStyle::Fixed, true, {}, 0};
}

ButtonStyle reportPrintButton()
{
    // The only style here with a font name and size filled in; its width is 0.
    return {0, 28, ButtonStyle::MinimumHeight, true, QStringLiteral("MS Sans Serif"), 8.25};
}

QFont titleFont(qreal points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QWidget *banner(QLabel *title, qreal points, QWidget *parent)
{
    return ui::lookupBanner(title, titleFont(points), parent);
}

QWidget *whiteTitleBanner(QLabel *title, qreal points, QWidget *parent)
{
    // Only the label is restyled; the band's gradient comes from lookupBanner.
    title->setStyleSheet(QStringLiteral("color: white;"));
    return banner(title, points, parent);
}

QWidget *banner(const QString &text, qreal points, QWidget *parent)
{
    // The label is made under parent and then moved into the band by lookupBanner.
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("title"));
    return whiteTitleBanner(title, points, parent);
}

QLabel *greyBand(const QString &text, QWidget *parent)
{
    auto *band = new QLabel(text, parent);
    band->setObjectName(QStringLiteral("title"));
    // Set once from text; a later setText does not change it, unlike the banner's title, which
    // BandTitle follows.
    band->setAccessibleName(text);
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->setFont(titleFont(14.25));
    band->setStyleSheet(QStringLiteral("background: #808080; color: white; padding: 6px 14px;"));
    return band;
}

void layOutMonthEnd(QWidget &screen, const QString &title, QWidget *content, QWidget *button)
{
    auto *layout = new QVBoxLayout(&screen);
    // Bottom margin only, so the grey band runs to the screen's top and sides.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(greyBand(title, &screen));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->setSpacing(10);
    body->addWidget(content);
    body->addWidget(button, 0, Qt::AlignHCenter);
    layout->addLayout(body);
    // SetFixedSize makes the screen take exactly its contents' size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void layOutListing(QWidget *screen, QWidget *banner, QLayout *choices, QWidget *printButton)
{
    choices->setContentsMargins(10, 6, 10, 0);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 4, 10, 0);
    bottom->addWidget(printButton);
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    layout->addLayout(choices);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel *titleLabel(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("title"));
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(titleFont(14.25));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

QLabel *progressLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    label->setFont(font);
    return label;
}

QString readOutLabel(const QString &text)
{
    // Example: if readOutCaption gives " Code : ", trimming, chopping the colon and trimming again
    // yield "Code".
    QString read = readOutCaption(text).trimmed();
    if (read.endsWith(QLatin1Char(':')))
        read.chop(1);
    return read.trimmed();
}

QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    // The field, not the label, carries the name, so a screen reader announces the field by its
    // caption.
    field->setAccessibleName(readOutLabel(text));
    // A list the user types into reads its typing part by the same name.
    if (auto *list = qobject_cast<QComboBox *>(field); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(field->accessibleName());
    return label;
}

QGroupBox *groupBox(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setAccessibleName(readOutLabel(title));
    return box;
}

QLineEdit *textBox(const QString &name, int length, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    TextBoxValidator::install(box, length);
    return box;
}

void makeDisplayOnly(QLineEdit *box)
{
    // Disabled rather than read-only, so the box takes no focus or input; the style sheet keeps
    // its text black on its own background in place of the disabled look.
    box->setEnabled(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #ccffcc; color: black; }"));
}

QDateEdit *shownDateBox(const QString &objectName, const QDate &date, QWidget *parent)
{
    auto *box = new QDateEdit(date, parent);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setFocusPolicy(Qt::NoFocus);
    // The date edit's inner child widgets have their own focus policies, so each is set as well,
    // keeping Tab from stopping inside the box.
    for (QWidget *part : box->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    return box;
}

bool isDigit(int code)
{
    return code >= '0' && code <= '9';
}

int upperCased(int code)
{
    return QChar(char16_t(code)).toUpper().unicode();
}

int digitsOnly(int code, void (*onEnter)())
{
    // Digits and Backspace pass; anything else, Enter included, is dropped by returning 0.
    if (isDigit(code) || code == backspaceKey)
        return code;
    // onEnter is called with no null check, so callers must pass a function.
    if (code == enterKey)
        onEnter();
    return 0;
}

int lettersOnly(int code, QStringView letters, void (*onEnter)())
{
    // Checked first, so Enter is consumed here whatever the control-code rule below would do.
    if (code == enterKey) {
        onEnter();
        return 0;
    }
    // Other control codes pass unchanged, leaving Backspace and the like to work.
    if (code < ' ')
        return code;
    const int upper = upperCased(code);
    // Letters are compared upper-cased: with letters "ABC", 'b' gives 'B' and 'x' gives 0.
    return letters.contains(QChar(char16_t(upper))) ? upper : 0;
}

} // namespace screenparts
