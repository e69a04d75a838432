#pragma once

#include <QString>
#include <stdexcept>

#include "platform/report/formulaerror.h"

// A failure of the report engine at some step of a print: its number and description, as
// the report screens show them ("20504 - Unable to open ...").
class ReportError : public std::runtime_error
{
public:
    ReportError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }

    // The numbers the engine reports; ReportGL/README.md lists them with their meaning.
    enum : int {
        CannotOpenLayout = 20504,
        InvalidLayout = 20505,
        UnknownFormulaName = 20510,
        ErrorInFormula = 20515,
        InvalidTableNumber = 20520,
        InvalidGroupNumber = 20521,
        InvalidSetting = 20525,
        DatabaseError = 20534,
        NoConnection = 20599,
    };

private:
    int m_number;
    QString m_description;
};

// A formula of a print that cannot be read or evaluated: "Error in formula <where>: ...",
// with the character it failed at when the formula's text is given.
inline ReportError formulaReportError(const QString &where, const FormulaError &e, const QString &text = QString())
{
    QString description = QStringLiteral("Error in formula %1: %2").arg(where, e.message());
    if (!text.isEmpty() && e.position() >= 0)
        description += QStringLiteral(" (at character %1 of '%2')").arg(e.position() + 1).arg(text);
    return ReportError(ReportError::ErrorInFormula, description);
}
