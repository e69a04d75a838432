#pragma once

#include <QString>
#include <QStringList>

// What a printing screen hands to showReport.
struct ReportRequest
{
    QString reportFile;          // below ReportGL, may hold a subfolder ("KB/TBL_JENISKB.RPT")
    QString windowTitle;
    QStringList dataFiles;       // table or view of layout table 0, 1, ...
    QStringList formulas;        // "Company = '...'", "Cabang = '...'", further by index
    QString groupCondition;      // "GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A", may be empty
    QStringList sortFields;      // "+{VIEW_GLALL.REFNO}", may be empty
    QString selectionFormula;    // replaces the layout's own when not empty
    bool insideMainWindow = false;
    bool extraViewerOption = false;
};
