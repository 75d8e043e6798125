#pragma once

#include "core/analysis/FlatText.h"
#include "core/analysis/SheetAnalysis.h"
#include "core/analysis/StyleSheetParser.h"

#include <QList>
#include <QString>

#include <utility>
#include <vector>

// The classic analysis of the editor's sheet, kept from edit to edit. The sheet is held
// in pieces of whole lines. A piece ends where the walk has just closed a rule and no
// comment is open, so what it yields (its flat text, its comments, its rules) depends
// on its own lines and on whether the removal of comments had stopped before it, and
// on nothing else. An edit reads again the pieces it touched, up to the first old
// boundary after it where the state agrees; the results are those of reading the
// whole sheet with joinAndStripComments and StyleSheetParser.
class ClassicReading
{
public:
    // Pieces of at least `pieceSize` characters where the sheet allows.
    explicit ClassicReading(qsizetype pieceSize = 4096) : m_pieceSize(qMax<qsizetype>(1, pieceSize)) { }

    // Reads the sheet's text, its lines separated by line ends (`hasLines` false for a
    // text without any line), and fills the lists, the repeats, the error and the
    // comment count of `analysis`.
    void read(const QString &sheetText, bool hasLines, SheetAnalysis &analysis);

    // The rules found, in document order. They view into the reading's pieces and
    // stay valid until the next read.
    const QList<Occurrence> &occurrences() const { return m_occurrences; }
    // The flat text of the whole sheet, put together when asked for.
    const QString &flatText() const;
    // The line and column in the sheet (from 0) of a rule's selector, and of the place
    // where the walk stopped at an error.
    std::pair<qsizetype, qsizetype> rulePosition(qsizetype occurrence) const;
    std::pair<qsizetype, qsizetype> errorPosition() const;

    // Counts the reads that changed the sequence of selectors: what is built from the
    // selectors alone (the preview's samples) is still right while it stays.
    quint64 rulesGeneration() const { return m_rulesGeneration; }

    // How many pieces the sheet is held in, and how many the last read read again.
    qsizetype pieceCount() const { return qsizetype(m_pieces.size()); }
    qsizetype piecesRead() const { return m_piecesRead; }

private:
    struct Piece
    {
        qsizetype length = 0; // characters of the sheet, its last line end included
        bool removalStopped = false; // before it
        CommentRemoval removalAfter = CommentRemoval::Going;
        FlatText flat;
        QList<Occurrence> rules; // viewing into flat.text
        qsizetype errorOffset = -1; // in flat.text
    };
    // Where each piece starts, counted in the sheet, its lines, its flat text and the
    // rules before it.
    struct Start
    {
        qsizetype text = 0;
        qsizetype line = 0;
        qsizetype flat = 0;
        qsizetype rule = 0;
    };

    // Reads the pieces the change from the last text touched; returns how many rules at
    // the start are those of the last text (the largest number when all are). Reads
    // nothing when the text is the last one.
    qsizetype readChange(const QString &sheet);
    Piece readPiece(QStringView sheet, qsizetype from, qsizetype to, bool removalStopped) const;
    // The start of a line after one that ends with "}", at least `size` characters
    // after `from`; the sheet's end when there is none.
    static qsizetype lineStartAfter(QStringView sheet, qsizetype from, qsizetype size);
    void countStarts();
    qsizetype pieceAtFlat(qsizetype flatOffset) const;
    std::pair<qsizetype, qsizetype> position(qsizetype piece, qsizetype flatOffset) const;

    qsizetype m_pieceSize;
    QString m_text; // the sheet of the last read
    std::vector<Piece> m_pieces;
    std::vector<Start> m_starts; // one more than the pieces: the end
    QList<Occurrence> m_occurrences;
    SelectorRecorder m_recorder;
    qsizetype m_errorPiece = -1;
    qsizetype m_piecesRead = 0;
    quint64 m_rulesGeneration = 0;
    mutable QString m_flatText;
    mutable bool m_flatTextKnown = false;
};
