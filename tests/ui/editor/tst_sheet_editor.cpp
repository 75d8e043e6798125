/*
 * Drives the sheet editor inside its pane as a user would and checks the resulting lines, caret,
 * undo history and change reports. Keystrokes are written as Stroke values: press sends a key as a
 * bare press and release, or types a string through QTest. Each test starts from a fresh pane made
 * in init; the editor pointer belongs to that pane and is valid only until cleanup. Lines and
 * columns in the editor's own calls are 1-based, while the SendScintilla calls use the control's
 * zero-based lines and byte positions.
 */
#include "EventWatcher.h"
#include "ui/editor/ChangeBatch.h"
#include "ui/editor/EditorPane.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/UndoGroup.h"

#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <functional>

namespace {

// A key and its modifiers, or text to type.
struct Stroke
{
    // Unused when text is set.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // When not empty it is typed, and key and modifiers are ignored.
    QString text;
};
using Strokes = QList<Stroke>;

// A key press with no text attached.
Stroke key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {k, m, {}};
}
Stroke typed(const QString &t)
{
    return {Qt::Key_unknown, Qt::NoModifier, t};
}

// Short names for the modifiers the data rows combine.
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

void press(QWidget *w, const Stroke &s)
{
    if (!s.text.isEmpty()) {
        // Each character goes as its own key event.
        QTest::keyClicks(w, s.text);
        return;
    }
    // Built by hand: QTest would attach a letter's text to Ctrl and Alt combinations.
    QKeyEvent down(QEvent::KeyPress, s.key, s.modifiers, QString());
    // sendEvent delivers at once, so the effect is visible on return.
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, s.key, s.modifiers, QString());
    QCoreApplication::sendEvent(w, &up);
}

} // namespace

// Registered so Stroke and lists of it can be test data columns.
Q_DECLARE_METATYPE(Stroke)
Q_DECLARE_METATYPE(Strokes)

class TestSheetEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The pane builds and owns the editor; editor below only points into it.
        pane = std::make_unique<EditorPane>();
        pane->resize(600, 400);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        editor = pane->editor();
        // Focused as for a user, though the keys are sent straight to the editor.
        editor->setFocus();
    }
    // Destroys the editor too; init sets the pointer again.
    void cleanup() { pane.reset(); }

    void keys_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QPoint>("caret"); // column, line (1-based)
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QPoint>("caretAfter");

        const QStringList two{"abcdef", "ab"};
        QTest::newRow("Down on the last line stays")
            << two << QPoint(2, 2) << Strokes{key(Qt::Key_Down)} << two << QPoint(2, 2);
        // The view scrolls; the caret stays put.
        QTest::newRow("Ctrl+Down scrolls, the caret stays")
            << two << QPoint(2, 1) << Strokes{key(Qt::Key_Down, Ctrl)} << two << QPoint(2, 1);
        QTest::newRow("Up on line 1 stays") << two << QPoint(3, 1) << Strokes{key(Qt::Key_Up)} << two << QPoint(3, 1);
        QTest::newRow("three letters on an empty line")
            << QStringList{"", ""} << QPoint(1, 2) << Strokes{typed("abc")} << QStringList{"", "abc"} << QPoint(4, 2);
        // The caret may stand past the end of "ab": End gives column 3, each Right one more.
        QTest::newRow("caret goes beyond the line end")
            << two << QPoint(1, 2) << Strokes{key(Qt::Key_End), key(Qt::Key_Right), key(Qt::Key_Right)} << two
            << QPoint(5, 2);
        // Typing in that space fills the gap with blanks, so x lands after two of them.
        QTest::newRow("typing beyond the end pads with blanks")
            << two << QPoint(3, 2) << Strokes{key(Qt::Key_Right), key(Qt::Key_Right), typed("x")}
            << QStringList{"abcdef", "ab  x"} << QPoint(6, 2);
        // Column 5 survives the one-letter line and comes back on the third.
        QTest::newRow("column kept across a shorter line")
            << QStringList{"abcdef", "a", "abcdef"} << QPoint(5, 1) << Strokes{key(Qt::Key_Down), key(Qt::Key_Down)}
            << QStringList{"abcdef", "a", "abcdef"} << QPoint(5, 3);
        QTest::newRow("Home and End") << two << QPoint(3, 1) << Strokes{key(Qt::Key_End)} << two << QPoint(7, 1);
        QTest::newRow("Ctrl+End, Ctrl+Home")
            << two << QPoint(3, 1) << Strokes{key(Qt::Key_End, Ctrl), key(Qt::Key_Home, Ctrl)} << two << QPoint(1, 1);
        // Two word steps from the start of "color: red" end before "red", at column 8.
        QTest::newRow("Ctrl+Right goes word-wise")
            << QStringList{"color: red"} << QPoint(1, 1) << Strokes{key(Qt::Key_Right, Ctrl), key(Qt::Key_Right, Ctrl)}
            << QStringList{"color: red"} << QPoint(8, 1);
        QTest::newRow("Shift+Right selects")
            << QStringList{"abc"} << QPoint(1, 1)
            << Strokes{key(Qt::Key_Right, Shift), key(Qt::Key_Right, Shift), typed("X")} << QStringList{"Xc"}
            << QPoint(2, 1);
        QTest::newRow("Shift+Ctrl+Right selects a word")
            << QStringList{"abc def"} << QPoint(1, 1) << Strokes{key(Qt::Key_Right, Ctrl | Shift), typed("X")}
            << QStringList{"Xdef"} << QPoint(2, 1);
        QTest::newRow("Delete") << QStringList{"abc"} << QPoint(2, 1) << Strokes{key(Qt::Key_Delete)}
                                << QStringList{"ac"} << QPoint(2, 1);
        QTest::newRow("Backspace") << QStringList{"abc"} << QPoint(3, 1) << Strokes{key(Qt::Key_Backspace)}
                                   << QStringList{"ac"} << QPoint(2, 1);
        // From the end of "margin auto" only "auto" goes; the blank stays.
        QTest::newRow("Ctrl+Backspace deletes the word before")
            << QStringList{"margin auto"} << QPoint(12, 1) << Strokes{key(Qt::Key_Backspace, Ctrl)}
            << QStringList{"margin "} << QPoint(8, 1);
        // From column 3, "rgin" goes up to the blank; the next word stays.
        QTest::newRow("Ctrl+T deletes to the end of the word")
            << QStringList{"margin auto"} << QPoint(3, 1) << Strokes{key(Qt::Key_T, Ctrl)} << QStringList{"ma auto"}
            << QPoint(3, 1);
        QTest::newRow("Ctrl+Y deletes the line")
            << QStringList{"a", "b", "c"} << QPoint(1, 2) << Strokes{key(Qt::Key_Y, Ctrl)} << QStringList{"a", "c"}
            << QPoint(1, 2);
        QTest::newRow("Shift+Ctrl+Y deletes to the line end")
            << QStringList{"abcdef"} << QPoint(3, 1) << Strokes{key(Qt::Key_Y, Ctrl | Shift)} << QStringList{"ab"}
            << QPoint(3, 1);
        QTest::newRow("Enter keeps the indent")
            << QStringList{"    color: red;"} << QPoint(16, 1) << Strokes{key(Qt::Key_Return)}
            << QStringList{"    color: red;", "    "} << QPoint(5, 2);
        // One blank goes, not the tab and not a whole indent step.
        QTest::newRow("Backspace after a tab deletes the blank before the caret")
            << QStringList{"    color: red;", "\t            x"} << QPoint(13, 2) << Strokes{key(Qt::Key_Backspace)}
            << QStringList{"    color: red;", "\t           x"} << QPoint(12, 2);
        QTest::newRow("Enter drops trailing blanks")
            << QStringList{"a {   "} << QPoint(7, 1) << Strokes{key(Qt::Key_Return)} << QStringList{"a {", ""}
            << QPoint(1, 2);
        QTest::newRow("Enter splits, Ctrl+M too") << QStringList{"ab"} << QPoint(2, 1) << Strokes{key(Qt::Key_M, Ctrl)}
                                                  << QStringList{"a", "b"} << QPoint(1, 2);
        // Two Tabs on an empty line end below "color" of the line above, at column 7, filled with
        // blanks.
        QTest::newRow("Tab goes below the next word above")
            << QStringList{"h1 {  color: red;", ""} << QPoint(1, 2) << Strokes{key(Qt::Key_Tab), key(Qt::Key_Tab)}
            << QStringList{"h1 {  color: red;", "      "} << QPoint(7, 2);
        // Nothing above to align with: from column 3 the blanks reach column 9, the next stop
        // eight columns on.
        QTest::newRow("Tab without a word above inserts blanks to the tab stop")
            << QStringList{"ab"} << QPoint(3, 1) << Strokes{key(Qt::Key_Tab)} << QStringList{"ab      "}
            << QPoint(9, 1);
        // Ten blanks shrink in one Backspace to the four of the line above.
        QTest::newRow("Backspace in the indent steps back to the indent above")
            << QStringList{"    color: red;", "          "} << QPoint(11, 2) << Strokes{key(Qt::Key_Backspace)}
            << QStringList{"    color: red;", "    "} << QPoint(5, 2);
        QTest::newRow("Insert switches to overwriting")
            << QStringList{"abc"} << QPoint(1, 1) << Strokes{key(Qt::Key_Insert), typed("xy")} << QStringList{"xyc"}
            << QPoint(3, 1);
        // After undo, redo and undo only "a" is left, so both typed letters are one undo step.
        QTest::newRow("Alt+Backspace undoes, Shift+Alt+Backspace redoes")
            << QStringList{"a"} << QPoint(2, 1)
            << Strokes{typed("bc"), key(Qt::Key_Backspace, Alt), key(Qt::Key_Backspace, Alt | Shift),
                       key(Qt::Key_Backspace, Alt)}
            << QStringList{"a"} << QPoint(2, 1);
        QTest::newRow("bookmarks: set with Shift+Ctrl+digit, go with Ctrl+digit")
            << QStringList{"a", "bb", "c"} << QPoint(2, 2)
            << Strokes{key(Qt::Key_3, Ctrl | Shift), key(Qt::Key_Home, Ctrl), key(Qt::Key_3, Ctrl)}
            << QStringList{"a", "bb", "c"} << QPoint(1, 2);
        // Two indents and one unindent leave eight blanks, so one step is eight here; the
        // selection end follows to column 10.
        QTest::newRow("Shift+Ctrl+I and U indent and unindent the lines")
            << QStringList{"a", "b"} << QPoint(1, 1)
            << Strokes{key(Qt::Key_Down, Shift), key(Qt::Key_End, Shift), key(Qt::Key_I, Ctrl | Shift),
                       key(Qt::Key_I, Ctrl | Shift), key(Qt::Key_U, Ctrl | Shift)}
            << QStringList{"        a", "        b"} << QPoint(10, 2);
        // From the "{" at column 3 the caret lands just after its "}".
        QTest::newRow("Shift+Ctrl+B goes to the matching bracket")
            << QStringList{"a { b }"} << QPoint(3, 1) << Strokes{key(Qt::Key_B, Ctrl | Shift)} << QStringList{"a { b }"}
            << QPoint(8, 1);
        // press attaches no text, so an unbound combination inserts no letter.
        QTest::newRow("unbound Ctrl key types nothing")
            << QStringList{"a"} << QPoint(1, 1) << Strokes{key(Qt::Key_Q, Ctrl | Shift), key(Qt::Key_E, Ctrl)}
            << QStringList{"a"} << QPoint(1, 1);
    }
    void keys()
    {
        QFETCH(QStringList, lines);
        QFETCH(QPoint, caret);
        QFETCH(Strokes, strokes);
        QFETCH(QStringList, expected);
        QFETCH(QPoint, caretAfter);
        editor->setLines(lines);
        // Line first, then column.
        editor->setCaretPosition(caret.y(), caret.x());
        for (const Stroke &s : strokes)
            press(editor, s);
        QCOMPARE(editor->allLines(), expected);
        // Compared as (column, line), matching the data's QPoint.
        QCOMPARE(QPoint(editor->caretColumn(), editor->caretLine()), caretAfter);
    }

    void selectionModes_data()
    {
        QTest::addColumn<Qt::Key>("mode");
        QTest::addColumn<QStringList>("expected");
        // Caret after "a", then one line down and one right: normal deletes "bcd" with the break
        // and "ef", column deletes "b" and "f", whole lines delete the first two lines.
        QTest::newRow("normal") << Qt::Key_N << QStringList{"agh", "ijkl"};
        QTest::newRow("column") << Qt::Key_C << QStringList{"acd", "egh", "ijkl"};
        QTest::newRow("whole lines") << Qt::Key_L << QStringList{"ijkl"};
    }
    void selectionModes()
    {
        QFETCH(Qt::Key, mode);
        QFETCH(QStringList, expected);
        editor->setLines({"abcd", "efgh", "ijkl"});
        editor->setCaretPosition(1, 2);
        // Shift+Ctrl with N, C or L picks the selection mode before the caret moves.
        press(editor, key(mode, Ctrl | Shift));
        press(editor, key(Qt::Key_Down, Shift));
        press(editor, key(Qt::Key_Right, Shift));
        press(editor, key(Qt::Key_Delete));
        QCOMPARE(editor->allLines(), expected);
    }

    // Whole lines selected are deleted as lines: no empty line stays in their place.
    void deletingWholeLines_data()
    {
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("linesDown");
        QTest::addColumn<Stroke>("deletion");
        QTest::addColumn<QStringList>("expected");
        // Shift+Delete cuts, and removes the lines the same way.
        const Stroke del = key(Qt::Key_Delete), back = key(Qt::Key_Backspace), cut = key(Qt::Key_Delete, Shift);
        QTest::newRow("one line, Delete") << 2 << 0 << del << QStringList{"abcd", "ijkl"};
        QTest::newRow("the first line") << 1 << 0 << del << QStringList{"efgh", "ijkl"};
        QTest::newRow("the last two lines") << 2 << 1 << del << QStringList{"abcd"};
        // Deleting every line leaves one empty line, not an empty text.
        QTest::newRow("every line") << 1 << 2 << del << QStringList{QString()};
        QTest::newRow("Backspace") << 1 << 1 << back << QStringList{"ijkl"};
        QTest::newRow("cut") << 2 << 0 << cut << QStringList{"abcd", "ijkl"};
    }
    void deletingWholeLines()
    {
        QFETCH(int, caretLine);
        QFETCH(int, linesDown);
        QFETCH(Stroke, deletion);
        QFETCH(QStringList, expected);
        editor->setLines({"abcd", "efgh", "ijkl"});
        editor->setCaretPosition(caretLine, 2);
        // Whole-line mode; Shift+Right starts the selection on the caret line and each Shift+Down
        // adds one more.
        press(editor, key(Qt::Key_L, Ctrl | Shift));
        press(editor, key(Qt::Key_Right, Shift));
        for (int i = 0; i < linesDown; ++i)
            press(editor, key(Qt::Key_Down, Shift));
        press(editor, deletion);
        QCOMPARE(editor->allLines(), expected);
        // A single undo restores every deleted line.
        editor->undo();
        QCOMPARE(editor->allLines(), (QStringList{"abcd", "efgh", "ijkl"}));
    }

    // With special characters shown, every line end carries the name of the file's line
    // end, though the control holds LF.
    void lineEndMarksNameTheFilesLineEnds()
    {
        editor->setLines({"p {}", "q {}"});
        editor->setShowSpecialChars(true);
        pane->resize(400, 200);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0);
        const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, end));
        const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, end));
        // A row halfway down the first text line, through the letters of the mark.
        const int middle = y + int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0)) / 2;
        // The mark right of the first line's end, as dark pixels across its middle.
        const auto markWidth = [&] {
            const QImage image = editor->viewport()->grab().toImage();
            int dark = 0;
            // Counts dark pixels in the 80 pixels right of the line end.
            for (int i = x; i < x + 80; ++i)
                dark += qGray(image.pixel(i, middle)) < 128;
            return dark;
        };
        const int lf = markWidth();
        QVERIFY(lf > 0);
        // The control still holds LF; only the shown name changes, and the longer name darkens
        // more pixels.
        editor->setLineEndMark(QStringLiteral("CRLF"));
        QVERIFY2(markWidth() > lf + 5, qPrintable(QStringLiteral("%1 %2").arg(lf).arg(markWidth())));
        editor->setShowSpecialChars(false);
        // With special characters off there is no mark at all.
        QCOMPARE(markWidth(), 0);
    }

    void settingLinesIsNoChange()
    {
        QSignalSpy changes(editor, &SheetEditor::changed);
        editor->setLines({"a", "b"});
        QCOMPARE(editor->lineCount(), 2);
        QVERIFY(!editor->isDocumentModified());
        QVERIFY(!editor->canUndoEdit());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(QPoint(editor->caretColumn(), editor->caretLine()), QPoint(1, 1));
    }

    void emptyTextAndOneEmptyLineDiffer()
    {
        editor->setLines({});
        // An empty list gives no lines, unlike one empty line; a trailing empty line comes back as
        // it went in.
        QCOMPARE(editor->lineCount(), 0);
        QCOMPARE(editor->allLines(), QStringList());
        editor->setLines({QString()});
        QCOMPARE(editor->lineCount(), 1);
        QCOMPARE(editor->allLines(), QStringList{QString()});
        editor->setLines({"a", ""});
        QCOMPARE(editor->allLines(), (QStringList{"a", ""}));
    }

    void oneChangeReportPerAction()
    {
        editor->setLines({"abc"});
        QSignalSpy changes(editor, &SheetEditor::changed);
        press(editor, typed("x"));
        // One typed letter, one report.
        QCOMPARE(changes.count(), 1);
        editor->selectAll();
        editor->replaceSelection(QStringLiteral("new"));
        QCOMPARE(changes.count(), 2); // a deletion and an insertion, one report
        {
            // The group's two edits are reported once, when it goes out of scope, and undone
            // together.
            UndoGroup group(*editor);
            editor->insertRecordedLine(0, QStringLiteral("top"));
            editor->replaceSelection(QStringLiteral("!"));
        }
        QCOMPARE(changes.count(), 3);
        editor->undo();
        QCOMPARE(changes.count(), 4);
        // "top" and the replacement both vanish with one undo.
        QCOMPARE(editor->allLines(), QStringList{"new"});
        press(editor, key(Qt::Key_Right));
        QCOMPARE(changes.count(), 4); // moving the caret changes nothing
    }

    // A typed key is painted before the change is reported: what the report sets off
    // (the analysis of the whole sheet) does not hold the key back from the screen.
    void aKeyIsShownBeforeItsChangeIsReported()
    {
        editor->setLines({"p { color: red }"});
        editor->setCaretPosition(1, 4);
        // Lets pending events run before paints start being counted.
        QTest::qWait(50);
        bool paintedBeforeReport = false;
        int paints = 0;
        // Counts paints of the viewport; the changed handler records whether one came before it.
        const EventWatcher spy(editor->viewport(), QEvent::Paint, [&](QEvent *) { ++paints; });
        connect(editor, &SheetEditor::changed, this, [&] { paintedBeforeReport = paints > 0; });
        press(editor, typed("x"));
        QVERIFY(paintedBeforeReport);
        paints = 0;
        // The last argument marks an auto-repeated press; its "y" goes in after the x typed
        // before.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), true);
        QCoreApplication::sendEvent(editor, &repeat);
        QVERIFY(!paintedBeforeReport); // a held key's repeats wait for the next frame
        QCOMPARE(editor->allLines(), QStringList{"p {xy color: red }"});
        paints = 0;
        press(editor, key(Qt::Key_Right)); // a move is painted at the next frame as ever
        QCOMPARE(paints, 0);
    }

    // A new text is another sheet, not an edit: reported as such, once, and at the end
    // of the action it came with, so that listeners see the rest of that action too.
    void aNewTextIsReportedOnceAtTheEndOfItsAction()
    {
        QSignalSpy replaced(editor, &SheetEditor::textReplaced);
        QSignalSpy changed(editor, &SheetEditor::changed);
        // Loading a text reports textReplaced only, never changed.
        editor->setLines({"a {}"});
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(changed.count(), 0);
        {
            // Inside a batch the replacement is held back and reported once when the batch ends.
            ChangeBatch batch(*editor);
            editor->setLines({"b {}"});
            QCOMPARE(replaced.count(), 1);
        }
        QCOMPARE(replaced.count(), 2);
        QCOMPARE(changed.count(), 0);
        // Appending recorded lines is an edit: changed, not textReplaced.
        editor->appendRecordedLines({"c {}"});
        QCOMPARE(replaced.count(), 2);
        QCOMPARE(changed.count(), 1);
    }

    // Lines added from code must never make a later undo hit the wrong characters.
    void lineListOperationsKeepUndoExact()
    {
        editor->setLines({"a {", "}"});
        editor->setCaretPosition(2, 2);
        // Column 2 of "}" is after the brace, so the line becomes "} x".
        press(editor, typed(" x"));
        // Index 0 puts the comment above everything.
        editor->insertRecordedLine(0, QStringLiteral("/* top */"));
        pane->appendCommentTemplate();
        QCOMPARE(editor->allLines(),
                 (QStringList{"/* top */", "a {", "} x", "", QString::fromUtf8("/* Kommentar für CSS-Dateien*/"), ""}));
        // Undoing everything must give back exactly the loaded lines, so each recorded insertion
        // must be undone at its own place.
        while (editor->canUndoEdit())
            editor->undo();
        QCOMPARE(editor->allLines(), (QStringList{"a {", "}"}));
    }

    // The template is an edit like any other: it marks the document and can be undone.
    void commentTemplateIsOneUndoableEdit()
    {
        editor->setLines({"p {}"});
        editor->setCaretPosition(1, 3);
        QSignalSpy changes(editor, &SheetEditor::changed);
        // Each click appends an empty line, the comment and an empty line at the end, and leaves
        // the caret where it was.
        pane->commentButton()->click();
        pane->commentButton()->click();
        const QString comment = QString::fromUtf8("/* Kommentar für CSS-Dateien*/");
        QCOMPARE(editor->allLines(), (QStringList{"p {}", "", comment, "", "", comment, ""}));
        QCOMPARE(QPoint(editor->caretColumn(), editor->caretLine()), QPoint(3, 1));
        QVERIFY(editor->isDocumentModified());
        // One report per click, each undone on its own.
        QCOMPARE(changes.count(), 2);
        editor->undo();
        QCOMPARE(editor->allLines(), (QStringList{"p {}", "", comment, ""}));
        editor->undo();
        QCOMPARE(editor->allLines(), QStringList{"p {}"});
        // Undoing back to the loaded text clears the modified flag.
        QVERIFY(!editor->isDocumentModified());
    }

    void commentTemplateOnAnEmptyText()
    {
        editor->setLines({});
        // Even from no lines the template brings its empty line before the comment.
        pane->appendCommentTemplate();
        QCOMPARE(editor->allLines(), (QStringList{"", QString::fromUtf8("/* Kommentar für CSS-Dateien*/"), ""}));
    }

    void replaceSelectionRightOfTheLineEnd()
    {
        editor->setLines({"ab"});
        // Column 5 is two past the end of "ab"; the gap becomes blanks and the caret ends after
        // the inserted text, at column 10.
        editor->setCaretPosition(1, 5);
        editor->replaceSelection(QStringLiteral("c: d;"));
        QCOMPARE(editor->allLines(), QStringList{"ab  c: d;"});
        QCOMPARE(editor->caretColumn(), 10);
    }

    void clearAllForgetsEverything()
    {
        editor->setLines({"a", "b"});
        editor->setBookmark(1, 2);
        press(editor, typed("x"));
        editor->clearAll();
        QCOMPARE(editor->lineCount(), 0);
        QCOMPARE(editor->bookmarkLine(1), 0);
        QVERIFY(!editor->canUndoEdit());
        QVERIFY(!editor->isDocumentModified());
    }

    void gutterButtonHidesNumbersUntilPressedAgain()
    {
        editor->setLines({"a"});
        QVERIFY(pane->lineNumbersButton()->isChecked());
        // Margin 0 holds the line numbers; the button hides it and margin 1 together.
        QVERIFY(editor->marginWidth(0) > 0);
        pane->lineNumbersButton()->click();
        QCOMPARE(editor->marginWidth(0), 0);
        QCOMPARE(editor->marginWidth(1), 0);
        editor->setLineNumbersVisible(true); // what the settings do: no effect while the gutter is hidden
        QCOMPARE(editor->marginWidth(0), 0);
        pane->lineNumbersButton()->click();
        QVERIFY(editor->marginWidth(0) > 0);
        QVERIFY(editor->marginWidth(1) > 0);
    }

    void gutterFitsAtLeastFourDigits()
    {
        editor->setLines({"a"});
        const int small = editor->marginWidth(0);
        // Up to 9999 lines the width stays that of four digits; the 10000th line needs a fifth.
        editor->setLines(QStringList(9999, QStringLiteral("a")));
        QCOMPARE(editor->marginWidth(0), small);
        editor->setLines(QStringList(10000, QStringLiteral("a")));
        QVERIFY(editor->marginWidth(0) > small);
    }

    void specialCharactersButton()
    {
        QVERIFY(!pane->formattingMarksButton()->isChecked());
        QVERIFY(!editor->showSpecialChars());
        pane->formattingMarksButton()->click();
        QVERIFY(editor->showSpecialChars());
        // The button shows both blanks and line ends.
        QCOMPARE(editor->whitespaceVisibility(), QsciScintilla::WsVisible);
        QVERIFY(editor->eolVisibility());
    }

    void droppedFilesAreNotText()
    {
        editor->setLines({"a"});
        QSignalSpy dropped(editor, &SheetEditor::filesDropped);
        QMimeData mime;
        // Data carrying only a file URL.
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.css"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &drop);
        // The drop is reported as local paths and inserts no text.
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped[0][0].toStringList(), QStringList{"/tmp/x.css"});
        QCOMPARE(editor->allLines(), QStringList{"a"});
    }

    void clickPlacesTheCaretAndReports()
    {
        editor->setLines({"first line", "second line", "third"});
        QSignalSpy clicks(editor, &SheetEditor::clickReport);
        press(editor, key(Qt::Key_Down));
        const int lineHeight = editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
        const int x = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0,
                                            editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(x + 2, 2 * lineHeight + lineHeight / 2));
        QCOMPARE(clicks.count(), 1);
        // The click puts the caret on the third line (1-based) and is reported once.
        QCOMPARE(editor->caretLine(), 3);
    }

    void scrollBarDragShowsTheTopLine()
    {
        editor->setLines(QStringList(500, QStringLiteral("p {}")));
        emit editor->verticalScrollBar()->sliderMoved(41);
        QCOMPARE(QToolTip::text(), QStringLiteral("Top Line: 42"));
    }

private:
    // Owns the editor for the length of one test.
    std::unique_ptr<EditorPane> pane;
    // Points into pane; set again in every init.
    SheetEditor *editor = nullptr;
};

QTEST_MAIN(TestSheetEditor)
#include "tst_sheet_editor.moc"
