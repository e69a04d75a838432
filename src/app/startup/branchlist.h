#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The branch list file: one branch per line, fields separated by ";": the branch name,
// its settings-store name, and a third field that marks the default choice when it holds
// any character. Nothing is trimmed. At most 71 lines. A line that is not text, or names
// a branch without a settings name or with one that is not a plain file name (it becomes
// the name of the branch's settings file), is refused: left out of the list, and named
// in refused().
class BranchList
{
public:
    static constexpr int maxLines = 71;

    // An empty list.
    BranchList();

    // Reads the file. A missing file, or one whose first line is empty, gives an empty
    // list. A file that cannot be read, holds no line at all, or has more than 71 lines
    // gives an empty list and error().
    static BranchList read(const QString &path);
    // The same from the file's bytes (UTF-8).
    static BranchList parse(const QByteArray &content, const QString &path);

    // Field 1 and field 2 of line n (0..70); empty beyond the file.
    QString name(int line) const { return m_names.at(line); }
    QString key(int line) const { return m_keys.at(line); }
    // The last line marked as default, -1 when none.
    int defaultLine() const { return m_defaultLine; }
    // The lines listed for choice, in order: those whose name is not empty.
    QList<int> listedLines() const;
    // The last of the 71 lines whose name equals `name` (lines beyond the file have an
    // empty name), -1 when none.
    int lastLineNamed(const QString &name) const;
    // A readable description of a reading error, empty when the file read well.
    QString error() const { return m_error; }
    // A readable description of the refused lines, empty when there are none.
    QString refused() const { return m_refused; }

private:
    QString readLine(int line, const QByteArray &bytes);

    QStringList m_names;
    QStringList m_keys;
    int m_defaultLine = -1;
    QString m_error;
    QString m_refused;
};
