#include "app/startup/branchlist.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace {

// Lines end with CR LF, LF or CR; the end of the last line needs none.
QList<QByteArray> splitLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    QByteArray current;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c == '\r' || c == '\n') {
            lines << current;
            current.clear();
            if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// The line as text; nullopt when it is not UTF-8 text (binary data, control characters).
std::optional<QString> lineText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
            return std::nullopt;
    return text;
}

// The settings name becomes a file name in the settings folder: it must name a file there.
bool isPlainFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
}

} // namespace

BranchList::BranchList()
{
    for (int i = 0; i < maxLines; ++i) {
        m_names << QString();
        m_keys << QString();
    }
}

BranchList BranchList::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return BranchList();
    if (!file.open(QIODevice::ReadOnly)) {
        BranchList list;
        list.m_error = QStringLiteral("The branch list %1 cannot be read: %2.")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return list;
    }
    return parse(file.readAll(), path);
}

BranchList BranchList::parse(const QByteArray &content, const QString &path)
{
    BranchList list;
    const QString shownPath = QDir::toNativeSeparators(path);
    const QList<QByteArray> lines = splitLines(content);
    if (content.isEmpty()) {
        list.m_error = QStringLiteral("The branch list %1 is empty: it holds no branch line.").arg(shownPath);
        return list;
    }
    if (lines.isEmpty() || lines.constFirst().isEmpty())
        return list;
    if (lines.size() > maxLines) {
        list.m_error = QStringLiteral("The branch list %1 has %2 lines; it may hold at most %3 branches.")
                           .arg(shownPath)
                           .arg(lines.size())
                           .arg(maxLines);
        return list;
    }
    QStringList refused;
    for (int n = 0; n < lines.size(); ++n) {
        const QString why = list.readLine(n, lines.at(n));
        if (!why.isEmpty())
            refused << QStringLiteral("line %1%2").arg(n + 1).arg(why);
    }
    if (!refused.isEmpty())
        list.m_refused = QStringLiteral("The branch list %1 has lines that cannot be used; they are left out:\n%2")
                             .arg(shownPath, refused.join(QLatin1Char('\n')));
    return list;
}

// Reads one line into its entries; a line that cannot be used is left empty and the
// reason comes back (empty when the line is good).
QString BranchList::readLine(int line, const QByteArray &bytes)
{
    const std::optional<QString> text = lineText(bytes);
    if (!text)
        return QStringLiteral(" is not text");
    QString name, key;
    bool marked = false;
    int field = 1;
    for (const QChar c : *text) {
        if (c == QLatin1Char(';'))
            ++field;
        else if (field == 1)
            name += c;
        else if (field == 2)
            key += c;
        else if (field == 3)
            marked = true;
    }
    // A line without a name is not listed (as the empty lines past the file's end).
    if (!name.isEmpty() && key.isEmpty())
        return QStringLiteral(" \"%1\": the branch has no settings name (name;settings-name)").arg(*text);
    if (!name.isEmpty() && !isPlainFileName(key))
        return QStringLiteral(" \"%1\": the settings name \"%2\" is not a plain file name").arg(*text, key);
    m_names[line] = name;
    m_keys[line] = key;
    if (marked)
        m_defaultLine = line;
    return QString();
}

QList<int> BranchList::listedLines() const
{
    QList<int> lines;
    for (int n = 0; n < maxLines; ++n)
        if (!m_names.at(n).isEmpty())
            lines << n;
    return lines;
}

int BranchList::lastLineNamed(const QString &name) const
{
    for (int n = maxLines - 1; n >= 0; --n)
        if (m_names.at(n) == name)
            return n;
    return -1;
}
