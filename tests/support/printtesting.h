#pragma once

#include <QString>

// What the last print showed: the preview's window title, whether it is a window of its own,
// and its pages written to a PDF file and read back as text (pdfText). The preview is closed
// afterwards. Empty text when there is no preview or the PDF cannot be written.
struct PrintedReport
{
    QString windowTitle;
    bool ownWindow = false;
    QString text;
};
PrintedReport takeLastPreview(const QString &pdfPath);
