#pragma once

#include <QString>
#include <stdexcept>

// A formula that cannot be read or evaluated: what is wrong and where (0-based character
// position in the formula text, -1 when the fault is not at one place).
class FormulaError : public std::runtime_error
{
public:
    explicit FormulaError(const QString &message, int position = -1)
        : std::runtime_error(message.toStdString()), m_message(message), m_position(position)
    {
    }
    QString message() const { return m_message; }
    int position() const { return m_position; }

private:
    QString m_message;
    int m_position;
};
