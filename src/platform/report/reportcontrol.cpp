/*
 * Collects a report's settings one call at a time, then, on a run action, builds the report and
 * opens its preview. Each setter first records its name and value in m_steps, so a value it then
 * rejects with a ReportError is still logged. setAction with RunReport first calls
 * effectiveLayout, which loads the layout file and applies the formula, group, sort and selection
 * overrides. openConnection then checks table numbers and the connection, and buildDocument and
 * openPreview follow. reset puts every setting back to its default.
 */
#include "platform/report/reportcontrol.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/report/reporterror.h"
#include "platform/ui/programicon.h"

namespace {

// Layout names are written as on a system whose file names ignore case; each part of
// the path is looked up without regard to case when the exact name is missing.
QString findIgnoringCase(const QString &path)
{
    // An existing path is used as given, without listing any folder.
    if (QFileInfo::exists(path))
        return path;
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    // An absolute path splits with an empty first part, so the walk starts at the root; a relative
    // one starts at its first part as written, whose case is not corrected.
    QString current = parts.first().isEmpty() ? QStringLiteral("/") : parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        const QDir dir(current);
        QString found;
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &entry : entries) {
            if (entry.compare(parts.at(i), Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        // One missing part gives back the path as given, so the load reports the name the caller
        // used. Example: with /data/ReportGL on disk, /data/reportgl/Sales.rpt is found as
        // /data/ReportGL/Sales.rpt.
        if (found.isEmpty())
            return path;
        current = dir.filePath(found);
    }
    return current;
}

// The layout's name as the print gave it: the part of the path below ReportGL.
QString layoutName(const QString &path)
{
    const QString folder = QStringLiteral("/ReportGL/");
    // Searched in the path as given, with case: /x/ReportGL/Sales/Year.rpt gives Sales/Year.rpt,
    // and a path without that folder gives its file name.
    const qsizetype at = path.lastIndexOf(folder);
    return at >= 0 ? path.mid(at + folder.size()) : QFileInfo(path).fileName();
}

QMdiArea *mdiAreaOf(QMainWindow *window)
{
    // The central widget first, then any descendant MDI area.
    if (auto *area = qobject_cast<QMdiArea *>(window->centralWidget()))
        return area;
    return window->findChild<QMdiArea *>();
}

} // namespace

ReportControl::ReportControl(std::function<Database *()> connection) : m_connection(std::move(connection))
{
}

void ReportControl::record(const QString &name, const QString &value)
{
    m_steps << Step{name, value};
}

void ReportControl::reset()
{
    m_steps.clear();
    std::fill(std::begin(m_viewerOptions), std::end(m_viewerOptions), false);
    m_extraViewerOption = false;
    m_parent = nullptr;
    m_windowState = Normal;
    m_connect.clear();
    m_dataFiles.clear();
    m_reportFile.clear();
    m_title.clear();
    m_formulas.clear();
    m_groups.clear();
    m_sortFields.clear();
    m_selection.clear();
    // Recorded after clearing, so the log starts with Reset.
    record(QStringLiteral("Reset"));
}

void ReportControl::setViewerOption(int option, bool on)
{
    record(QStringLiteral("ViewerOption%1").arg(option), on ? QStringLiteral("true") : QStringLiteral("false"));
    // Options 1 to 4 fill the array's indices 0 to 3.
    if (option < 1 || option > 4)
        throw ReportError(ReportError::InvalidSetting, QStringLiteral("There is no viewer option %1.").arg(option));
    m_viewerOptions[option - 1] = on;
}

void ReportControl::setParentWindow(QMainWindow *window)
{
    record(QStringLiteral("ParentWindow"),
           window ? QString::fromLatin1(window->metaObject()->className()) : QStringLiteral("none"));
    m_parent = window;
}

void ReportControl::setWindowState(int state)
{
    record(QStringLiteral("WindowState"), QString::number(state));
    if (state < Normal || state > Maximized)
        throw ReportError(ReportError::InvalidSetting, QStringLiteral("The window state %1 is not known.").arg(state));
    m_windowState = state;
}

void ReportControl::setDestination(int destination)
{
    record(QStringLiteral("Destination"), QString::number(destination));
    // Any destination other than ToWindow throws, after being recorded.
    if (destination != ToWindow)
        throw ReportError(ReportError::InvalidSetting,
                          QStringLiteral("The destination %1 is not supported; reports open in a preview window.")
                              .arg(destination));
}

void ReportControl::setExtraViewerOption(bool on)
{
    record(QStringLiteral("ExtraViewerOption"), on ? QStringLiteral("true") : QStringLiteral("false"));
    m_extraViewerOption = on;
}

void ReportControl::setConnect(const QString &connect)
{
    static const QRegularExpression password(QStringLiteral(R"((PWD\s*=\s*)[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString shown = connect;
    // The value after PWD= up to the next semicolon is logged as ***: PWD=abc;UID=x logs as
    // PWD=***;UID=x. The unmasked text is kept for the connection.
    shown.replace(password, QStringLiteral("\\1***"));
    record(QStringLiteral("Connect"), shown);
    m_connect = connect;
}

void ReportControl::setDataFile(int index, const QString &source)
{
    record(QStringLiteral("DataFiles[%1]").arg(index), source);
    if (index < 0 || source.trimmed().isEmpty())
        throw ReportError(ReportError::InvalidTableNumber, QStringLiteral("Invalid data file %1: '%2'.").arg(index).arg(source));
    // Index ranges against the layout's tables are checked only in openConnection; a later call
    // for the same index replaces the source.
    m_dataFiles.insert(index, source.trimmed());
}

void ReportControl::setReportFileName(const QString &path)
{
    record(QStringLiteral("ReportFileName"), path);
    m_reportFile = path;
}

void ReportControl::setWindowTitle(const QString &title)
{
    record(QStringLiteral("WindowTitle"), title);
    m_title = title;
}

void ReportControl::setFormula(int index, const QString &assignment)
{
    const QString where = QStringLiteral("Formulas[%1]").arg(index);
    record(where, assignment);
    try {
        m_formulas.insert(index, FormulaAssignment::parse(assignment));
    } catch (const FormulaError &e) {
        throw formulaReportError(where, e);
    }
}

void ReportControl::setGroupCondition(int index, const QString &condition)
{
    const QString where = QStringLiteral("GroupCondition[%1]").arg(index);
    record(where, condition);
    try {
        const GroupCondition g = GroupCondition::parse(condition);
        // Keyed by the level the condition names, not by index, so of two conditions for one level
        // the later one stays.
        m_groups.insert(g.level, g);
    } catch (const FormulaError &e) {
        throw formulaReportError(where, e);
    }
}

void ReportControl::setSortField(int index, const QString &field)
{
    const QString where = QStringLiteral("SortFields[%1]").arg(index);
    record(where, field);
    try {
        m_sortFields.insert(index, SortField::parse(field));
    } catch (const FormulaError &e) {
        throw formulaReportError(where, e);
    }
}

void ReportControl::replaceSelectionFormula(const QString &formula)
{
    record(QStringLiteral("ReplaceSelectionFormula"), formula);
    try {
        // Parsed only to reject a bad formula here; the text itself is stored.
        Formula::parse(formula);
    } catch (const FormulaError &e) {
        throw formulaReportError(QStringLiteral("<Record_Selection>"), e, formula);
    }
    m_selection = formula;
}

void ReportControl::setAction(int action)
{
    record(QStringLiteral("Action"), QString::number(action));
    // Any other action is recorded and does nothing.
    if (action != RunReport)
        return;
    openPreview(buildDocument());
}

ReportLayout ReportControl::effectiveLayout() const
{
    const QString path = findIgnoringCase(m_reportFile);
    ReportLayout layout = ReportLayout::load(path, layoutName(m_reportFile));
    for (const FormulaAssignment &f : m_formulas) {
        const int i = layout.formulaIndex(f.name);
        // A name not in the layout throws rather than being ignored.
        if (i < 0)
            throw ReportError(ReportError::UnknownFormulaName,
                              QStringLiteral("This formula name is not known: %1 (report %2).").arg(f.name, layout.name));
        layout.formulas[i].value = f.value;
        layout.formulas[i].expression.clear();
    }
    for (const GroupCondition &g : m_groups) {
        // A level beyond the layout's groups throws; level n sets groups[n - 1].
        if (g.level > layout.groups.size())
            throw ReportError(ReportError::InvalidGroupNumber,
                              QStringLiteral("The report %1 has no group %2.").arg(layout.name).arg(g.level));
        layout.groups[g.level - 1].condition = g;
    }
    for (auto it = m_sortFields.cbegin(); it != m_sortFields.cend(); ++it) {
        // A key inside the layout's list replaces that sort field, and any other key appends: with
        // two sort fields, keys 1 and 5 replace the second and add a third.
        if (it.key() < layout.sortFields.size())
            layout.sortFields[it.key()] = it.value();
        else
            layout.sortFields << it.value();
    }
    // An empty selection keeps the layout's own.
    if (!m_selection.isEmpty())
        layout.selection = m_selection;
    return layout;
}

Database &ReportControl::openConnection(const ReportLayout &layout) const
{
    // Data file indices are checked before the connection is asked for, so a bad index throws even
    // without a server.
    for (auto it = m_dataFiles.cbegin(); it != m_dataFiles.cend(); ++it)
        if (it.key() >= layout.tables.size())
            throw ReportError(ReportError::InvalidTableNumber,
                              QStringLiteral("Invalid table number %1: the report %2 reads %3 table(s).")
                                  .arg(it.key()).arg(layout.name).arg(layout.tables.size()));
    Database *db = m_connection ? m_connection() : nullptr;
    if (!db || !db->isOpen())
        throw ReportError(ReportError::NoConnection, QStringLiteral("Cannot open SQL server."));
    // A layout with no tables is rejected only after the connection is found open.
    if (layout.tables.isEmpty())
        throw ReportError(ReportError::InvalidTableNumber,
                          QStringLiteral("The report %1 reads %2 table(s), %3 given.").arg(layout.name).arg(0).arg(0));
    return *db;
}

// The first table streams from its query into the document's lines; the tables it looks
// up are read before it, whole (a PostgreSQL connection streams one query at a time). Only
// the columns the layout reads are fetched.
std::shared_ptr<const ReportDocument> ReportControl::buildDocument() const
{
    ReportLayout layout = effectiveLayout();
    const Database &db = openConnection(layout);
    // A copy for the builder and the source lambda to read, since layout itself is moved into the
    // document.
    const ReportLayout building = layout;
    const ReportDataBuilder builder(building);
    // A data file set for table i overrides that table's name in the layout.
    const auto source = [&](int i) { return m_dataFiles.value(i, building.tables.at(i).name); };
    try {
        QList<ReportTable> lookups;
        // Lookup tables, from index 1 on, are read whole before the first table's query starts.
        for (int i = 1; i < building.tables.size(); ++i)
            lookups << readReportTable(db, source(i), builder.fieldsRead(i));
        ReportTableReader first(db, source(0), builder.fieldsRead(0));
        const auto produce = [&](const ReportLineSink &sink) {
            builder.build(first.columns(), [&first](QVector<FormulaValue> &row) { return first.next(row); }, lookups,
                          sink);
        };
        return std::make_shared<const ReportDocument>(std::move(layout), produce, QDate::currentDate());
    } catch (const DbError &e) {
        // Database failures while reading reach the caller as a ReportError.
        throw ReportError(ReportError::DatabaseError, e.description());
    }
}

void ReportControl::openPreview(std::shared_ptr<const ReportDocument> document)
{
    ReportViewerOptions options;
    options.navigation = m_viewerOptions[0];
    options.zoom = m_viewerOptions[1];
    options.print = m_viewerOptions[2];
    options.exportPdf = m_viewerOptions[3];
    options.groupTree = m_extraViewerOption;
    auto *preview = new ReportPreview(std::move(document), options);
    preview->setWindowTitle(m_title);
    // The preview, and its MDI sub-window when there is one, are freed when closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview = preview;
    // Without a parent window, or with one holding no MDI area, the preview opens as a window of
    // its own.
    QMdiArea *area = m_parent ? mdiAreaOf(m_parent) : nullptr;
    QWidget *window = preview;
    if (area) {
        QMdiSubWindow *sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(m_title);
        sub->setWindowIcon(programIcon());
        window = sub;
    }
    // The state applies to the sub-window when there is one, otherwise to the preview.
    if (m_windowState == Maximized)
        window->showMaximized();
    else if (m_windowState == Minimized)
        window->showMinimized();
    else
        window->show();
}
