/*
 * Builds the preview widget for one report. It holds a toolbar of page, zoom, print and PDF
 * actions, shown as the options allow, and an optional group list that jumps to a group's page. A
 * scroll area holds the current page as a pixmap. Every change of page or zoom goes through
 * refresh, which renders the page again with a ReportRenderer at the screen's resolution scaled by
 * the zoom. Printing and PDF export each build their own renderer over the shared document and
 * report failure in a message box. The folder of the last PDF save is kept in a file-level
 * variable for the rest of the run.
 */
#include "platform/report/reportpreview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/reportrenderer.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/programicon.h"

namespace {

// The zoom list's percentages; setZoom also accepts other values from 10 to 400, which leave the
// list's selection unchanged.
const int kZoomSteps[] = {50, 75, 100, 125, 150, 200};

// Where "Simpan PDF" last saved in this run; the documents folder before the first save.
QString lastPdfFolder;

QString pdfFolder()
{
    // The remembered folder is used only while it still exists; after that the documents folder,
    // then the home folder.
    if (!lastPdfFolder.isEmpty() && QFileInfo(lastPdfFolder).isDir())
        return lastPdfFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// A file name may not hold a path separator; the title of a print may ("Kas/Bank").
QString pdfFileName(const QString &title)
{
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // " Kas/Bank " becomes "Kas-Bank.pdf"; a blank title gives "Laporan.pdf".
    return (name.isEmpty() ? QStringLiteral("Laporan") : name) + QStringLiteral(".pdf");
}

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, const ReportViewerOptions &options,
                             QWidget *parent)
    : QWidget(parent), m_document(std::move(document)), m_options(options)
{
    setWindowIcon(programIcon());
    auto *bar = new QToolBar(this);
    buildToolBar(bar);
    m_pageView = new QLabel;
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_pageView);
    // A resizable widget lets the label fill the area, so AlignCenter centres a page smaller than
    // the view.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    if (m_options.groupTree) {
        auto *splitter = new QSplitter;
        m_groups = new QListWidget;
        m_groups->setObjectName(QStringLiteral("groupTree"));
        // Each row carries its group's 0-based page; a click passes it to showPage, which bounds
        // it.
        for (const auto &[text, page] : m_document->groupIndex()) {
            auto *item = new QListWidgetItem(text, m_groups);
            item->setData(Qt::UserRole, page);
        }
        connect(m_groups, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { showPage(item->data(Qt::UserRole).toInt()); });
        splitter->addWidget(m_groups);
        splitter->addWidget(m_scroll);
        // The page pane takes four parts of any extra width for each part the list takes.
        splitter->setStretchFactor(1, 4);
        layout->addWidget(splitter);
    } else {
        layout->addWidget(m_scroll);
    }
    // refresh uses m_pageView and m_pageLabel, so it can run only after buildToolBar and the label
    // have created both.
    refresh();
}

