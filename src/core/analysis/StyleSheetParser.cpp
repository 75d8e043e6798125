/*
 * Finds the rules of a flat sheet text and sorts their selectors into element, class and ID lists,
 * with the repeats marked. walkRules pairs each opening brace with its closing one and gives views
 * into the text. parseSheet compares these views with the previous run's to find the unchanged
 * beginning, and hands both to a SelectorRecorder, whose SelectorSets live on between runs.
 * selectorListsOnce does the same work in one pass for a text read once, and declarationsOf splits
 * a rule's text into declarations.
 */
#include "core/analysis/StyleSheetParser.h"

#include "core/analysis/BraceFinder.h"
#include "core/base/Collation.h"

#include <algorithm>
#include <bit>

QList<Occurrence> walkRules(QStringView flatText, qsizetype &errorOffset)
{
    errorOffset = -1;
    QList<Occurrence> occurrences;
    const QChar *w = flatText.constData();
    const qsizetype n = flatText.size();
    // Blanks after the last rule end the walk without an error, so an empty or all-blank text
    // gives no occurrences and errorOffset -1.
    qsizetype lastVisible = n - 1;
    while (lastVisible >= 0 && isTrimmed(w[lastVisible]))
        --lastVisible;

    BraceFinder braces(flatText);
    qsizetype pos = 0;
    while (pos <= lastVisible) {
        const qsizetype open = braces.open(pos);
        const qsizetype close = braces.close(pos);
        // A result of n is taken as no brace found. Example: in "a{x}b{" (n = 6) the first step
        // gives selector a and goes on at 4; the second finds the brace at 5 but no closing one,
        // so errorOffset is 5. Without an opening brace, the offset is the first visible character
        // after the last rule.
        if (open == n || close == n) {
            qsizetype start = pos;
            while (isTrimmed(w[start]))
                ++start; // stops at the last visible character at the latest
            errorOffset = open < n ? open : start;
            break;
        }
        const QStringView selector = trimmedView(QStringView(w + pos, open - pos));
        occurrences.append({selector, selectorKind(selector), false});
        pos = close + 1;
    }
    return occurrences;
}

void SelectorRecorder::record(QList<Occurrence> &occurrences, qsizetype unchanged, SheetAnalysis &analysis)
{
    // Most edits change declarations only: the same selectors in the same order give
    // the same lists and repeats as last time. Otherwise the unchanged beginning is
    // replayed and only the rest is looked up.
    const qsizetype prefix = std::min({unchanged, occurrences.size(), qsizetype(m_recorded.size())});
    // When the counts match and every selector is unchanged, the sets, m_repeated and m_recorded
    // are kept as they are, and only the repeat flags are copied.
    if (prefix == occurrences.size() && prefix == qsizetype(m_recorded.size())) {
        for (qsizetype i = 0; i < prefix; ++i)
            occurrences[i].repeat = m_recorded[size_t(i)].outcome == SelectorSet::Outcome::Repeat;
    } else {
        for (SelectorSet &set : m_sets)
            set.begin();
        std::vector<Recorded> recorded(size_t(occurrences.size()));
        qsizetype repeatsInPrefix = 0;
        for (qsizetype i = 0; i < prefix; ++i) {
            recorded[size_t(i)] = m_recorded[size_t(i)];
            // m_sets is indexed by the SelectorKind value, whose order Element, Class, Id matches
            // the order of the sets.
            m_sets[int(occurrences[i].kind)].replay(recorded[size_t(i)].entry, recorded[size_t(i)].outcome);
            occurrences[i].repeat = recorded[size_t(i)].outcome == SelectorSet::Outcome::Repeat;
            repeatsInPrefix += occurrences[i].repeat;
        }
        // The repeats are kept in document order, so the first repeatsInPrefix of the last run's
        // list are exactly the prefix's repeats. The rest are dropped and found again below.
        m_repeated.resize(repeatsInPrefix); // the same repeats, in the same order
        for (qsizetype i = prefix; i < occurrences.size(); ++i) {
            Occurrence &o = occurrences[i];
            Recorded &r = recorded[size_t(i)];
            r.outcome = m_sets[int(o.kind)].record(o.selector, r.entry);
            o.repeat = r.outcome == SelectorSet::Outcome::Repeat;
            if (o.repeat)
                m_repeated << o.selector.toString();
        }
        for (SelectorSet &set : m_sets)
            set.finish();
        m_recorded = std::move(recorded);
    }
    analysis.repeatedSelectors = m_repeated;
    analysis.elementSelectors = m_sets[int(SelectorKind::Element)].sorted();
    analysis.classSelectors = m_sets[int(SelectorKind::Class)].sorted();
    analysis.idSelectors = m_sets[int(SelectorKind::Id)].sorted();
}

