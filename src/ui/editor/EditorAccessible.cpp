/*
 * Translates between the control's UTF-8 byte positions and the UTF-16 offsets that assistive
 * programs use, and answers text, caret, selection and geometry queries with messages to the
 * control. Edits from those programs all go through replaceText as one undo step. After install,
 * the factory gives every SheetEditor this interface. reportCaret builds its event from this
 * interface's own view of caret and selection, and does nothing while no assistive program is
 * active.
 */
#include "ui/editor/EditorAccessible.h"

#include "ui/editor/SheetEditor.h"
#include "ui/editor/UndoGroup.h"

#include <algorithm>

namespace {

using Base = QsciScintillaBase;

QAccessibleInterface *createFor(const QString &className, QObject *object)
{
    // Any other class name, or an object that is not a widget, yields null so another factory can
    // answer.
    if (className == QLatin1String("SheetEditor") && object && object->isWidgetType())
        return new EditorAccessible(static_cast<SheetEditor *>(object));
    return nullptr;
}

} // namespace

EditorAccessible::EditorAccessible(SheetEditor *editor) : QAccessibleWidget(editor, QAccessible::EditableText) { }

void EditorAccessible::install()
{
    QAccessible::installFactory(createFor); // once: a factory already there is not added again
}

void EditorAccessible::reportCaret(SheetEditor &editor)
{
    if (!QAccessible::isActive())
        return;
    if (const std::unique_ptr<QAccessibleEvent> event = caretReport(editor))
        QAccessible::updateAccessibility(event.get());
}

std::unique_ptr<QAccessibleEvent> EditorAccessible::caretReport(SheetEditor &editor)
{
    // Null when the editor's interface is not this class, so no event is built.
    auto *self = dynamic_cast<EditorAccessible *>(QAccessible::queryAccessibleInterface(&editor));
    if (!self)
        return nullptr;
    const int caret = self->cursorPosition();
    int start = 0;
    int end = 0;
    self->selection(0, &start, &end);
    // An empty selection reports only the caret; otherwise a selection event is sent that also
    // carries the caret offset.
    if (start == end)
        return std::make_unique<QAccessibleTextCursorEvent>(&editor, caret);
    auto event = std::make_unique<QAccessibleTextSelectionEvent>(&editor, start, end);
    event->setCursorPosition(caret);
    return event;
}

SheetEditor *EditorAccessible::editor() const
{
    return static_cast<SheetEditor *>(widget());
}

long EditorAccessible::send(unsigned int message, unsigned long w, long l) const
{
    return editor()->SendScintilla(message, w, l);
}

bool EditorAccessible::writable() const
{
    return !editor()->isReadOnly();
}

int EditorAccessible::offsetOf(long position) const
{
    // The index is counted once and then kept up to date by the control at every
    // edit; it is asked for again each time, which only counts the users.
    if (!(send(Base::SCI_GETLINECHARACTERINDEX) & Base::SC_LINECHARACTERINDEX_UTF16))
        send(Base::SCI_ALLOCATELINECHARACTERINDEX, Base::SC_LINECHARACTERINDEX_UTF16);
    // The line start's UTF-16 index plus the code units from the line start to the position. For
    // example, a line at index 10 with the bytes of 'é' (2 bytes, 1 unit) and 'a' before the
    // position gives 10 + 2 = 12.
    const long line = send(Base::SCI_LINEFROMPOSITION, position);
    return int(send(Base::SCI_INDEXPOSITIONFROMLINE, line, Base::SC_LINECHARACTERINDEX_UTF16)
               + send(Base::SCI_COUNTCODEUNITS, send(Base::SCI_POSITIONFROMLINE, line), position));
}

