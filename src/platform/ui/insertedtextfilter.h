#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

#include "platform/ui/keypressfilter.h"

class QLineEdit;

// A part of a text, [from, to).
struct TextPart
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// Runs a box's key filter (KeyPressFilter::Filter) over every character the user puts into
// it, however it comes: a paste (Ctrl+V, Shift+Insert, the context menu, the middle button),
// a drop or an input method's text, as well as a typed key. Each character is taken as its
// key would be: changed (upper-cased), kept, or left out; what is left out is heard once per
// edit (ui::beep) unless the filter is Silent, and an edit of nothing but refused characters
// changes nothing (a selection it would have replaced stays, as for a refused key). Control
// characters are left to the box's own rules (TextBoxValidator makes a tab a blank, which is
// then filtered as a typed blank would be).
//
// In a box with an input mask only the characters the edit put into the mask's places are
// filtered, and an edit holding one the filter refuses is refused whole, with a beep: the
// mask has placed what follows it already, and cut at its end what no longer fits (a box
// that must take such a text as typed types it in key by key, as AccountBox does).
//
// It wraps the validator the box has (its typing limit, an amount's pattern), which sees the
// filtered text. A text the program puts in (setText), or the user's undo back to one,
// passes unfiltered. KeyPressFilter::install installs it with the key filter.
class InsertedTextFilter : public QValidator
{
public:
    // Installs the filter over the box's validator; it lives as long as the box.
    static InsertedTextFilter *install(QLineEdit *box, KeyPressFilter::Filter filter,
                                       KeyPressFilter::Refusal refusal = KeyPressFilter::Refusal::Beep);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Whether the text being validated is the user's edit, not a text the program put in
    // (setText, which clears the box's modified flag) or an undo back to one.
    bool isUsersEdit() const;
    // The text as the box showed it before the edit being validated.
    const QString &shown() const { return m_shown; }
    // The part of `input`, the text being validated with the cursor at `pos`, that the edit
    // put in place of the text shown (empty when it only took characters out).
    TextPart putIn(QStringView input, int pos) const;

private:
    // What the filter kept of what an edit put in (in the order of more left out).
    enum class Kept { All, Some, None };

    InsertedTextFilter(QLineEdit *box, KeyPressFilter::Filter filter, KeyPressFilter::Refusal refusal);
    // Filters what the edit put into `input`; `input` is left as it is when nothing is kept.
    Kept filterPutIn(QString &input, int &pos) const;
    Kept filterPlainText(QString &input, TextPart part, int &pos) const;
    Kept filterMaskPlaces(QString &input, TextPart part, int pos) const;
    // The filter's result for one character put in; 0 when it is left out.
    char16_t filtered(QChar c) const;

    QLineEdit *m_box;
    QPointer<const QValidator> m_inner;
    KeyPressFilter::Filter m_filter;
    KeyPressFilter::Refusal m_refusal;
    // The text as the box last showed it: its text, or through a mask the mask's places.
    QString m_shown;
    // The selection it last showed, [start, end); none when start is -1.
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
};
