/*
 * Captures the last report preview's title, whether it is its own window, and its text read back
 * from a written PDF, then deletes the preview.
 */
#include "support/printtesting.h"

#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrenderer.h"
#include "support/pdftext.h"

PrintedReport takeLastPreview(const QString &pdfPath)
{
    PrintedReport printed;
    ReportPreview *preview = reportControl().lastPreview();
    // Without a preview, the result keeps its defaults: empty title and text, and ownWindow false.
    if (!preview)
        return printed;
    printed.windowTitle = preview->windowTitle();
    printed.ownWindow = preview->isWindow();
    if (ReportRenderer(preview->document()).writePdf(pdfPath))
        printed.text = pdfText(pdfPath);
    // The preview is deleted whether or not the PDF could be written.
    delete preview;
    return printed;
}
