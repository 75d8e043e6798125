/*
 * Runs the real analysis on the same lines as the Reference namespace's literal one and reports
 * the first difference as text, or an empty string when they agree. analyse collects
 * StyleSheetParser's results into an Outcome shaped like Reference::Result. disagreement also
 * checks the one-pass walkRules and selectorListsOnce reading, comment stripping of the editor's
 * whole text, sample building and rule extraction against the reference. keptReadingDisagreement
 * instead checks a ClassicReading kept across edits against a fresh StyleSheetParser, including
 * where each rule and the error stand, and the shown overloads turn each compared value into the
 * text of the message.
 */
#pragma once

// Everything the analysis produces, checked against the literal reference on the same
// lines: the tests and the fuzzer ask the same question through this.

#include "ReferenceParser.h"
#include "core/analysis/ClassicReading.h"
#include "core/analysis/RuleExtractor.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/preview/PreviewPage.h"

#include <QStringList>

#include <optional>

namespace Agreement {

// The real parser's results in the same fields as Reference::Result, so each field can be compared
// one to one.
struct Outcome
{
    SheetAnalysis analysis;
    QString flatText;
    QStringList occurrences;
    QList<bool> repeats;
};

// The real parser's view of the lines; `parser` keeps what it found between runs.
inline Outcome analyse(StyleSheetParser &parser, const QStringList &lines)
{
    Outcome o;
    const FlatText flat = joinAndStripComments(lines);
    o.flatText = flat.text;
    o.analysis.commentCount = flat.commentCount;
    // No lines give a null working text, as Reference::analyse does with its own copy.
    const QString working = lines.isEmpty() ? QString() : flat.text;
    // parseSheet fills the analysis and returns the rules in order; only each selector's text and
    // repeat flag are kept.
    for (const Occurrence &occurrence : parser.parseSheet(working, o.analysis)) {
        o.occurrences << occurrence.selector.toString();
        o.repeats << occurrence.repeat;
    }
    return o;
}

// Quoted so that an empty string or spaces at either end show in a message.
inline QString shown(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}
inline QString shown(const QStringList &l)
{
    return QLatin1Char('[') + l.join(QLatin1String(" | ")) + QLatin1Char(']');
}
inline QString shown(int n)
{
    return QString::number(n);
}
inline QString shown(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
// Writes one digit per flag, so {true, false, true} shows as 101.
inline QString shown(const QList<bool> &l)
{
    QString s;
    for (bool b : l)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Empty when the parser agrees with the reference on these lines; otherwise the first
// thing that differs, with both values. `editorText` is the text the lines came from,
// as the editor holds it; by default the lines joined by LF.
inline QString disagreement(StyleSheetParser &parser, const QStringList &lines,
                            const std::optional<QString> &editorText = std::nullopt)
{
    const Reference::Result expected = Reference::analyse(lines);
    const Outcome actual = analyse(parser, lines);
    QString found;
    // Records only the first difference; every later call does nothing once found is set, so the
    // order of the calls below decides what is reported. Each compared type needs a shown
    // overload.
    const auto compare = [&found](const char *what, const auto &a, const auto &b) {
        if (found.isEmpty() && !(a == b))
            found = QStringLiteral("%1: %2, expected %3").arg(QLatin1String(what), shown(a), shown(b));
    };
    compare("flat text", actual.flatText, expected.flatText);
    compare("comment count", actual.analysis.commentCount, expected.analysis.commentCount);
    compare("parse error", actual.analysis.parseError, expected.analysis.parseError);
    compare("element selectors", actual.analysis.elementSelectors, expected.analysis.elementSelectors);
    compare("class selectors", actual.analysis.classSelectors, expected.analysis.classSelectors);
    compare("ID selectors", actual.analysis.idSelectors, expected.analysis.idSelectors);
    compare("repeated selectors", actual.analysis.repeatedSelectors, expected.analysis.repeatedSelectors);
    compare("occurrences", actual.occurrences, expected.occurrences);
    compare("repeats", actual.repeats, expected.repeats);
    {
        // Read once, as the command line reads.
        qsizetype errorOffset;
        // walkRules fills the error offset, but it is not checked here.
        QList<Occurrence> once = walkRules(actual.flatText, errorOffset);
        // Index 0 holds the element selectors, 1 the class and 2 the ID selectors, as the
        // comparisons below use them.
        const auto lists = selectorListsOnce(once);
        const auto strings = [](const std::vector<QStringView> &views) {
            QStringList list;
            for (QStringView view : views)
                list << view.toString();
            return list;
        };
        QList<bool> repeats;
        for (const Occurrence &o : std::as_const(once))
            repeats << o.repeat;
        compare("element selectors read once", strings(lists[0]), expected.analysis.elementSelectors);
        compare("class selectors read once", strings(lists[1]), expected.analysis.classSelectors);
        compare("ID selectors read once", strings(lists[2]), expected.analysis.idSelectors);
        compare("repeats read once", repeats, expected.repeats);
    }
    // Without editorText the lines are joined with an LF between each two.
    const QString joined = editorText.value_or(lines.join(QLatin1Char('\n')));
    // The second argument tells the stripping whether there were any lines; no lines and one empty
    // line both join to an empty text.
    compare("flat text of the editor's text", joinAndStripComments(joined, !lines.isEmpty()).text, expected.flatText);
    // The same check, run on a second QString object made from joined.
    compare("flat text of the editor's text, in its own memory",
            joinAndStripComments(QString(joined), !lines.isEmpty()).text, expected.flatText);
    // Samples are compared only when the reference found no parse error.
    if (!expected.analysis.parseError)
        compare("samples", PreviewPage::buildSamples(expected.flatText), Reference::buildSamples(expected.flatText));
    // rules.value(i) gives an empty string when the extractor returned fewer rules, so a short
    // list shows as a difference rather than an index out of range.
    const QStringList rules = RuleExtractor(expected.flatText).extract(expected.occurrences);
    for (qsizetype i = 0; i < expected.occurrences.size(); ++i)
        compare("extracted rule", rules.value(i), Reference::extractRule(lines, expected.occurrences[i]));
    return found;
}

// Empty when the reading kept between edits, having just read `editorText` into
// `analysis`, says what a fresh reading of the whole text says: the flat text, the
// lists, the rules and where each of them and the error stand in the sheet. Otherwise
// the first thing that differs.
inline QString keptReadingDisagreement(const ClassicReading &reading, const SheetAnalysis &analysis,
                                       const QString &editorText, bool hasLines)
{
    // The expected side: the whole editor text stripped and read by a new parser that holds no
    // state from earlier runs.
    const FlatText flat = joinAndStripComments(editorText, hasLines);
    SheetAnalysis expected;
    StyleSheetParser parser;
    const QList<Occurrence> occurrences = parser.parseSheet(flat.text, expected);
    QString found;
    const auto compare = [&found](const QString &what, const auto &a, const auto &b) {
        if (found.isEmpty() && !(a == b))
            found = QStringLiteral("%1: %2, expected %3").arg(what, shown(a), shown(b));
    };
    compare(QStringLiteral("flat text"), reading.flatText(), flat.text);
    compare(QStringLiteral("comment count"), analysis.commentCount, flat.commentCount);
    compare(QStringLiteral("parse error"), analysis.parseError, expected.parseError);
    compare(QStringLiteral("error offset"), int(analysis.errorOffset), int(expected.errorOffset));
    compare(QStringLiteral("element selectors"), analysis.elementSelectors, expected.elementSelectors);
    compare(QStringLiteral("class selectors"), analysis.classSelectors, expected.classSelectors);
    compare(QStringLiteral("ID selectors"), analysis.idSelectors, expected.idSelectors);
    compare(QStringLiteral("repeated selectors"), analysis.repeatedSelectors, expected.repeatedSelectors);
    // When the counts differ this is the first difference, so the loop below, which runs only
    // while none is found, never indexes past the shorter list.
    compare(QStringLiteral("rule count"), int(reading.occurrences().size()), int(occurrences.size()));
    const auto place
        = [](std::pair<qsizetype, qsizetype> p) { return QStringLiteral("%1:%2").arg(p.first).arg(p.second); };
    for (qsizetype i = 0; found.isEmpty() && i < occurrences.size(); ++i) {
        const Occurrence &kept = reading.occurrences()[i];
        const Occurrence &fresh = occurrences[i];
        const QString rule = QStringLiteral("rule %1 ").arg(i);
        compare(rule + QStringLiteral("selector"), kept.selector.toString(), fresh.selector.toString());
        compare(rule + QStringLiteral("kind"), int(kept.kind), int(fresh.kind));
        compare(rule + QStringLiteral("repeat"), kept.repeat, fresh.repeat);
        // The fresh selector is a view into flat.text, so its offset there is its data pointer
        // less the text's start, which sheetPosition turns into a place in the sheet.
        compare(rule + QStringLiteral("place"), place(reading.rulePosition(i)),
                place(flat.sheetPosition(fresh.selector.data() - flat.text.constData())));
    }
    // Where the error stands is compared only when the fresh reading found an error.
    if (expected.parseError)
        compare(QStringLiteral("error place"), place(reading.errorPosition()),
                place(flat.sheetPosition(expected.errorOffset)));
    return found;
}

} // namespace Agreement