std::array<std::vector<QStringView>, 3> selectorListsOnce(QList<Occurrence> &occurrences)
{
    // The first spellings are found in an open table of their indices, by the folded
    // hash: four to eight bytes a selector where a QHash takes several times that,
    // which near the file size limit decides whether a sheet is read in four times its
    // size.
    const int n = int(occurrences.size());
    // The table has at least 2n + 1 slots, so it is under half full and every probe ends at a free
    // slot. For n = 3, bits is 3 and the table has 8 slots; for n = 0 it has 2.
    const int bits = std::bit_width(unsigned(2 * n + 1));
    const size_t mask = (size_t(1) << bits) - 1;
    std::vector<int> table(mask + 1, -1);
    size_t counts[3] = {};
    for (int i = 0; i < n; ++i) {
        Occurrence &o = occurrences[i];
        const quint64 hash = SelectorSet::foldedHash(o.selector);
        // The top bits of the multiplied hash pick the first slot, and each collision moves on to
        // the next slot, wrapping at the end.
        size_t slot = size_t((hash * 0x9E3779B97F4A7C15ULL) >> (64 - bits)) & mask;
        for (;; slot = (slot + 1) & mask) {
            const int first = table[slot];
            if (first < 0) {
                table[slot] = i;
                ++counts[int(o.kind)];
                break;
            }
            const QStringView spelling = occurrences[first].selector;
            // Equal hashes as well, as the set tells entries apart.
            if (SelectorSet::sameEntry(spelling, o.selector) && SelectorSet::foldedHash(spelling) == hash) {
                // Only an exact spelling of the first one counts as a repeat, and a case variant
                // is neither flagged nor listed. With A, a, a, the second and the third are both
                // compared with A, so neither is a repeat.
                o.repeat = spelling == o.selector;
                break;
            }
        }
    }
    std::array<std::vector<QStringView>, 3> lists;
    for (int kind = 0; kind < 3; ++kind)
        lists[size_t(kind)].reserve(counts[kind]);
    // The lists are filled in table order and get their alphabetical order only from the sort
    // below.
    for (const int first : table) {
        if (first >= 0)
            lists[size_t(occurrences[first].kind)].push_back(occurrences[first].selector);
    }
    // Freeing the table before the sort means it and the sorted lists are not held at the same
    // time.
    table = {};
    for (std::vector<QStringView> &list : lists)
        std::sort(list.begin(), list.end(), alphabeticallyLess);
    return lists;
}

QList<Occurrence> StyleSheetParser::parseSheet(const QString &flatText, SheetAnalysis &analysis)
{
    QList<Occurrence> occurrences = walkRules(flatText, analysis.errorOffset);
    analysis.parseError = analysis.errorOffset >= 0;
    // prefix counts the leading occurrences whose text equals the previous run's at the same
    // place. m_previous still views into m_previousText, so both must be replaced only after this
    // comparison.
    const qsizetype common = qMin(occurrences.size(), m_previous.size());
    qsizetype prefix = 0;
    while (prefix < common && occurrences[prefix].selector == m_previous[prefix].selector)
        ++prefix;
    m_recorder.record(occurrences, prefix, analysis);
    m_previousText = flatText; // keeps the viewed text alive
    m_previous = occurrences;
    return occurrences;
}

QString withoutSpaces(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Only U+0020 is removed; tabs and newlines stay.
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            out += c;
    }
    return out;
}

QStringList declarationsOf(const QString &ruleText, const QString &selector)
{
    QString rest = ruleText;
    rest.remove(QLatin1Char('}'));
    // Every '}' is removed, and so is every occurrence, in any letter case, of the selector
    // without its spaces followed by '{'.
    rest.remove(withoutSpaces(selector) + QLatin1Char('{'), Qt::CaseInsensitive);
    QStringList pieces;
    qsizetype start = 0;
    // The loop runs up to i == size so that the last piece is flushed. A ';' or any character
    // below U+0020 ends a piece, empty pieces are dropped, and pieces are not trimmed. Example:
    // "a{color:red;\nmargin:0}" with selector a gives "color:red" and "margin:0".
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != QLatin1Char(';') && rest[i].unicode() >= 0x20)
            continue;
        if (i > start)
            pieces << rest.mid(start, i - start);
        start = i + 1;
    }
    return pieces;
}
