// What assistive programs see of the editor: text, caret and selection in the
// offsets of Qt's strings, whatever the UTF-8 bytes the control holds.

#include "ui/editor/EditorAccessible.h"
#include "ui/editor/SheetEditor.h"

#include <QAccessible>
#include <QTest>

// Each test gets a fresh, exposed editor; the accessible interface is queried from it anew.
class TestEditorAccessible : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        editor = std::make_unique<SheetEditor>();
        editor->resize(400, 200);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    void cleanup() { editor.reset(); }

    void theEditorAnswersWithItsOwnInterface()
    {
        // The same interface is asked again after setReadOnly, so its state must follow the editor
        // live.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor.get());
        QVERIFY(dynamic_cast<EditorAccessible *>(iface));
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->textInterface());
        QVERIFY(iface->editableTextInterface());
        QVERIFY(iface->state().multiLine);
        QVERIFY(iface->state().editable);
        editor->setReadOnly(true);
        QVERIFY(!iface->state().editable);
    }

    void offsetsCountQtCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("p { color: red }\nq {}");
        QTest::newRow("two-byte letters") << QStringLiteral("/* Größe */\nä { content: \"ü\" }");
        // The emoji is two Qt characters (a surrogate pair) but four UTF-8 bytes, so byte and
        // character offsets part after it.
        QTest::newRow("a character beyond the first plane")
            << QStringLiteral("a::after { content: \"\U0001F600\" }\n\U0001F600 {}\nb {}");
        // Lines that are empty at the start and at the end test line bounds at offset 0 and at the
        // text's end.
        QTest::newRow("empty lines") << QStringLiteral("\n\n\U0001F600\n");
    }
    void offsetsCountQtCharacters()
    {
        QFETCH(QString, text);
        editor->setText(text);
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(editor.get())->textInterface();
        // Counted in Qt characters, text.size(), not in the bytes the control holds.
        QCOMPARE(t->characterCount(), text.size());
        QCOMPARE(t->text(0, t->characterCount()), text);
        for (int offset = 0; offset <= text.size(); ++offset) {
            // The line around every offset, also one between the halves of a character.
            const int lineStart = offset == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
            const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), offset);
            const int lineEnd = lineBreak < 0 ? int(text.size()) : int(lineBreak) + 1;
            int start = -1;
            int end = -1;
            QCOMPARE(t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                     text.mid(lineStart, lineEnd - lineStart));
            QCOMPARE(start, lineStart);
            QCOMPARE(end, lineEnd);
            // Only the caret and text checks are skipped there; the line check above is still made
            // between the halves.
            if (offset < text.size() && text.at(offset).isLowSurrogate())
                continue; // no caret between the halves of one character
            t->setCursorPosition(offset);
            QCOMPARE(t->cursorPosition(), offset);
            QCOMPARE(t->text(offset, text.size()), text.mid(offset));
        }
    }

    void selectionInBothDirections()
    {
        // "ä" is one character but two bytes, the emoji two characters but four bytes; offset 13
        // falls just after the emoji.
        const QString text = QStringLiteral("ä { color: \U0001F600 }");
        editor->setText(text);
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(editor.get())->textInterface();
        QCOMPARE(t->selectionCount(), 0);
        // Selection 0 from 2 to 13 covers "{ color: 😀", and selection() must hand back the same
        // offsets.
        t->setSelection(0, 2, 13);
        QCOMPARE(t->selectionCount(), 1);
        QCOMPARE(editor->selectedText(), text.mid(2, 11));
        int start = -1;
        int end = -1;
        t->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 13);
        t->removeSelection(0);
        QCOMPARE(t->selectionCount(), 0);
    }

    void editsAreOneUndoStepEach()
    {
        editor->setText(QStringLiteral("ä { color: red }"));
        QAccessibleEditableTextInterface *e
            = QAccessible::queryAccessibleInterface(editor.get())->editableTextInterface();
        // "red" spans 11 to 14; the replacement is undone whole by the last undo below.
        e->replaceText(11, 14, QStringLiteral("grün"));
        QCOMPARE(editor->text(), QStringLiteral("ä { color: grün }"));
        e->insertText(0, QStringLiteral("\U0001F600"));
        // After the emoji's two characters and "ä", offsets 3 to 5 are the blank and the brace.
        e->deleteText(3, 5);
        QCOMPARE(editor->text(), QStringLiteral("\U0001F600ä color: grün }"));
        // One undo each for the deletion and the insertion.
        editor->undo();
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("ä { color: grün }"));
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("ä { color: red }"));
        // A read-only editor ignores edits made through the interface.
        editor->setReadOnly(true);
        e->deleteText(0, 3);
        QCOMPARE(editor->text(), QStringLiteral("ä { color: red }"));
    }

    // What a listening assistive program is told when the caret moves or the
    // selection changes.
    void caretReports_data()
    {
        QTest::addColumn<long>("anchor");
        QTest::addColumn<long>("caret");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("cursor");
        // "ä\n😀b": "ä" is two bytes and one Qt character, the emoji four and two.
        QTest::newRow("caret after the emoji") << 7L << 7L << int(QAccessible::TextCaretMoved) << 0 << 0 << 4;
        QTest::newRow("\"ä\" selected") << 0L << 2L << int(QAccessible::TextSelectionChanged) << 0 << 1 << 1;
        // Anchor at byte 8 maps to 5 and the caret at byte 3 to 2; the span is reported from 2 to
        // 5 and the cursor stays at the caret.
        QTest::newRow("selected leftwards") << 8L << 3L << int(QAccessible::TextSelectionChanged) << 2 << 5 << 2;
    }
    void caretReports()
    {
        QFETCH(long, anchor);
        QFETCH(long, caret);
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, cursor);
        editor->setText(QStringLiteral("ä\n\U0001F600b"));
        // SCI_SETSEL takes byte positions, anchor first, then caret.
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, caret);
        // The rows expect a caret event when anchor and caret meet and a selection event
        // otherwise.
        const std::unique_ptr<QAccessibleEvent> report = EditorAccessible::caretReport(*editor);
        QCOMPARE(int(report->type()), type);
        if (report->type() == QAccessible::TextSelectionChanged) {
            const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(report.get());
            QCOMPARE(selection->selectionStart(), start);
            QCOMPARE(selection->selectionEnd(), end);
        }
        // QAccessibleTextSelectionEvent derives from QAccessibleTextCursorEvent, so this cast
        // holds for every row.
        QCOMPARE(static_cast<QAccessibleTextCursorEvent *>(report.get())->cursorPosition(), cursor);
    }

private:
    std::unique_ptr<SheetEditor> editor;
};

QTEST_MAIN(TestEditorAccessible)
#include "tst_editor_accessible.moc"