void ReportPreview::buildToolBar(QToolBar *bar)
{
    auto add = [&](const QString &name, const QString &text, bool shown, auto slot) {
        // Hidden actions are still created; `shown` only sets visibility.
        QAction *action = bar->addAction(text, this, slot);
        action->setObjectName(name);
        action->setVisible(shown);
        return action;
    };
    // The arrows show signs; a screen reader reads them as what they do.
    auto readAs = [bar](QAction *action, const QString &name) { bar->widgetForAction(action)->setAccessibleName(name); };
    // Previous and next may step past either end; showPage bounds the page.
    readAs(add(QStringLiteral("firstPage"), QStringLiteral("|<"), m_options.navigation, [this] { showPage(0); }),
           QStringLiteral("Halaman pertama"));
    readAs(add(QStringLiteral("previousPage"), QStringLiteral("<"), m_options.navigation, [this] { showPage(m_page - 1); }),
           QStringLiteral("Halaman sebelumnya"));
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    readAs(add(QStringLiteral("nextPage"), QStringLiteral(">"), m_options.navigation, [this] { showPage(m_page + 1); }),
           QStringLiteral("Halaman berikutnya"));
    readAs(add(QStringLiteral("lastPage"), QStringLiteral(">|"), m_options.navigation,
               [this] { showPage(m_document->pageCount() - 1); }),
           QStringLiteral("Halaman terakhir"));
    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->setAccessibleName(QStringLiteral("Perbesaran"));
    for (int z : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
    // m_zoom starts at 100, so the 100% entry is selected.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    // activated fires only on the user's choice, not on setCurrentIndex, so setZoom selecting an
    // entry does not call itself again.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toInt()); });
    // Hiding the QAction that addWidget returns hides the combo box.
    bar->addWidget(m_zoomBox)->setVisible(m_options.zoom);
    add(QStringLiteral("print"), QStringLiteral("Cetak"), m_options.print, [this] { printReport(); });
    add(QStringLiteral("exportPdf"), QStringLiteral("Simpan PDF"), m_options.exportPdf, [this] { saveAsPdf(); });
    addKeys();
}

// The page keys move between pages (the scroll area would take them for scrolling) and
// Escape closes the preview as its close box does; they work wherever the focus is inside
// the preview, and nowhere else in the main window.
void ReportPreview::addKeys()
{
    auto keys = [this](const QString &name, const QList<QKeySequence> &sequences, auto slot) {
        auto *action = new QAction(this);
        action->setObjectName(name);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    // Page keys exist only with navigation; Escape is added in every case.
    if (m_options.navigation) {
        keys(QStringLiteral("firstPageKeys"), {Qt::Key_Home, Qt::CTRL | Qt::Key_Home}, [this] { showPage(0); });
        keys(QStringLiteral("previousPageKeys"), {Qt::Key_PageUp}, [this] { showPage(m_page - 1); });
        keys(QStringLiteral("nextPageKeys"), {Qt::Key_PageDown}, [this] { showPage(m_page + 1); });
        keys(QStringLiteral("lastPageKeys"), {Qt::Key_End, Qt::CTRL | Qt::Key_End},
             [this] { showPage(m_document->pageCount() - 1); });
    }
    // Inside a QMdiSubWindow this closes the sub-window, not only the preview inside it.
    keys(QStringLiteral("closeKeys"), {Qt::Key_Escape}, [this] { frame()->close(); });
}

QWidget *ReportPreview::frame()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

QString ReportPreview::pageLabelText() const
{
    return QStringLiteral("Halaman %1 dari %2").arg(m_page + 1).arg(m_document->pageCount());
}

void ReportPreview::showPage(int page)
{
    // Bounded to 0 .. pageCount - 1; with no pages the result is 0. Asking for the current page
    // draws nothing again.
    const int bounded = qBound(0, page, m_document->pageCount() - 1);
    if (bounded == m_page)
        return;
    m_page = bounded;
    refresh();
}

void ReportPreview::setZoom(int percent)
{
    // The list follows only when the clamped value is one of its steps.
    m_zoom = qBound(10, percent, 400);
    const int index = m_zoomBox->findData(m_zoom);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    refresh();
}

void ReportPreview::refresh()
{
    const qreal ratio = devicePixelRatioF();
    // 96 dpi at 150% on a screen with ratio 2 renders at 96 * 1.5 * 2 = 288 dpi; the pixmap's
    // ratio of 2 then shows it at 144 logical dpi.
    const qreal dpi = logicalDpiY() * m_zoom / 100.0 * ratio;
    QPixmap pixmap = QPixmap::fromImage(ReportRenderer(*m_document).pageImage(m_page, dpi));
    pixmap.setDevicePixelRatio(ratio);
    m_pageView->setPixmap(pixmap);
    m_pageLabel->setText(pageLabelText());
}

void ReportPreview::printReport()
{
    const ReportRenderer renderer(*m_document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(renderer.pageLayout());
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    // The dialog counts pages from 1.
    dialog.setMinMax(1, m_document->pageCount());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    int from = 1;
    int to = m_document->pageCount();
    // All pages print unless the user chose a page range; a fromPage of 0 means no range was
    // given.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    if (!renderer.print(printer, from, to))
        ui::showMessage(QStringLiteral("Laporan tidak dapat dicetak."), ui::Icon::Critical, windowTitle());
}

// Asks for a file name, starting in the folder of the last save (the documents folder at
// first), asks before replacing a file, and writes the report there as PDF.
void ReportPreview::saveAsPdf()
{
    QFileDialog dialog(this, QStringLiteral("Simpan sebagai PDF"), pdfFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Qt's own overwrite question is turned off; the program's message box asks below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(pdfFileName(windowTitle()));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // The folder is remembered once a name is chosen, even if the user then declines to replace
    // the file or writing fails.
    lastPdfFolder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(path)
        && ui::showMessage(QStringLiteral("File %1 sudah ada.\r\nGanti file itu?").arg(path), ui::Icon::Question,
                           windowTitle(), ui::Buttons::YesNo, 1)
               != ui::Answer::Yes)
        return;
    if (!ReportRenderer(*m_document).writePdf(path))
        ui::showMessage(QStringLiteral("File %1 tidak dapat ditulis.").arg(path), ui::Icon::Critical, windowTitle());
}
