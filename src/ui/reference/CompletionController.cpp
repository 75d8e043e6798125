#include "ui/reference/CompletionController.h"

#include "core/reference/CompletionLists.h"
#include "ui/editor/ChangeBatch.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/UndoGroup.h"
#include "ui/reference/ReferenceController.h"

#include <QTimer>

namespace {

using Kind = CompletionContext::Kind;

bool isLetter(long c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True when the declaration at `caret` has its ";" already (before its "}" or line end).
bool endsWithSemicolon(QStringView text, qsizetype caret)
{
    for (qsizetype i = caret; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u';')
            return true;
        if (c == u'}' || c == u'\n')
            return false;
    }
    return false;
}

} // namespace

CompletionController::CompletionController(SheetEditor &editor, const ReferenceController &reference, QObject *parent)
    : QObject(parent), m_editor(editor), m_reference(reference)
{
    connect(&m_editor, &SheetEditor::completionRequested, this, [this] { show(true); });
    connect(&m_editor, &SheetEditor::characterTyped, this, &CompletionController::onCharacterAdded);
    connect(&m_editor, &SheetEditor::listItemChosen, this, &CompletionController::take);
}

CompletionController::Place CompletionController::place() const
{
    // The context needs the text up to the caret, from a reading place before it, and
    // taking a value the rest of its line.
    Place p;
    const long caretBytes = m_editor.caretOffset();
    const Css::Place start = m_editor.readingPlace(caretBytes);
    p.text = m_editor.textBetween(long(start.offset), caretBytes);
    p.caret = p.text.size();
    p.text += m_editor.textBetween(caretBytes, m_editor.lineEndOffset(caretBytes));
    p.context = CompletionContext::at(p.text, p.caret, start.blocks);
    return p;
}

QStringList CompletionController::wordsFor(const CompletionContext &context) const
{
    // In the block of @font-face and its kind its descriptors; @page takes properties too.
    const bool properties = context.atRule.isEmpty() || context.atRule == QLatin1String("page");
    switch (context.kind) {
    case Kind::Selector:
        return m_reference.elementNames();
    case Kind::Property: {
        QStringList names = m_descriptors.value(context.atRule);
        if (properties)
            names += m_reference.propertyNames();
        return names;
    }
    case Kind::Value:
        return properties ? m_reference.valuesOf(context.property) : QStringList();
    case Kind::None:
        break;
    }
    return {};
}

QStringList CompletionController::offered() const
{
    const Place p = place();
    const QString typed = p.text.sliced(p.context.wordStart, p.caret - p.context.wordStart);
    return CompletionLists::matching(wordsFor(p.context), typed);
}

void CompletionController::show(bool asked)
{
    if (!m_editor.completionEnabled())
        return;
    const Place p = place();
    const QString typed = p.text.sliced(p.context.wordStart, p.caret - p.context.wordStart);
    const QStringList words = CompletionLists::matching(wordsFor(p.context), typed);
    // A list that would offer only what is typed already is no help, unless asked for.
    const bool done = words.size() == 1 && words.first().compare(typed, Qt::CaseInsensitive) == 0;
    if (words.isEmpty() || (done && !asked)) {
        m_editor.closeList();
        m_shown = Kind::None;
        return;
    }
    m_shown = p.context.kind;
    m_editor.showList(words);
}

void CompletionController::onCharacterAdded(int character)
{
    if (!m_editor.completionEnabled())
        return;
    if (m_editor.listShown()) {
        show(false); // narrowed to what is typed now
        return;
    }
    const long caret = m_editor.caretOffset();
    const auto at = [&](long pos) { return m_editor.byteAt(pos); };
    // The second letter of a word, where a property name is expected; a blank after a
    // colon, where a value is.
    const bool secondLetter = isLetter(character) && isLetter(at(caret - 2)) && !isLetter(at(caret - 3))
        && at(caret - 3) != '-' && at(caret - 3) != '_';
    const bool afterColon = character == ' ' && at(caret - 2) == ':';
    if (!secondLetter && !afterColon)
        return;
    const Kind kind = place().context.kind;
    if ((secondLetter && kind == Kind::Property) || (afterColon && kind == Kind::Value))
        show(false);
}

void CompletionController::take(const QString &word)
{
    const Place p = place();
    if (p.context.kind == Kind::None)
        return;
    QString insertion = word;
    if (p.context.kind == Kind::Property)
        insertion += QStringLiteral(": ");
    else if (p.context.kind == Kind::Value && !endsWithSemicolon(p.text, p.caret))
        insertion += QLatin1Char(';');
    const long caretBytes = m_editor.caretOffset();
    const long wordBytes = long(p.text.sliced(p.context.wordStart, p.caret - p.context.wordStart).toUtf8().size());
    {
        ChangeBatch batch(m_editor);
        UndoGroup group(m_editor);
        m_editor.selectBetween(caretBytes - wordBytes, caretBytes);
        m_editor.replaceSelection(insertion);
    }
    if (p.context.kind == Kind::Property)
        QTimer::singleShot(0, this, [this] { show(true); }); // its values next
}
