#pragma once

#include <QWidget>
#include <memory>

#include "platform/report/reportdocument.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;

// What the preview offers besides the page itself; a print switches each on.
struct ReportViewerOptions
{
    bool navigation = false;   // first, previous, next and last page
    bool zoom = false;         // the zoom list
    bool print = false;        // print through the print dialog
    bool exportPdf = false;    // save as a PDF file
    bool groupTree = false;    // list of the first-level groups, to jump to their page
};

// The preview window of one report: pages shown one at a time at a chosen zoom.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    ReportPreview(std::shared_ptr<const ReportDocument> document, const ReportViewerOptions &options,
                  QWidget *parent = nullptr);

    const ReportDocument &document() const { return *m_document; }
    const ReportViewerOptions &options() const { return m_options; }
    int currentPage() const { return m_page; }   // 0-based
    int zoom() const { return m_zoom; }          // percent
    QString pageLabelText() const;

    void showPage(int page);
    void setZoom(int percent);
    // Asks for a printer through the print dialog and prints the chosen pages.
    void printReport();
    // Asks for a file name and writes the report there as PDF.
    void saveAsPdf();

private:
    void buildToolBar(class QToolBar *bar);
    void addKeys();
    // The window the user sees: the main window's inner window holding the preview, or the
    // preview itself.
    QWidget *frame();
    void refresh();

    std::shared_ptr<const ReportDocument> m_document;
    ReportViewerOptions m_options;
    int m_page = 0;
    int m_zoom = 100;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QListWidget *m_groups = nullptr;
};