long EditorAccessible::positionOf(int offset) const
{
    // Offsets outside 0..characterCount are clamped, so out-of-range requests map to the text's
    // start or end.
    offset = std::clamp(offset, 0, characterCount());
    const long line = send(Base::SCI_LINEFROMINDEXPOSITION, offset, Base::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = send(Base::SCI_POSITIONFROMLINE, line);
    const long within = offset - send(Base::SCI_INDEXPOSITIONFROMLINE, line, Base::SC_LINECHARACTERINDEX_UTF16);
    if (within == 0)
        return lineStart;
    // Between the halves of a surrogate pair the control finds no place: the
    // character's start instead.
    const long position = send(Base::SCI_POSITIONRELATIVECODEUNITS, lineStart, within);
    // The control answers 0 when it finds no place. Stepping one unit back lands before the pair:
    // for example, within 1 into a line that starts with a 4-byte character gives that character's
    // start.
    return position > 0 ? position : send(Base::SCI_POSITIONRELATIVECODEUNITS, lineStart, within - 1);
}

QAccessible::State EditorAccessible::state() const
{
    // Editable and read-only follow the editor's read-only flag at each query.
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = writable();
    s.readOnly = !writable();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void *EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // Only index 0 exists, and only while something is selected; any other request leaves 0, 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = offsetOf(send(Base::SCI_GETSELECTIONSTART));
    *endOffset = offsetOf(send(Base::SCI_GETSELECTIONEND));
}

int EditorAccessible::selectionCount() const
{
    return send(Base::SCI_GETSELECTIONEMPTY) ? 0 : 1;
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto the caret without moving the caret.
    if (selectionIndex == 0)
        send(Base::SCI_SETEMPTYSELECTION, send(Base::SCI_GETCURRENTPOS));
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        send(Base::SCI_SETSEL, positionOf(startOffset), positionOf(endOffset));
}

int EditorAccessible::cursorPosition() const
{
    return offsetOf(send(Base::SCI_GETCURRENTPOS));
}

void EditorAccessible::setCursorPosition(int position)
{
    send(Base::SCI_GOTOPOS, positionOf(position));
}

QString EditorAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    const long from = positionOf(startOffset);
    const long to = positionOf(endOffset);
    if (to <= from)
        return {};
    // The pointer gives the range's bytes straight from the control's document, decoded as UTF-8
    // for exactly the range length.
    const auto *bytes = reinterpret_cast<const char *>(send(Base::SCI_GETRANGEPOINTER, from, to - from));
    return QString::fromUtf8(bytes, to - from);
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const
{
    // The generic answer reads the whole text for every question; a line is asked for
    // at every caret move.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    const long line = send(Base::SCI_LINEFROMPOSITION, positionOf(offset));
    // The last line ends at the document length; every other line ends at the next line's start,
    // so its returned text includes the line end.
    const bool last = line + 1 >= send(Base::SCI_GETLINECOUNT);
    *startOffset = offsetOf(send(Base::SCI_POSITIONFROMLINE, line));
    *endOffset = offsetOf(last ? send(Base::SCI_GETLENGTH) : send(Base::SCI_POSITIONFROMLINE, line + 1));
    return text(*startOffset, *endOffset);
}

int EditorAccessible::characterCount() const
{
    return offsetOf(send(Base::SCI_GETLENGTH));
}

QRect EditorAccessible::characterRect(int offset) const
{
    const long position = positionOf(offset);
    const int x = int(send(Base::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(send(Base::SCI_POINTYFROMPOSITION, 0, position));
    const long next = send(Base::SCI_POSITIONAFTER, position);
    int width = int(send(Base::SCI_POINTXFROMPOSITION, 0, next)) - x;
    // At a line's end or the document's end, the next position is on another line or gives no
    // width, so the average character width is used instead.
    if (width <= 0 || send(Base::SCI_LINEFROMPOSITION, next) != send(Base::SCI_LINEFROMPOSITION, position))
        width = editor()->fontMetrics().averageCharWidth();
    const int height = int(send(Base::SCI_TEXTHEIGHT, send(Base::SCI_LINEFROMPOSITION, position)));
    return QRect(editor()->viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height));
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = editor()->viewport()->mapFromGlobal(point);
    // CLOSE returns -1 when the point is near no character, and that -1 is passed on.
    const long position = send(Base::SCI_CHARPOSITIONFROMPOINTCLOSE, local.x(), local.y());
    return position < 0 ? -1 : offsetOf(position);
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The control brings its second argument into view first, so the start of the range takes
    // priority.
    send(Base::SCI_SCROLLRANGE, positionOf(endIndex), positionOf(startIndex));
}

QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    // No text attributes are reported; the empty run is the offset itself.
    return {};
}

void EditorAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (!writable())
        return;
    const long from = positionOf(startOffset);
    // A reversed range becomes empty, so the call inserts at the start offset.
    const long to = std::max(from, positionOf(endOffset));
    const QByteArray bytes = text.toUtf8();
    // The delete and the insert undo together as one step.
    UndoGroup group(*editor());
    if (to > from)
        send(Base::SCI_DELETERANGE, from, to - from);
    if (!bytes.isEmpty())
        editor()->SendScintilla(Base::SCI_INSERTTEXT, from, bytes.constData());
}
