/*
 * Provides column arithmetic for indenting and unindenting a line against a reference line. Only
 * space and tab count as blanks, and columns are QChar indices into the QString.
 */
#include "core/editor/IndentRules.h"

namespace IndentRules {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Word starts: a non-blank character at column 0 or after a blank.
bool isWordStart(const QString &line, int i)
{
    return !isBlank(line[i]) && (i == 0 || isBlank(line[i - 1]));
}

} // namespace

bool isBlankLine(const QString &line)
{
    for (QChar c : line) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

int smartTabColumn(const QString &reference, int column)
{
    // Returns the first word start strictly after `column`. Failing that, it returns the next tab
    // stop, which is always past `column` even when `column` already sits on a stop.
    for (int i = column + 1; i < reference.size(); ++i) {
        if (isWordStart(reference, i))
            return i;
    }
    return (column / kTabWidth + 1) * kTabWidth;
}

int unindentColumn(const QString &reference, int column)
{
    if (column <= 0)
        return 0;
    // The scan starts at `column - 1`, clamped to the line's end, and returns the nearest word
    // start before `column`. Otherwise it returns the tab stop before `column`: `(column - 1) /
    // kTabWidth * kTabWidth`.
    for (int i = qMin<int>(column, reference.size()) - 1; i >= 0; --i) {
        if (isWordStart(reference, i))
            return i;
    }
    return (column - 1) / kTabWidth * kTabWidth;
}

bool inLeadingWhiteSpace(const QString &line, int column)
{
    // Only characters that exist are checked, so column 0, or an empty line, counts as leading
    // white space.
    const int end = qMin<int>(column, line.size());
    for (int i = 0; i < end; ++i) {
        if (!isBlank(line[i]))
            return false;
    }
    return true;
}

QString withoutTrailingBlanks(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    return line.left(end);
}

} // namespace IndentRules
