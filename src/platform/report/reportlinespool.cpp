#include "platform/report/reportlinespool.h"

#include <QDataStream>

#include "platform/report/reporterror.h"

namespace {

[[noreturn]] void cannotSpool()
{
    throw ReportError(ReportError::DatabaseError, QStringLiteral("Cannot write the report's temporary file."));
}

void writeLine(QDataStream &out, const ReportLine &line)
{
    out << qint8(line.kind) << qint16(line.level) << line.text << line.cells << line.bold << line.ruled << line.indents;
}

void readLine(QDataStream &in, ReportLine &line)
{
    qint8 kind = 0;
    qint16 level = 0;
    in >> kind >> level >> line.text >> line.cells >> line.bold >> line.ruled >> line.indents;
    line.kind = static_cast<ReportLine::Kind>(kind);
    line.level = level;
}

} // namespace

ReportLineSpool::ReportLineSpool()
{
    if (!m_file.open())
        cannotSpool();
}

ReportLineSpool::~ReportLineSpool() = default;

void ReportLineSpool::append(const ReportLine &line)
{
    if (!m_writing) {
        m_file.seek(m_file.size());
        m_writing = true;
    }
    m_offsets << m_file.pos();
    QDataStream out(&m_file);
    writeLine(out, line);
    if (out.status() != QDataStream::Ok)
        cannotSpool();
}

void ReportLineSpool::startReading(qsizetype index) const
{
    if (m_writing && !m_file.flush())
        cannotSpool();
    m_writing = false;
    m_file.seek(m_offsets.at(index));
}

ReportLine ReportLineSpool::at(qsizetype index) const
{
    startReading(index);
    QDataStream in(&m_file);
    ReportLine line;
    readLine(in, line);
    return line;
}

QList<ReportLine> ReportLineSpool::range(qsizetype first, qsizetype count) const
{
    QList<ReportLine> lines;
    if (count <= 0)
        return lines;
    startReading(first);
    QDataStream in(&m_file);
    lines.resize(count);
    for (ReportLine &line : lines)
        readLine(in, line);
    return lines;
}

void ReportLineSpool::forEach(const std::function<void(qsizetype, const ReportLine &)> &each) const
{
    if (m_offsets.isEmpty())
        return;
    startReading(0);
    QDataStream in(&m_file);
    ReportLine line;
    for (qsizetype i = 0; i < m_offsets.size(); ++i) {
        readLine(in, line);
        each(i, line);
    }
}
