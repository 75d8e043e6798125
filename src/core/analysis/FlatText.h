#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Pairs of numbers in the order of their keys, a few bytes each: one is kept for
// every line and every comment, and a sheet of empty lines or tiny comments would
// otherwise take many times its own size.
class PackedPlaces
{
public:
    struct Entry
    {
        qsizetype index = -1; // -1: no entry
        qsizetype key = 0;
        qsizetype value = 0;
    };

    // `key` is at least the last one appended; `value` is at least 0.
    void append(qsizetype key, qsizetype value);
    // The last entry whose key is at most `key`.
    Entry lastAtOrBefore(qsizetype key) const;
    qsizetype size() const { return m_size; }

private:
    // Every kStride-th entry is found through a mark; the entries between are read on
    // from it.
    static constexpr qsizetype kStride = 32;
    struct Mark
    {
        qsizetype key;
        size_t at;
    };
    std::vector<quint8> m_bytes;
    std::vector<Mark> m_marks;
    qsizetype m_size = 0;
    qsizetype m_lastKey = 0;
};

// The sheet as one line without comments, and where its characters came from.
struct FlatText
{
    QString text;
    int commentCount = 0;

    // Each line of the sheet in the joined text (before comments were removed): the
    // offset of the blank put in front of it, and how many characters trimming took
    // from its start.
    PackedPlaces lines;
    // Each piece of the joined text kept by the comments' removal: where it starts in
    // the flat text, and how far it was moved back. In flat-text order.
    PackedPlaces pieces;

    // The line and column in the sheet (both from 0, the column in characters) of the
    // flat text's character at `offset`.
    std::pair<qsizetype, qsizetype> sheetPosition(qsizetype offset) const;
};

// Where the removal of comments stands after a text: it goes on; it has ended, for a
// "*/" came before every "/*"; or a comment is open, whose end is still to come.
enum class CommentRemoval { Going, Stopped, Open };

// Joins the lines, each trimmed and preceded by one space, and removes comments:
// repeatedly the text from the first "/*" to the first "*/", as long as the "/*"
// stands before that "*/". Comments do not nest, and a "*/" before the first "/*"
// ends the removal. Linear in the length of the text.
FlatText joinAndStripComments(const QStringList &lines);
// The same for the editor's text, its lines separated by line ends; `hasLines` is
// false for a text without any line.
FlatText joinAndStripComments(QStringView sheetText, bool hasLines);
// The same for some lines of a sheet (not ending with a line end), where the removal
// of comments stood at `state` before them; `state` receives where it stands after.
// At the end of a sheet an open comment stays: "Open" is "Stopped" there.
FlatText joinAndStripLines(QStringView lines, CommentRemoval &state);
// The same in the text's own memory, for a text that is needed no more.
FlatText joinAndStripComments(QString &&sheetText, bool hasLines);
// The same for a file's text, its line ends as in the file, in the text's memory: the
// line end after the last line starts no further line, as when the file is read as
// lines.
FlatText joinAndStripFileText(QString &&fileText);

// The characters trimming takes away: those up to and including the blank.
inline bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

// Trims characters up to and including the blank from both ends.
QStringView trimmedView(QStringView text);
