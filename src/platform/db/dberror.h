#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation, carrying the driver's description of the failure.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &description, const QString &statement = QString(),
                     int number = -2147217900)
        : std::runtime_error(description.toStdString()), m_description(description),
          m_statement(statement), m_number(number)
    {
    }

    // The driver's text, as a message box shows it.
    QString description() const { return m_description; }
    // The statement that failed (for diagnostics, never shown with values in it).
    QString statement() const { return m_statement; }
    // The error number a report screen shows before " - ".
    int number() const { return m_number; }

private:
    QString m_description;
    QString m_statement;
    int m_number;
};
