/*
 * Spools report lines into a file that is appended to and read back by index. append() records
 * each line's starting offset, then writes its fields in a fixed order that readLine mirrors
 * exactly. Writer and reader share one file position, so m_writing says whose it is. A read
 * flushes pending writes and seeks to a stored offset; the next append seeks back to the writer's
 * end.
 */
#include "platform/report/reportlinespool.h"

#include "platform/report/spoolfile.h"

namespace {

// The field order and integer widths here must match readLine exactly, or every later line is read
// out of step.
void writeLine(SpoolWriter &out, const ReportLine &line)
{
    out.put(qint8(line.kind));
    out.put(qint16(line.level));
    out.putText(line.text);
    out.put(qint32(line.cells.size()));
    for (const QString &cell : line.cells)
        out.putText(cell);
    out.put(qint8(line.bold));
    out.put(qint8(line.ruled));
    out.put(qint8(line.opening));
    out.put(qint32(line.indents.size()));
    for (const qreal indent : line.indents)
        out.put(indent);
}

void readLine(SpoolReader &in, ReportLine &line)
{
    line.kind = static_cast<ReportLine::Kind>(in.get<qint8>());
    line.level = in.get<qint16>();
    line.text = in.getText();
    // Each list's count is read before its elements, matching writeLine.
    line.cells.resize(in.get<qint32>());
    for (QString &cell : line.cells)
        cell = in.getText();
    line.bold = in.get<qint8>() != 0;
    line.ruled = in.get<qint8>() != 0;
    line.opening = in.get<qint8>() != 0;
    line.indents.resize(in.get<qint32>());
    for (qreal &indent : line.indents)
        indent = in.get<qreal>();
}

} // namespace

ReportLineSpool::ReportLineSpool()
{
    // A failure to open is reported through SpoolWriter::fail, as are all file errors here.
    if (!m_file.open())
        SpoolWriter::fail();
    m_writer = std::make_unique<SpoolWriter>(m_file);
    m_reader = std::make_unique<SpoolReader>(m_file);
}

ReportLineSpool::~ReportLineSpool() = default;

void ReportLineSpool::append(const ReportLine &line)
{
    if (!m_writing) {
        // Reading has moved the shared file position, so writing resumes at the writer's own end.
        if (!m_file.seek(m_writer->position()))
            SpoolWriter::fail();
        m_writing = true;
    }
    // The offset is taken before the write, so it marks where this line starts.
    m_offsets << m_writer->position();
    writeLine(*m_writer, line);
}

void ReportLineSpool::startReading(qsizetype index) const
{
    if (m_writing) {
        // Buffered writes are flushed to the file so that reads see the most recent lines.
        m_writer->flush();
        if (!m_file.flush())
            SpoolWriter::fail();
    }
    m_writing = false;
    if (!m_file.seek(m_offsets.at(index)))
        SpoolWriter::fail();
    // Resetting drops whatever the reader buffered from its previous position.
    m_reader->reset();
}

ReportLine ReportLineSpool::at(qsizetype index) const
{
    startReading(index);
    ReportLine line;
    readLine(*m_reader, line);
    return line;
}

QList<ReportLine> ReportLineSpool::range(qsizetype first, qsizetype count) const
{
    QList<ReportLine> lines;
    if (count <= 0)
        return lines;
    startReading(first);
    // The lines are read one after another from the offset of `first`, since they were written
    // consecutively.
    lines.resize(count);
    for (ReportLine &line : lines)
        readLine(*m_reader, line);
    return lines;
}

void ReportLineSpool::forEach(const std::function<void(qsizetype, const ReportLine &)> &each) const
{
    if (m_offsets.isEmpty())
        return;
    startReading(0);
    // One line object is reused, so `each` gets a reference that is overwritten by the next read.
    ReportLine line;
    for (qsizetype i = 0; i < m_offsets.size(); ++i) {
        readLine(*m_reader, line);
        each(i, line);
    }
}
