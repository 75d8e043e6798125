#include "core/analysis/FlatText.h"

#include <algorithm>

namespace {

void appendTrimmedLine(QString &out, QStringView line, PackedPlaces &lines)
{
    const QStringView kept = trimmedView(line);
    lines.append(out.size(), kept.isEmpty() ? 0 : kept.data() - line.data());
    out += QLatin1Char(' ');
    out += kept;
}

// Removes comments as the repeated search from the start would, in one pass: the
// kept text never holds a whole "/*" or "*/", so after a removal the next tokens
// can only start at the seam (the kept text's last character) or further on. `state`
// is the removal's state before the text and receives it after.
int stripComments(QString &text, PackedPlaces &pieces, CommentRemoval &state)
{
    if (state == CommentRemoval::Stopped)
        return 0;
    const qsizetype n = text.size();
    QChar *buffer = text.data(); // compacted in place: the kept text never outruns the input
    const QStringView all(text);
    // Where the next "/*" and "*/" start in the input; n when none. The searches only
    // move forward, and search for the first character alone, which is much faster.
    qsizetype nextOpen = -1, nextClose = -1;
    auto findFrom = [&](qsizetype from, char16_t first, char16_t second, qsizetype &cache) {
        while (cache < from) {
            const qsizetype at = all.indexOf(QChar(first), from);
            if (at < 0)
                cache = n;
            else if (at + 1 < n && buffer[at + 1].unicode() == second)
                cache = at;
            else
                from = at + 1;
        }
        return cache;
    };

    int count = 0;
    qsizetype kept = -1; // length of the kept text; -1 until the first removal
    qsizetype pos = 0; // start of the input not yet kept
    for (;;) {
        const QChar last = kept > 0 ? buffer[kept - 1] : QChar();
        const bool seamOpen = last == QLatin1Char('/') && pos < n && buffer[pos] == QLatin1Char('*');
        const bool seamClose = last == QLatin1Char('*') && pos < n && buffer[pos] == QLatin1Char('/');
        if (seamClose) {
            state = CommentRemoval::Stopped; // a "*/" before every "/*"
            break;
        }
        // -1 stands for a "/*" across the seam.
        const qsizetype openAt = seamOpen ? -1 : findFrom(pos, u'/', u'*', nextOpen);
        if (openAt == n) {
            // No comment follows; a "*/" still to come would end the removal before
            // any comment of a text after this one.
            state = findFrom(pos, u'*', u'/', nextClose) < n ? CommentRemoval::Stopped : CommentRemoval::Going;
            break;
        }
        const qsizetype closeAt = findFrom(pos, u'*', u'/', nextClose);
        if (closeAt == n) {
            state = CommentRemoval::Open;
            break;
        }
        if (closeAt < openAt) {
            state = CommentRemoval::Stopped;
            break;
        }
        ++count;
        if (kept < 0) {
            kept = openAt; // the text before the first comment stays where it is
        } else if (seamOpen) {
            --kept;
        } else if (openAt > pos) {
            pieces.append(kept, pos - kept);
            std::copy(buffer + pos, buffer + openAt, buffer + kept);
            kept += openAt - pos;
        }
        pos = closeAt + 2;
    }
    if (kept < 0)
        return 0;
    if (pos < n)
        pieces.append(kept, pos - kept);
    std::copy(buffer + pos, buffer + n, buffer + kept);
    text.truncate(kept + (n - pos));
    return count;
}

} // namespace

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

FlatText joinAndStripComments(const QStringList &lines)
{
    FlatText result;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    result.text.reserve(size);
    for (const QString &line : lines)
        appendTrimmedLine(result.text, line, result.lines);
    CommentRemoval state = CommentRemoval::Going;
    result.commentCount = stripComments(result.text, result.pieces, state);
    return result;
}

