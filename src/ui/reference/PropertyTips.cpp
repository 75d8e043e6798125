/*
 * Shows a call tip with a property's value syntax and initial value, and tool tips for unknown
 * names and invalid values under the mouse. Caret moves, list closings, key reports and the end of
 * a hover all lead to followCaret. It hides the tip while the completion list is open or tips are
 * off, and otherwise calls showAtCaret, which finds the declaration's name through
 * CompletionContext. showFor then gets the text from tipFor and remembers it in m_shown and
 * m_shownAt until hide clears them. Hovering goes through onDwell, which prefers the unknown-name
 * note, then the invalid-value note, and only then a property tip.
 */
#include "ui/reference/PropertyTips.h"

#include "core/editor/CompletionContext.h"
#include "core/i18n/UiTexts.h"
#include "ui/editor/SheetEditor.h"

#include <QToolTip>

namespace {

// Used to widen a position left and right to a whole name; bytes of multi-byte characters fall
// outside every range, so they end a name.
bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

PropertyTips::PropertyTips(SheetEditor &editor, PropertyGrammar grammar, const UiTexts &texts, QObject *parent)
    : QObject(parent), m_editor(editor), m_grammar(std::move(grammar)), m_texts(texts)
{
    connect(&m_editor, &SheetEditor::caretMoved, this, &PropertyTips::followCaret);
    // The completion list wins while it is open (a tip would close it); the tip follows
    // once it is gone.
    const auto afterList
        = [this] { QMetaObject::invokeMethod(this, &PropertyTips::followCaret, Qt::QueuedConnection); };
    // Queued, so followCaret runs after the editor has finished closing its list, when listShown
    // no longer holds the tip back.
    connect(&m_editor, &SheetEditor::listCancelled, this, afterList);
    connect(&m_editor, &SheetEditor::listItemChosen, this, afterList);
    connect(&m_editor, &SheetEditor::keyReport, this, afterList); // Escape closes the list without a notice
    connect(&m_editor, &SheetEditor::hoverStarted, this, &PropertyTips::onDwell);
    connect(&m_editor, &SheetEditor::hoverEnded, this, [this] {
        // The tool tip is hidden only when a note was shown, and the caret's tip comes back
        // afterwards.
        if (!m_note.isEmpty()) {
            m_note.clear();
            QToolTip::hideText();
        }
        followCaret();
    });
}

void PropertyTips::onDwell(long position, const QPoint &at)
{
    if (position < 0)
        return;
    // The unknown-name and invalid-value notes come before the switch check, so they show even
    // with property tips turned off.
    if (const QString unknown = m_editor.unknownNameAt(position); !unknown.isEmpty()) {
        m_note = m_texts.text(UiText::UnknownProperty).arg(unknown);
        // m_moreNames widens the proposals beyond the grammar's own names.
        const QStringList nearest = m_grammar.nearest(unknown, m_moreNames);
        if (!nearest.isEmpty())
            m_note += QLatin1Char('\n') + m_texts.text(UiText::DidYouMean).arg(nearest.join(QStringLiteral(", ")));
        QToolTip::showText(m_editor.viewport()->mapToGlobal(at), m_note, m_editor.viewport());
        return;
    }
    if (const auto [property, expected] = m_editor.invalidValueAt(position); !property.isEmpty()) {
        m_note = m_texts.text(UiText::InvalidValue).arg(property) + QLatin1Char('\n')
            + m_texts.text(UiText::ExpectedSyntax).arg(expected);
        QToolTip::showText(m_editor.viewport()->mapToGlobal(at), m_note, m_editor.viewport());
        return;
    }
    if (!m_editor.propertyTipsEnabled())
        return;
    // The name under the mouse, when it starts a declaration: the context at its end
    // is a property's name, and a colon follows it.
    long start = position, end = position;
    // Example: in "  color : red" with the mouse on "lo", start and end widen to the bounds of
    // "color", and after skips the space to reach the colon.
    while (start > 0 && isNameByte(m_editor.byteAt(start - 1)))
        --start;
    const long length = m_editor.textLength();
    while (end < length && isNameByte(m_editor.byteAt(end)))
        ++end;
    long after = end;
    while (after < length && m_editor.byteAt(after) == ' ')
        ++after;
    // Only spaces are skipped; an empty name, the end of the text or any other byte before the
    // colon gives no tip.
    if (end == start || after >= length || m_editor.byteAt(after) != ':')
        return;
    const Css::Place place = m_editor.readingPlace(start);
    const QString text = m_editor.textBetween(long(place.offset), end);
    const CompletionContext context = CompletionContext::at(text, text.size(), place.blocks);
    // Counted in characters, like wordStart, so the check below holds only when completion's word
    // begins exactly where the widened name does.
    const qsizetype nameLength = m_editor.textBetween(start, end).size();
    if (context.kind == CompletionContext::Kind::Property && context.wordStart == text.size() - nameLength)
        showFor(start, text.right(nameLength), context.atRule);
}

QString PropertyTips::tipFor(const QString &name, const QString &atRule) const
{
    // Inside an at-rule a descriptor is looked up first. Only outside at-rules or in @page does a
    // property name follow, so in any other at-rule a non-descriptor gets no tip.
    const PropertyGrammar::Property *p = atRule.isEmpty() ? nullptr : m_grammar.findDescriptor(atRule, name);
    if (!p && (atRule.isEmpty() || atRule == QLatin1String("page")))
        p = m_grammar.find(name);
    if (!p)
        return {};
    return p->name + QStringLiteral(": ") + p->syntax + QLatin1Char('\n') + m_texts.text(UiText::InitialValue)
        + QStringLiteral(": ") + p->initial;
}

void PropertyTips::showFor(long nameStart, const QString &name, const QString &atRule)
{
    const QString tip = tipFor(name, atRule);
    if (tip.isEmpty()) {
        hide();
        return;
    }
    // The same tip at the same name start is not sent again while it is still visible; if the
    // editor has hidden it, it is shown anew.
    if (tip == m_shown && nameStart == m_shownAt && m_editor.tipShown())
        return;
    m_shown = tip;
    m_shownAt = nameStart;
    m_editor.showTip(nameStart, tip);
}

void PropertyTips::hide()
{
    // Nothing shown means nothing to hide, so hideTip is called only for a shown tip.
    if (m_shown.isEmpty())
        return;
    m_shown.clear();
    m_shownAt = -1;
    m_editor.hideTip();
}

void PropertyTips::followCaret()
{
    if (!m_editor.propertyTipsEnabled() || m_editor.listShown()) {
        hide();
        return;
    }
    showAtCaret();
}

void PropertyTips::showAtCaret()
{
    if (m_editor.hasSelectedText()) {
        hide();
        return;
    }
    // The caret's declaration, as completion sees it: its name while the caret is in
    // it (the rest of the name after the caret too), its property while in its value.
    const long caret = m_editor.caretOffset();
    const Css::Place place = m_editor.readingPlace(caret);
    const QString text = m_editor.textBetween(long(place.offset), caret);
    const CompletionContext context = CompletionContext::at(text, text.size(), place.blocks);
    QString name;
    long nameStart = -1;
    // A word has begun before the caret; end runs over the rest of the name, so a caret in
    // "col|or" gives "color".
    if (context.kind == CompletionContext::Kind::Property && context.wordStart < text.size()) {
        long end = caret;
        const long length = m_editor.textLength();
        while (end < length && isNameByte(m_editor.byteAt(end)))
            ++end;
        // wordStart counts characters; the prefix's UTF-8 size turns it into bytes to add to the
        // reading place's offset.
        nameStart = long(place.offset) + long(text.left(context.wordStart).toUtf8().size());
        name = m_editor.textBetween(nameStart, end);
    } else if (context.kind == CompletionContext::Kind::Value) {
        // In a value, the tip is for the declaration's property, anchored at its name.
        name = context.property;
        nameStart = long(place.offset) + long(text.left(context.nameStart).toUtf8().size());
    }
    if (name.isEmpty()) {
        hide();
        return;
    }
    showFor(nameStart, name, context.atRule);
}
