/*
 * Lets a test read the last report preview as PDF text, close every open preview, and list the
 * steps the last print recorded on the report control.
 */
#include "support/previewtext.h"

#include <QApplication>
#include <QPointer>

#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrenderer.h"
#include "support/pdftext.h"

QString lastPreviewPdfText(const QString &path)
{
    ReportPreview *preview = reportControl().lastPreview();
    if (!preview || !ReportRenderer(preview->document()).writePdf(path))
        return QString();
    return pdfText(path);
}

void closeReportPreviews()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<ReportPreview *>(w))
            open << (w->isWindow() ? w : w->parentWidget());   // an MDI preview goes with its child window
    for (const QPointer<QWidget> &w : open)
        delete w.data();
}

QStringList reportStepTexts()
{
    QStringList out;
    // One text per recorded step, in the control's order.
    for (const ReportControl::Step &s : reportControl().steps())
        out << s.toString();
    return out;
}
