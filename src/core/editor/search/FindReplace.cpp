/*
 * Helpers for searching and for the search dialog. matches lists the occurrences of a text inside
 * a span of lines in the order they are to be visited. remember keeps the list of recent search
 * texts. placeNearMatch finds a place for the dialog that leaves the line of the match visible.
 */
#include "core/editor/search/FindReplace.h"

#include <cmath>

namespace FindReplace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

namespace {

bool wholeWordAt(const QString &line, qsizetype start, qsizetype end)
{
    return (start == 0 || !isWordChar(line[start - 1])) && (end >= line.size() || !isWordChar(line[end]));
}

// Whether a place lies inside a character written as a surrogate pair.
bool splitsCharacter(const QString &line, qsizetype at)
{
    return at > 0 && at < line.size() && line[at].isLowSurrogate() && line[at - 1].isHighSurrogate();
}

} // namespace

QList<Match> matches(const QStringList &lines, const QString &text, const Options &options, Position from, Position to)
{
    QList<Match> found;
    if (text.isEmpty())
        return found;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int first = qMax(0, from.line);
    // Lines before 0 or after the last line are left out. Only the first and last line limit the
    // columns, through the Position checks below.
    const int last = qMin(int(lines.size()) - 1, to.line);
    for (int step = 0; step <= last - first; ++step) {
        const int l = options.backwards ? last - step : first + step;
        const QString &line = lines[l];
        QList<Match> inLine;
        // The next search starts after the whole occurrence, so occurrences never overlap: "aa" in
        // "aaaa" is found at 0 and 2.
        for (qsizetype at = line.indexOf(text, 0, cs); at >= 0; at = line.indexOf(text, at + text.size(), cs)) {
            // Half a character is no occurrence: the search goes on from the next place.
            while (at >= 0 && (splitsCharacter(line, at) || splitsCharacter(line, at + text.size())))
                at = line.indexOf(text, at + 1, cs);
            if (at < 0)
                break;
            const Match m{l, int(at), int(at + text.size())};
            // Occurrences that reach outside the scope are skipped.
            if (Position{l, m.start} < from || to < Position{l, m.end})
                continue;
            if (options.wholeWord && !wholeWordAt(line, at, at + text.size()))
                continue;
            inLine << m;
        }
        // Lines are already walked from the last, and this turns each line's own order around too,
        // so the list runs from the end of the scope to its start.
        if (options.backwards)
            std::reverse(inLine.begin(), inLine.end());
        found << inLine;
    }
    return found;
}

// Matched without regard to case, so an entry that differs only in case is removed and the new
// spelling goes on top. The list keeps at most 10 entries, newest first.
void remember(QStringList &history, const QString &text)
{
    if (text.isEmpty())
        return;
    for (qsizetype i = 0; i < history.size(); ++i) {
        if (history[i].compare(text, Qt::CaseInsensitive) == 0) {
            history.removeAt(i);
            break;
        }
    }
    history.prepend(text);
    while (history.size() > 10)
        history.removeLast();
}

QPoint placeNearMatch(const QRect &area, const QSize &dialog, int x, int lineTop, int lineBottom)
{
    const int width = area.width();
    const int height = area.height();
    int left;
    // A dialog as wide as the area or wider is centred on it. Otherwise it starts at `x` and is
    // moved left until its right edge is no further than area.right().
    if (width <= dialog.width()) {
        left = area.left() - (dialog.width() - width) / 2;
    } else {
        left = x;
        if (left + dialog.width() > area.right())
            left = area.right() - dialog.width();
    }
    // Example: an area from top 0 with height 900 gives 600. A line ending at 650 puts the dialog
    // above the line, with a gap of 4; a line ending at 500 puts it 4 below the line.
    const int lowerThird = area.top() + int(std::lround(height * 2.0 / 3.0));
    const int top = lineBottom > lowerThird ? lineTop - dialog.height() - 4 : lineBottom + 4;
    return {left, top};
}

} // namespace FindReplace
