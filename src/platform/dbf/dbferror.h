#pragma once

#include <QString>
#include <stdexcept>

// A DBF table that cannot be read: missing, not a table, or damaged. The description says
// what is wrong in a sentence; the file it concerns is named by the caller.
class DbfError : public std::runtime_error
{
public:
    explicit DbfError(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }

    QString description() const { return m_description; }

private:
    QString m_description;
};
