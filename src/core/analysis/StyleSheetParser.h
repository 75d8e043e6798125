#pragma once

#include "core/analysis/FlatText.h"
#include "core/analysis/SelectorSet.h"
#include "core/analysis/SheetAnalysis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// One rule found by the parse walk, in document order. The view points into the
// flat text it was found in.
struct Occurrence
{
    QStringView selector;
    SelectorKind kind;
    bool repeat;
};

// The rules of a flat text in document order, as the parse walk finds them (none
// marked as a repeat); `errorOffset` receives where the walk stopped at an error, -1
// when it found none. The occurrences view into `flatText`.
QList<Occurrence> walkRules(QStringView flatText, qsizetype &errorOffset);

// The three selector lists and the repeats, kept between analyses, so that a run that
// changes a few selectors costs time linear in the sheet and one that changes none
// costs nothing but the repeat flags.
class SelectorRecorder
{
public:
    // Marks the repeats among `occurrences` and fills the three lists and the repeats
    // of `analysis`. The first `unchanged` occurrences are the same selectors, in the
    // same order, as at the start of the last call's.
    void record(QList<Occurrence> &occurrences, qsizetype unchanged, SheetAnalysis &analysis);

private:
    SelectorSet m_sets[3]; // element, class, ID
    QStringList m_repeated;
    struct Recorded
    {
        int entry = -1;
        SelectorSet::Outcome outcome = SelectorSet::Outcome::Added;
    };
    std::vector<Recorded> m_recorded; // what each occurrence of the last call recorded
};

// For a text read once (the command line): marks the repeats among `occurrences` and
// gives the three selector lists, indexed by SelectorKind, as views into the text.
// The same as a SelectorRecorder's first run, without a copy of any selector.
std::array<std::vector<QStringView>, 3> selectorListsOnce(QList<Occurrence> &occurrences);

// The parse walk and the analysis of a whole flat text. It keeps the sorted selector
// lists of the last run, so that a run that changes a few selectors costs time linear
// in the sheet.
class StyleSheetParser
{
public:
    // Walks the flat text rule by rule and fills the three lists, the repeats and the
    // error flag of `analysis` (commentCount is the caller's). The occurrences view
    // into `flatText`, which must outlive them.
    QList<Occurrence> parseSheet(const QString &flatText, SheetAnalysis &analysis);

private:
    SelectorRecorder m_recorder;
    QString m_previousText; // the flat text of the last walk
    QList<Occurrence> m_previous; // its occurrences, viewing into it
};

// The declarations of a rule as the flat structure tree lists them.
QStringList declarationsOf(const QString &ruleText, const QString &selector);

// The text without its blanks.
QString withoutSpaces(QStringView text);
