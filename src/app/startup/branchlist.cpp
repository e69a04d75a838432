#include "app/startup/branchlist.h"

#include <QDir>
#include <QFile>

namespace {

// Lines end with CR LF, LF or CR; the end of the last line needs none.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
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
    const QStringList lines = splitLines(QString::fromUtf8(content));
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
    for (int n = 0; n < lines.size(); ++n)
        list.readLine(n, lines.at(n));
    return list;
}

void BranchList::readLine(int line, const QString &text)
{
    int field = 1;
    for (const QChar c : text) {
        if (c == QLatin1Char(';'))
            ++field;
        else if (field == 1)
            m_names[line] += c;
        else if (field == 2)
            m_keys[line] += c;
        else if (field == 3)
            m_defaultLine = line;
    }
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
