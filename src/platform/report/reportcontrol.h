#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/reportdocument.h"
#include "platform/report/reportpreview.h"

class Database;
class QMainWindow;

// The report control: one object holding the settings of the next print, set one at a
// time and then run. Every setting made is recorded in order, so the sequence of a print
// can be checked. A setting that cannot be taken throws ReportError at once; the settings
// made before it stay until the next reset.
class ReportControl
{
public:
    struct Step
    {
        QString name;      // "Reset", "DataFiles[0]", "ReplaceSelectionFormula", ...
        QString value;
        QString toString() const { return value.isEmpty() ? name : name + QStringLiteral(" = ") + value; }
        bool operator==(const Step &) const = default;
    };
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    enum Destination { ToWindow = 0 };
    enum Action { RunReport = 1 };

    // The connection the data files are read through.
    explicit ReportControl(std::function<Database *()> connection);

    void reset();
    void setViewerOption(int option, bool on);        // options 1 .. 4
    void setParentWindow(QMainWindow *window);
    void setWindowState(int state);
    void setDestination(int destination);
    void setExtraViewerOption(bool on);
    void setConnect(const QString &connect);
    void setDataFile(int index, const QString &source);
    void setReportFileName(const QString &path);
    void setWindowTitle(const QString &title);
    void setFormula(int index, const QString &assignment);
    void setGroupCondition(int index, const QString &condition);
    void setSortField(int index, const QString &field);
    void replaceSelectionFormula(const QString &formula);
    // RunReport reads the layout and the data and opens the preview.
    void setAction(int action);

    // The settings made since the last reset, in order.
    const QList<Step> &steps() const { return m_steps; }
    QString connectString() const { return m_connect; }
    // The preview of the last run, while it is open.
    ReportPreview *lastPreview() const { return m_preview; }

    // Builds the document of the current settings without showing it.
    std::shared_ptr<const ReportDocument> buildDocument() const;

private:
    void record(const QString &name, const QString &value = QString());
    ReportLayout effectiveLayout() const;
    Database &openConnection(const ReportLayout &layout) const;
    void openPreview(std::shared_ptr<const ReportDocument> document);

    std::function<Database *()> m_connection;
    QList<Step> m_steps;
    bool m_viewerOptions[4] = {false, false, false, false};
    bool m_extraViewerOption = false;
    QPointer<QMainWindow> m_parent;
    int m_windowState = Normal;
    QString m_connect;
    QMap<int, QString> m_dataFiles;
    QString m_reportFile;
    QString m_title;
    QMap<int, FormulaAssignment> m_formulas;
    QMap<int, GroupCondition> m_groups;
    QMap<int, SortField> m_sortFields;
    QString m_selection;
    QPointer<ReportPreview> m_preview;
};
