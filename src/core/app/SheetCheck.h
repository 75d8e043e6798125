#pragma once

#include "core/editor/DeclarationNames.h"
#include "core/editor/ValueCheck.h"
#include "core/reference/PropertyGrammar.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The command line's check of style sheets, as compilers report: what a browser
// would drop or a reader would wonder at, with its place.
namespace SheetCheck {

struct Finding
{
    qsizetype line = 0; // from 1
    qsizetype column = 0; // from 1, in characters
    bool error = false; // else a warning
    QString message;
    QString rule; // "invalid-value", "unknown-property", …
    bool operator==(const Finding &) const = default;
};

class Checker
{
public:
    // Reads the standards' extract; one that cannot be read knows no property, so
    // that only the findings that need none remain.
    explicit Checker(const QString &grammarFile);

    // The extract could not be read.
    bool isEmpty() const { return m_grammar.isEmpty(); }
    // Every finding of one sheet's text, in the order of their places.
    QList<Finding> check(const QString &text) const;

private:
    PropertyGrammar m_grammar;
    DeclarationNames::KnownNames m_known;
    ValueCheck m_values;
};

// The files named, and the "*.css" files in the folders named and their sub-folders
// in the order of their names; a name that is neither goes into `missing`.
QStringList sheetFiles(const QStringList &paths, QStringList &missing);

struct Output
{
    QByteArray text; // for standard output
    QByteArray errors; // for standard error: the files that could not be read
    int exitCode = 0; // 0: clean, 1: findings, 2: a file could not be read
};

// Checks the sheets of `paths`, one thread per core, and writes the findings as
// "file:line:column: error|warning: message [rule]" lines or as one JSON document.
Output run(const QStringList &paths, bool json, const QString &grammarFile);

} // namespace SheetCheck
