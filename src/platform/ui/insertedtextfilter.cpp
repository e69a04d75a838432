#include "platform/ui/insertedtextfilter.h"

#include <QLineEdit>
#include <QList>
#include <algorithm>

#include "platform/ui/messageseam.h"

namespace {

// The text a box validates: with a mask, its places as shown (blanks and separators
// included), which is what the validator is given; else its text.
QString validatedText(const QLineEdit &box)
{
    return box.inputMask().isEmpty() ? box.text() : box.displayText();
}

// Which places of an input mask ("xxxx.xxxx.xx;_") take a character; the others hold its
// separators.
QList<bool> maskPlaces(const QString &inputMask)
{
    const qsizetype split = inputMask.indexOf(QLatin1Char(';'));
    const QStringView mask = QStringView(inputMask).left(split < 0 ? inputMask.size() : split);
    QList<bool> places;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\')) {
            // The escaped character is a separator.
            ++i;
            places << false;
        } else if (!QStringView(u"<>!{}[]").contains(c)) {
            places << QStringView(u"AaNnXx90Dd#HhBb").contains(c);
        }
    }
    return places;
}

// The part of `after` in which it differs from `before`. Of equal characters at its ends
// the part takes the last ones.
TextPart differingPart(QStringView before, QStringView after)
{
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype from = 0;
    while (from < common && before.at(from) == after.at(from))
        ++from;
    qsizetype tail = 0;
    while (tail < common - from && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {from, after.size() - tail};
}

} // namespace

InsertedTextFilter *InsertedTextFilter::install(QLineEdit *box, KeyPressFilter::Filter filter,
                                                KeyPressFilter::Refusal refusal)
{
    auto *validator = new InsertedTextFilter(box, std::move(filter), refusal);
    box->setValidator(validator);
    return validator;
}

InsertedTextFilter::InsertedTextFilter(QLineEdit *box, KeyPressFilter::Filter filter, KeyPressFilter::Refusal refusal)
    : QValidator(box), m_box(box), m_inner(box->validator()), m_filter(std::move(filter)), m_refusal(refusal),
      m_shown(validatedText(*box))
{
    connect(box, &QLineEdit::textChanged, this, [this] { m_shown = validatedText(*m_box); });
    // An edit takes the selection out before the validator sees it: it is kept as it was.
    connect(box, &QLineEdit::selectionChanged, this, [this] {
        m_selectionStart = m_box->selectionStart();
        m_selectionEnd = m_selectionStart < 0 ? -1 : m_selectionStart + m_box->selectionLength();
    });
}

bool InsertedTextFilter::isUsersEdit() const
{
    // setText() clears the modified flag before its text is validated; an undo leaves a redo
    // behind, an edit never does (as TextBoxValidator reads them).
    return m_box->isModified() && !m_box->isRedoAvailable();
}

TextPart InsertedTextFilter::putIn(QStringView input, int pos) const
{
    // The box's own text (hasAcceptableInput() validates it, a selection and all).
    if (input == m_shown)
        return {};
    // Without a mask an edit takes the selection out and puts its text in before the cursor.
    if (m_box->inputMask().isEmpty() && pos >= 0 && pos <= input.size()) {
        const qsizetype selected = m_selectionStart < 0 ? 0 : m_selectionEnd - m_selectionStart;
        const qsizetype from = pos - (input.size() - m_shown.size() + selected);
        const qsizetype after = input.size() - pos;
        if (from >= 0 && from <= pos && after <= m_shown.size() && input.left(from) == QStringView(m_shown).left(from)
            && input.right(after) == QStringView(m_shown).right(after))
            return {from, pos};
    }
    return differingPart(m_shown, input);
}

QValidator::State InsertedTextFilter::validate(QString &input, int &pos) const
{
    if (!isUsersEdit())
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    Kept kept = filterPutIn(input, pos);
    State state = Invalid;
    if (kept != Kept::None) {
        state = m_inner ? m_inner->validate(input, pos) : Acceptable;
        // The box's own rules may have made a character of what was put in (a tab a blank).
        if (state != Invalid)
            kept = std::max(kept, filterPutIn(input, pos));
    }
    if (kept != Kept::All && m_refusal == KeyPressFilter::Refusal::Beep)
        ui::beep();
    // Nothing of it kept, the edit is refused whole: a selection it would replace stays, as
    // it does for a refused key.
    return kept == Kept::None ? Invalid : state;
}

void InsertedTextFilter::fixup(QString &input) const
{
    if (m_inner)
        m_inner->fixup(input);
}

InsertedTextFilter::Kept InsertedTextFilter::filterPutIn(QString &input, int &pos) const
{
    const TextPart part = putIn(input, pos);
    if (part.from >= part.to)
        return Kept::All;
    return m_box->inputMask().isEmpty() ? filterPlainText(input, part, pos) : filterMaskPlaces(input, part, pos);
}

char16_t InsertedTextFilter::filtered(QChar c) const
{
    // Control characters are not typed characters; the filters act on them as keys (Enter
    // moves on), which a pasted one is not.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return c.unicode();
    return char16_t(m_filter(c.unicode()));
}

InsertedTextFilter::Kept InsertedTextFilter::filterPlainText(QString &input, TextPart part, int &pos) const
{
    QString kept;
    qsizetype keptBeforeCursor = 0;
    for (qsizetype i = part.from; i < part.to; ++i) {
        const char16_t result = filtered(input.at(i));
        if (result == 0)
            continue;
        kept += QChar(result);
        if (i < pos)
            ++keptBeforeCursor;
    }
    if (kept.isEmpty())
        return Kept::None;
    const qsizetype left = (part.to - part.from) - kept.size();
    input.replace(part.from, part.to - part.from, kept);
    if (pos >= part.to)
        pos -= int(left);
    else if (pos > part.from)
        pos = int(part.from + keptBeforeCursor);
    return left > 0 ? Kept::Some : Kept::All;
}

InsertedTextFilter::Kept InsertedTextFilter::filterMaskPlaces(QString &input, TextPart part, int pos) const
{
    const QList<bool> places = maskPlaces(m_box->inputMask());
    // The mask puts what an edit puts in from the cursor on and leaves the cursor after it;
    // a place changed after the cursor was emptied (Backspace, a selection taken out).
    const qsizetype end = std::min({part.to, qsizetype(pos), places.size()});
    QString filteredText = input;
    for (qsizetype i = part.from; i < end; ++i) {
        if (!places.at(i))
            continue;
        const char16_t result = filtered(input.at(i));
        // The mask has placed what follows a refused character already: the edit is refused.
        if (result == 0)
            return Kept::None;
        filteredText[i] = QChar(result);
    }
    input = filteredText;
    return Kept::All;
}