namespace {

// Joins the lines of in[0, n), each trimmed and preceded by one blank, into out and
// returns the length written. `out` may be in - 1: every line end becomes one blank,
// so what is written never overtakes what is still to be read.
qsizetype joinLines(const char16_t *in, qsizetype n, char16_t *out, PackedPlaces &lines)
{
    qsizetype written = 0;
    auto appendLine = [&](qsizetype from, qsizetype to) {
        const qsizetype lineStart = from;
        while (from < to && in[from] <= 0x20)
            ++from;
        lines.append(written, from < to ? from - lineStart : 0);
        while (to > from && in[to - 1] <= 0x20)
            --to;
        out[written++] = u' ';
        std::copy(in + from, in + to, out + written); // forward: the target never lies after the source
        written += to - from;
    };
    const QStringView text(in, n);
    qsizetype start = 0;
    if (!text.contains(u'\r') && !text.contains(QChar(0))) {
        // The editor's own text: lines end with LF alone, found by a fast search.
        for (qsizetype i; (i = text.indexOf(u'\n', start)) >= 0; start = i + 1)
            appendLine(start, i);
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = in[i];
            if (c > u'\r' || (c != u'\n' && c != u'\r' && c != 0))
                continue;
            appendLine(start, i);
            if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // The last line, also the empty one after a final line end.
    appendLine(start, n);
    return written;
}

} // namespace

FlatText joinAndStripComments(QStringView sheetText, bool hasLines)
{
    CommentRemoval state = CommentRemoval::Going;
    return hasLines ? joinAndStripLines(sheetText, state) : FlatText();
}

FlatText joinAndStripLines(QStringView lines, CommentRemoval &state)
{
    FlatText result;
    // The joined text is at most one character longer than the lines.
    result.text.resize(lines.size() + 1);
    result.text.truncate(joinLines(reinterpret_cast<const char16_t *>(lines.utf16()), lines.size(),
                                   reinterpret_cast<char16_t *>(result.text.data()), result.lines));
    result.commentCount = stripComments(result.text, result.pieces, state);
    return result;
}

FlatText joinAndStripComments(QString &&sheetText, bool hasLines)
{
    FlatText result;
    if (!hasLines)
        return result;
    // In the sheet's own buffer, moved on by one character for the first blank.
    const qsizetype n = sheetText.size();
    result.text = std::move(sheetText);
    result.text.resize(n + 1);
    char16_t *data = reinterpret_cast<char16_t *>(result.text.data());
    std::copy_backward(data, data + n, data + n + 1);
    result.text.truncate(joinLines(data + 1, n, data, result.lines));
    CommentRemoval state = CommentRemoval::Going;
    result.commentCount = stripComments(result.text, result.pieces, state);
    return result;
}

FlatText joinAndStripFileText(QString &&fileText)
{
    const bool hasLines = !fileText.isEmpty();
    if (fileText.endsWith(u'\n')) {
        fileText.chop(1);
        if (fileText.endsWith(u'\r'))
            fileText.chop(1);
    } else if (fileText.endsWith(u'\r') || fileText.endsWith(QChar(0))) {
        fileText.chop(1);
    }
    return joinAndStripComments(std::move(fileText), hasLines);
}

std::pair<qsizetype, qsizetype> FlatText::sheetPosition(qsizetype offset) const
{
    // Back to the joined text: the last piece starting at or before the offset moved it.
    qsizetype joined = offset;
    if (const PackedPlaces::Entry piece = pieces.lastAtOrBefore(offset); piece.index >= 0)
        joined += piece.value;
    const PackedPlaces::Entry line = lines.lastAtOrBefore(joined);
    if (line.index < 0)
        return {0, 0};
    return {line.index, qMax<qsizetype>(0, joined - line.key - 1 + line.value)};
}

namespace {

// Seven bits to a byte, the high bit set on all but the last.
void appendNumber(std::vector<quint8> &bytes, quint64 number)
{
    for (; number >= 0x80; number >>= 7)
        bytes.push_back(quint8(number | 0x80));
    bytes.push_back(quint8(number));
}

quint64 readNumber(const quint8 *&at)
{
    quint64 number = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 byte = *at++;
        number |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return number;
    }
}

} // namespace

// Each entry is its key's distance from the last one, doubled, plus one when a value
// follows: a line without indentation or an empty one takes one byte.
void PackedPlaces::append(qsizetype key, qsizetype value)
{
    Q_ASSERT(key >= m_lastKey && value >= 0);
    if (m_size % kStride == 0) {
        m_marks.push_back({key, m_bytes.size()});
        m_lastKey = key;
    }
    appendNumber(m_bytes, (quint64(key - m_lastKey) << 1) | (value != 0));
    if (value != 0)
        appendNumber(m_bytes, quint64(value));
    m_lastKey = key;
    ++m_size;
}

PackedPlaces::Entry PackedPlaces::lastAtOrBefore(qsizetype key) const
{
    const auto mark
        = std::upper_bound(m_marks.begin(), m_marks.end(), key, [](qsizetype k, const Mark &m) { return k < m.key; });
    if (mark == m_marks.begin())
        return {};
    Entry found;
    Entry next{(std::prev(mark) - m_marks.begin()) * kStride, std::prev(mark)->key, 0};
    const quint8 *at = m_bytes.data() + std::prev(mark)->at;
    const quint8 *end = mark == m_marks.end() ? m_bytes.data() + m_bytes.size() : m_bytes.data() + mark->at;
    while (at < end) {
        const quint64 head = readNumber(at);
        next.key += qsizetype(head >> 1);
        next.value = head & 1 ? qsizetype(readNumber(at)) : 0;
        if (next.key > key)
            break;
        found = next;
        ++next.index;
    }
    return found;
}
