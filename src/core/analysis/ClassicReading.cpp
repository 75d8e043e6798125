#include "core/analysis/ClassicReading.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Compared in blocks, which memcmp does many characters at a time.
constexpr qsizetype kBlock = 4096;

// How many characters `a` and `b` have in common at their start.
qsizetype commonStart(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// How many characters they have in common at their end, at most `limit`.
qsizetype commonEnd(QStringView a, QStringView b, qsizetype limit)
{
    const qsizetype n = std::min({a.size(), b.size(), limit});
    const QChar *endA = a.data() + a.size();
    const QChar *endB = b.data() + b.size();
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(endA - i - kBlock, endB - i - kBlock, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < n && endA[-i - 1] == endB[-i - 1])
        ++i;
    return i;
}

bool endsWithLineFeed(QStringView sheet, qsizetype from, qsizetype to)
{
    return to > from && sheet[to - 1] == QLatin1Char('\n');
}

} // namespace

qsizetype ClassicReading::lineStartAfter(QStringView sheet, qsizetype from, qsizetype size)
{
    // After a line that ends a rule: the walk is mostly between rules there. Blindly
    // chosen lines of a regular sheet can keep landing inside rules.
    for (qsizetype at = from + qMax<qsizetype>(size, 1) - 1; at < sheet.size();) {
        const qsizetype brace = sheet.indexOf(QLatin1Char('}'), at);
        if (brace < 0)
            break;
        qsizetype end = brace + 1;
        while (end < sheet.size() && sheet[end] != QLatin1Char('\n') && isTrimmed(sheet[end]))
            ++end;
        if (end < sheet.size() && sheet[end] == QLatin1Char('\n'))
            return end + 1;
        at = end;
    }
    return sheet.size();
}

ClassicReading::Piece ClassicReading::readPiece(QStringView sheet, qsizetype from, qsizetype to,
                                                bool removalStopped) const
{
    Piece piece;
    piece.length = to - from;
    piece.removalStopped = removalStopped;
    // Its lines without the line end after the last, which only separates it from the
    // next piece's first line. The sheet's last piece keeps it: an empty line follows.
    qsizetype end = to;
    if (to < sheet.size() && endsWithLineFeed(sheet, from, end)) {
        --end;
        if (end > from && sheet[end - 1] == QLatin1Char('\r'))
            --end;
    }
    CommentRemoval removal = removalStopped ? CommentRemoval::Stopped : CommentRemoval::Going;
    piece.flat = joinAndStripLines(sheet.sliced(from, end - from), removal);
    piece.removalAfter = removal;
    piece.rules = walkRules(piece.flat.text, piece.errorOffset);
    return piece;
}

void ClassicReading::read(const QString &sheet, bool hasLines, SheetAnalysis &analysis)
{
    m_flatTextKnown = false;
    if (!hasLines) {
        m_text.clear();
        m_pieces.clear();
        m_occurrences.clear();
        m_piecesRead = 0;
        ++m_rulesGeneration;
        countStarts();
        m_recorder.record(m_occurrences, 0, analysis);
    } else if (const qsizetype unchanged = readChange(sheet); m_piecesRead > 0) {
        QList<Occurrence> occurrences;
        occurrences.reserve(m_starts.back().rule);
        for (const Piece &p : m_pieces)
            occurrences.append(p.rules);
        m_occurrences = std::move(occurrences);
        if (unchanged != std::numeric_limits<qsizetype>::max())
            ++m_rulesGeneration;
        m_recorder.record(m_occurrences, qMin(unchanged, m_occurrences.size()), analysis);
    } else {
        m_recorder.record(m_occurrences, m_occurrences.size(), analysis); // the same text
    }

    analysis.commentCount = 0;
    m_errorPiece = -1;
    for (qsizetype i = 0; i < qsizetype(m_pieces.size()); ++i) {
        analysis.commentCount += m_pieces[size_t(i)].flat.commentCount;
        if (m_errorPiece < 0 && m_pieces[size_t(i)].errorOffset >= 0)
            m_errorPiece = i;
    }
    analysis.parseError = m_errorPiece >= 0;
    analysis.errorOffset
        = m_errorPiece < 0 ? -1 : m_starts[size_t(m_errorPiece)].flat + m_pieces[size_t(m_errorPiece)].errorOffset;
}

