#pragma once

#include <QAccessibleWidget>

#include <memory>

class SheetEditor;

// What screen readers and other assistive programs see of the editor: its text,
// caret and selection, in the offsets of Qt's strings (UTF-16 code units).
//
// The control brings an interface of its own, but that one counts the characters
// from the start of the sheet up to the caret at every repaint, whether an assistive
// program listens or not (a few milliseconds per key on a long sheet). This one asks
// the control's index of line starts, kept only once an assistive program reads the
// text, and reports caret moves only while one listens.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit EditorAccessible(SheetEditor *editor);

    // Makes every SheetEditor answer with this interface; the control's must be
    // installed already (it is once a control exists), as the latest factory wins.
    static void install();
    // Tells a listening assistive program where the caret and the selection are.
    static void reportCaret(SheetEditor &editor);
    // What that report says: the caret moved, or the selection changed.
    static std::unique_ptr<QAccessibleEvent> caretReport(SheetEditor &editor);

    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    SheetEditor *editor() const;
    long send(unsigned int message, unsigned long w = 0, long l = 0) const;
    // Between the control's byte positions and the offsets of the text as a QString.
    int offsetOf(long position) const;
    long positionOf(int offset) const;
    bool writable() const;
};
