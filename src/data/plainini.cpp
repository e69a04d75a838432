/*
 * Registers a custom QSettings format for the settings files. readPlainIni turns the lines into a
 * flat map of "group/key" to text, and writePlainIni writes that map back under [group] headers.
 * Keys outside any group and keys under a General header, in any letter case, get no prefix, and
 * the writer puts unprefixed keys back under [General]. Values pass through unquoted when read and
 * quotedIfNeeded when written, so a value that needed quotes reads back as it was stored.
 * plainIniFormat registers the pair once and returns the same handle after that.
 */
#include "data/plainini.h"

#include <QIODevice>
#include <QTextStream>

namespace {

const QString kGeneral = QStringLiteral("General");

QString unquoted(const QString &value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    QString text;
    const QString inner = value.mid(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        // A backslash that is the last inner character has nothing to escape, so it is kept as it
        // is.
        if (c != QLatin1Char('\\') || i + 1 == inner.size()) {
            text += c;
            continue;
        }
        const QChar next = inner.at(++i);
        text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
              : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
              : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                         : next;
    }
    return text;
}

// Quotes only when reading back unquoted would change the value. The reader trims blanks at both
// ends and strips a leading quote pair. It also reads one line at a time, so an embedded newline
// would split the value.
QString quotedIfNeeded(const QString &value)
{
    bool control = false;
    for (const QChar c : value)
        control = control || c.category() == QChar::Other_Control;
    const bool blankEnds = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (!control && !blankEnds && !value.startsWith(QLatin1Char('"')))
        return value;
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        // Escapes the two characters that unquoted gives meaning to, plus the three control
        // characters it can restore; other characters are copied as they are.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            text += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            text += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            text += QStringLiteral("\\t");
        else
            text += c;
    }
    return text + QLatin1Char('"');
}

bool readPlainIni(QIODevice &device, QSettings::SettingsMap &map)
{
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            if (group.compare(kGeneral, Qt::CaseInsensitive) == 0)
                group.clear();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Covers both a line with no "=" (-1) and a line starting with "=" (0), which has no key.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // For example, under [Setup] the line "PWD = ab;cd" gives the key "Setup/PWD" and the
        // value "ab;cd". A repeated key overwrites the earlier one, because QMap::insert replaces
        // the existing entry.
        map.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, unquoted(line.mid(eq + 1).trimmed()));
    }
    return in.status() == QTextStream::Ok;
}

// A key's group is everything before its last slash, so "Setup/PWD" is written as PWD under
// [Setup]. A header is written whenever the group changes from the previous key, with a blank line
// before every header except the first.
bool writePlainIni(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Keys come sorted, so each group's keys follow one another.
    QTextStream out(&device);
    out.setEncoding(QStringConverter::Utf8);
    QString current;
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? kGeneral : it.key().left(slash);
        if (first || group != current) {
            out << (first ? "" : "\n") << '[' << group << "]\n";
            current = group;
            first = false;
        }
        out << it.key().mid(slash + 1) << '=' << quotedIfNeeded(it.value().toString()) << '\n';
    }
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace

QSettings::Format plainIniFormat()
{
    // The function-local static registers the format on the first call only, with thread-safe
    // initialisation; later calls return the same handle.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), readPlainIni, writePlainIni);
    return format;
}
