/*
 * Runs the search dialog and the find and replace commands on the editor. openSearchDialog edits
 * the session's search state and starts runSearch, which turns that state into Options for
 * findAndReplace. findAndReplace gets every match from FindReplace::matches over the editor's
 * lines, selects the matches in turn and replaces them, asking through ask when confirmation is
 * on. positionOf and placeOf convert between line and column pairs and editor positions.
 */
#include "ui/editor/search/SearchController.h"

#include "ui/editor/ChangeBatch.h"

#include "ui/editor/UndoGroup.h"

#include "core/app/Dialogs.h"
#include "ui/editor/SheetEditor.h"

#include <QApplication>

#include <optional>

namespace {

// Column counts characters, not bytes: POSITIONRELATIVE walks that many characters from the start
// of the line.
long positionOf(SheetEditor &e, int line, int column)
{
    const long start = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return e.SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, start, long(column));
}

// The inverse of positionOf: the line of pos, and the number of characters before pos on that
// line.
FindReplace::Position placeOf(SheetEditor &e, long pos)
{
    const int line = int(e.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
    const long start = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return {line, int(e.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, start, pos))};
}

} // namespace

SearchController::SearchController(SheetEditor &editor, Dialogs &dialogs, std::function<void(const QString &)> note)
    : m_editor(editor), m_dialogs(dialogs), m_note(std::move(note))
{
}

void SearchController::openSearchDialog(bool replace)
{
    if (!m_dialogs.editSearch(m_state, replace))
        return;
    // Only the first search after the dialog follows its from-caret choice; every later search
    // continues from the caret.
    m_continueFromCaret = m_state.fromCaret;
    if (m_state.searchText.isEmpty())
        return;
    runSearch(replace, m_state.backwards);
    m_continueFromCaret = true;
}

void SearchController::runSearch(bool replace, bool backwards)
{
    m_note(QString());
    Options o;
    // Replace mode means replacing every match, with a question for each.
    o.replace = o.replaceAll = o.confirm = replace;
    o.backwards = backwards;
    o.matchCase = m_state.caseSensitive;
    o.wholeScope = !m_continueFromCaret;
    o.selectionOnly = m_state.selectedOnly;
    o.wholeWord = m_state.wholeWords;
    if (findAndReplace(m_state.searchText, m_state.replaceText, o) > 0)
        return;
    QApplication::beep();
    m_note(QStringLiteral("Text not found"));
    // No wrap-around: the selection collapses where the search stopped.
    const long anchor = m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, backwards ? anchor : end);
}

FindReplace::ReplaceAnswer SearchController::ask(const QString &text, const QString &replacement, long start)
{
    // Replacing a text by itself changes nothing, so no question is shown.
    if (text == replacement)
        return FindReplace::ReplaceAnswer::SkipThis;
    QWidget *view = m_editor.viewport();
    // The dialog receives the visible area, the match's point and the bottom of its line, all in
    // screen coordinates.
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QPoint at
        = view->mapToGlobal(QPoint(int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start)),
                                   int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start))));
    const int lineHeight = int(m_editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
    return m_dialogs.confirmReplace(text, area, at.x(), at.y(), at.y() + lineHeight);
}

int SearchController::findAndReplace(const QString &text, const QString &replacement, Options o)
{
    const QStringList lines = m_editor.allLines();
    if (text.isEmpty() || lines.isEmpty())
        return 0;
    FindReplace::Position from{0, 0};
    // With no selection or caret limit, the scope is the whole text, ending after the last
    // character of the last line.
    FindReplace::Position to{int(lines.size()) - 1, int(lines.last().size())};
    const long selStart = m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long selEnd = m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (o.selectionOnly && selStart != selEnd) {
        from = placeOf(m_editor, selStart);
        to = placeOf(m_editor, selEnd);
    } else if (!o.wholeScope) {
        const FindReplace::Position caret
            = placeOf(m_editor, m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        (o.backwards ? to : from) = caret;
    }
    const QList<FindReplace::Match> found
        = FindReplace::matches(lines, text, {o.matchCase, o.wholeWord, o.backwards}, from, to);

    ChangeBatch batch(m_editor); // one analysis once the replacing is done
    std::optional<UndoGroup> rest; // "Yes to all": the rest is one undo step
    int count = 0;
    int shiftLine = -1, shift = 0; // replacements move later matches of their line
    for (const FindReplace::Match &m : found) {
        ++count;
        // Example: two 3-character matches at columns 2 and 10 of one line, each replaced by 5
        // characters. After the first replacement shift is 2, so the second match is selected at
        // column 12. Going backwards, the later matches lie before the replaced one, so they need
        // no shift.
        const int delta = (!o.backwards && m.line == shiftLine) ? shift : 0;
        const long start = positionOf(m_editor, m.line, m.start + delta);
        const long end = positionOf(m_editor, m.line, m.end + delta);
        // The anchor goes to the far end, so the caret sits at the end the search moves towards.
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, o.backwards ? end : start, o.backwards ? start : end);
        m_editor.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
        // Find only: just the first match is selected and counted.
        if (!o.replace)
            break;
        auto answer = o.confirm ? ask(text, replacement, start) : FindReplace::ReplaceAnswer::ReplaceThis;
        if (answer == FindReplace::ReplaceAnswer::StopReplacing)
            break;
        if (answer == FindReplace::ReplaceAnswer::ReplaceRest) {
            o.confirm = false;
            rest.emplace(m_editor);
        }
        if (answer != FindReplace::ReplaceAnswer::SkipThis) {
            m_editor.replaceSelection(replacement);
            if (m.line != shiftLine) {
                shiftLine = m.line;
                shift = 0;
            }
            shift += int(replacement.size() - text.size());
        }
        if (!o.replaceAll)
            break;
    }
    // The count includes every match visited, including skipped ones and the one where replacing
    // stopped.
    return count;
}