qsizetype ClassicReading::readChange(const QString &sheet)
{
    const qsizetype n = sheet.size();
    const qsizetype oldN = m_text.size();
    const qsizetype oldCount = qsizetype(m_pieces.size());
    // The first piece to read again; with no pieces yet, all of them.
    qsizetype first = 0;
    qsizetype changeEnd = 0; // in the old text: from here on it is the new text's end
    if (oldCount > 0) {
        const qsizetype same = commonStart(m_text, sheet);
        if (same == n && n == oldN) {
            m_piecesRead = 0;
            return std::numeric_limits<qsizetype>::max();
        }
        changeEnd = oldN - commonEnd(m_text, sheet, qMin(n, oldN) - same);
        // A change at a piece's very start leaves the piece before it as it was.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, same,
                                            [](qsizetype at, const Start &s) { return at < s.text; });
        first = qMax<qsizetype>(0, (after - m_starts.begin()) - 1);
    }
    const qsizetype delta = n - oldN;
    const auto newStart = [&](qsizetype piece) { return m_starts[size_t(piece)].text + delta; };
    qsizetype from = oldCount > 0 ? m_starts[size_t(first)].text : 0;
    bool stopped = oldCount > 0 && m_pieces[size_t(first)].removalStopped;
    std::vector<Piece> fresh;
    qsizetype resume = oldCount; // the first old piece that stands after the fresh ones
    qsizetype next = first + 1; // the next old boundary where the reading may stop
    for (;;) {
        // An old boundary whose text on is unchanged, the line end before it too, with
        // the removal of comments in the same state: the old pieces from it on stand.
        while (next < oldCount && (m_starts[size_t(next)].text <= changeEnd || newStart(next) < from))
            ++next;
        if (next < oldCount && newStart(next) == from && m_pieces[size_t(next)].removalStopped == stopped) {
            resume = next;
            break;
        }
        // After the change a piece ends at the next old boundary, where the reading may
        // stop; elsewhere it takes the usual size.
        qsizetype to = lineStartAfter(sheet, from, m_pieceSize);
        if (next < oldCount && newStart(next) > from && newStart(next) - from <= 4 * m_pieceSize)
            to = newStart(next);
        Piece piece = readPiece(sheet, from, to, stopped);
        // A piece ends only where the walk is between rules and no comment is open.
        while (to < n && (piece.errorOffset >= 0 || piece.removalAfter == CommentRemoval::Open)) {
            to = lineStartAfter(sheet, from, 2 * (to - from));
            piece = readPiece(sheet, from, to, stopped);
        }
        stopped = piece.removalAfter != CommentRemoval::Going;
        from = to;
        fresh.push_back(std::move(piece));
        if (to == n)
            break;
    }

    // The rules before the first fresh piece stand; so do those of the fresh pieces as
    // long as they repeat the old ones, and all of them when they all do.
    qsizetype unchanged = oldCount > 0 ? m_starts[size_t(first)].rule : 0;
    QList<QStringView> before, now;
    for (qsizetype i = first; i < resume; ++i)
        for (const Occurrence &o : m_pieces[size_t(i)].rules)
            before << o.selector;
    for (const Piece &p : fresh)
        for (const Occurrence &o : p.rules)
            now << o.selector;
    const auto differ = std::mismatch(before.begin(), before.end(), now.begin(), now.end());
    unchanged += differ.first - before.begin();
    if (differ.first == before.end() && differ.second == now.end())
        unchanged = std::numeric_limits<qsizetype>::max();

    m_pieces.erase(m_pieces.begin() + first, m_pieces.begin() + resume);
    m_pieces.insert(m_pieces.begin() + first, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    m_piecesRead = qsizetype(fresh.size());
    m_text = sheet;
    countStarts();
    return unchanged;
}

void ClassicReading::countStarts()
{
    m_starts.resize(m_pieces.size() + 1);
    Start at;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        m_starts[i] = at;
        const Piece &p = m_pieces[i];
        at.text += p.length;
        at.line += p.flat.lines.size();
        at.flat += p.flat.text.size();
        at.rule += p.rules.size();
    }
    m_starts.back() = at;
}

const QString &ClassicReading::flatText() const
{
    if (!m_flatTextKnown) {
        m_flatText.clear();
        m_flatText.reserve(m_starts.empty() ? 0 : m_starts.back().flat);
        for (const Piece &p : m_pieces)
            m_flatText += p.flat.text;
        m_flatTextKnown = true;
    }
    return m_flatText;
}

std::pair<qsizetype, qsizetype> ClassicReading::position(qsizetype piece, qsizetype flatOffset) const
{
    const Start &start = m_starts[size_t(piece)];
    const auto [line, column] = m_pieces[size_t(piece)].flat.sheetPosition(flatOffset - start.flat);
    return {start.line + line, column};
}

std::pair<qsizetype, qsizetype> ClassicReading::rulePosition(qsizetype occurrence) const
{
    if (occurrence < 0 || occurrence >= m_occurrences.size())
        return {0, 0};
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, occurrence,
                                        [](qsizetype i, const Start &s) { return i < s.rule; });
    const qsizetype piece = (after - m_starts.begin()) - 1;
    const Piece &p = m_pieces[size_t(piece)];
    const qsizetype local = m_occurrences[occurrence].selector.data() - p.flat.text.constData();
    return position(piece, m_starts[size_t(piece)].flat + local);
}

std::pair<qsizetype, qsizetype> ClassicReading::errorPosition() const
{
    if (m_errorPiece < 0)
        return {0, 0};
    return position(m_errorPiece, m_starts[size_t(m_errorPiece)].flat + m_pieces[size_t(m_errorPiece)].errorOffset);
}
