/*
 * Reads a PDF's text by running the external pdftotext tool. Its output goes either through layout
 * extraction with runs of blanks squeezed, or through the -bbox HTML, which is scanned for page
 * starts and word boxes. Both paths decode the tool's standard output as UTF-8.
 */
#include "support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QByteArray runPdfToText(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // Waits up to 60 seconds; a timeout, a crash or a non-zero exit code all give empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

QString unescapeHtml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

QString pdfText(const QString &path)
{
    QString text = QString::fromUtf8(runPdfToText({QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                   QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    // Spaces and tabs are squeezed but newlines are kept, so the text still reads line by line.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    text.replace(blanks, QStringLiteral(" "));
    return text;
}

QList<PdfWord> pdfWords(const QString &path)
{
    const QString html = QString::fromUtf8(
        runPdfToText({QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    // The pattern matches either a page opening or one word with its four coordinates; only the
    // word alternative fills captures 1 to 5.
    static const QRegularExpression item(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    // Starts at -1, so the first page opening makes it 0.
    int page = -1;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // The word text comes from HTML, so its entities are turned back into characters.
        words << PdfWord{page, unescapeHtml(m.captured(5)), QRectF(topLeft, bottomRight)};
    }
    return words;
}
