#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a key filter on every character typed into a field, as a key-press handler that
// assigns the filter's result to the event's key code would: the field receives the
// character the filter returns, nothing when it returns 0. Only keys that produce a
// character are filtered (letters, digits, Backspace, Enter, Escape, control
// combinations); Tab, Delete, arrows and function keys pass unfiltered. A typed character
// that the filter drops (a letter in a numeric field, "-" in an unsigned amount) is refused
// with a beep (ui::beep), unless the field is installed Silent; a control key it drops
// (Enter moving on, Escape) is not a refusal and makes no sound. In a one-line box (or an
// editable list's) what is pasted, dropped or put in by an input method passes the same
// filter, character by character, as if typed (InsertedTextFilter).
//
//     KeyPressFilter::install(txtFASILITAS, [](int code) { return keyNumeric(code); });
class KeyPressFilter : public QObject
{
public:
    using Filter = std::function<int(int keyCode)>;
    enum class Refusal { Beep, Silent };

    // Installs the filter on the field; it lives as long as the field.
    static KeyPressFilter *install(QWidget *field, Filter filter, Refusal refusal = Refusal::Beep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyPressFilter(QWidget *field, Filter filter, Refusal refusal);

    Filter m_filter;
    Refusal m_refusal;
    bool m_delivering = false;
};
