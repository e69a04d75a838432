#pragma once

#include <QString>
#include <stdexcept>

#include "app/reportrequest.h"

class QMainWindow;

// A failure of the report engine at some step of showReport: its number and description.
class ReportError : public std::runtime_error
{
public:
    ReportError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// The main window the previews of insideMainWindow requests go into.
void setReportMainWindow(QMainWindow *window);
QMainWindow *reportMainWindow();

// Shows one report in a maximised preview; throws ReportError when a step fails.
void showReport(const ReportRequest &request);
