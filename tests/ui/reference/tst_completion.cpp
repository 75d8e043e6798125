// Completion in the real main window, from the shipped reference data.

#include "MainWindowFixture.h"
#include "ui/reference/CompletionController.h"
#include "ui/reference/PropertyTips.h"

namespace {

// Scintilla's SCI_AUTOCACTIVE returns non-zero while an autocompletion list is open, so this
// reports whether the user would see a list right now.
bool listShown(SheetEditor *editor)
{
    return editor->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0;
}

} // namespace

class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function, so every test gets a fresh, opened main window
    // and cannot see lists, text or settings left by another test.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
        // The controller is looked up among the window's children instead of being built here, so
        // the tests drive the same instance the window uses.
        completion = f->window->findChild<CompletionController *>();
        QVERIFY(completion);
    }
    // Resetting the fixture after each test destroys the window, and with it the object the
    // completion pointer refers to.
    void cleanup() { f.reset(); }

    // Two letters open the property list; taking a property writes "name: " and opens
    // its values; taking a value writes it and its ";". One undo step each.
    void propertyThenValue()
    {
        SheetEditor *e = f->editor();
        e->setText(QStringLiteral("a {\n  \n}"));
        e->setCursorPosition(1, 2);
        QTest::keyClick(e, Qt::Key_F);
        // A single letter opens nothing; the list only appears once a second letter is typed.
        QVERIFY(!listShown(e));
        QTest::keyClick(e, Qt::Key_L);
        QVERIFY(listShown(e));
        // "fl" matches "overflow" as well as "float", so matching goes by containment rather than
        // by prefix, and "float" comes first.
        QCOMPARE(completion->offered(), (QStringList{"float", "overflow"}));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->text(), QStringLiteral("a {\n  float: \n}"));
        // The value list opens after the property is taken rather than in the same key event, so
        // QTRY_VERIFY polls until it appears or times out.
        QTRY_VERIFY(listShown(e));
        QCOMPARE(completion->offered().mid(0, 2), (QStringList{"left", "right"})); // CSS Level 2's
        QVERIFY(completion->offered().endsWith(QStringLiteral("revert")));
        // Down moves the selection from "left" to "right".
        QTest::keyClick(e, Qt::Key_Down);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->text(), QStringLiteral("a {\n  float: right;\n}"));
        QVERIFY(!listShown(e));
        // The first undo removes "right;" in one step, and the second turns "float: " back into
        // the typed "fl", so each completion is a single undo step.
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("a {\n  float: \n}"));
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("a {\n  fl\n}"));
    }

    // Typing narrows the list to the words holding what is typed; Escape closes it.
    void typingNarrowsTheList()
    {
        SheetEditor *e = f->editor();
        e->setText(QStringLiteral("p { }"));
        // Index 4 is between "{ " and "}", so the typed letters land inside the empty rule.
        e->setCursorPosition(0, 4);
        QTest::keyClicks(e, QStringLiteral("te"));
        QVERIFY(listShown(e));
        const QStringList te = completion->offered();
        QVERIFY(te.contains(QStringLiteral("text-align")) && te.contains(QStringLiteral("letter-spacing")));
        // The test expects a word starting with "te" to be ranked ahead of one that only holds it
        // inside.
        QVERIFY(te.indexOf(QStringLiteral("text-align")) < te.indexOf(QStringLiteral("letter-spacing")));
        QTest::keyClick(e, Qt::Key_X);
        QVERIFY(listShown(e));
        QVERIFY(!completion->offered().contains(QStringLiteral("letter-spacing")));
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(!listShown(e));
        // Escape only closes the list; the letters typed so far stay in the text.
        QCOMPARE(e->text(), QStringLiteral("p { tex}"));
    }

    // Shift+Space and Ctrl+Space ask for the list: element names outside rules, nothing
    // in a comment; a value's ";" is not written twice.
    void askingForTheList_data()
    {
        QTest::addColumn<QString>("text"); // "|" marks the caret
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QString>("firstOffered"); // empty: no list
        // Outside any rule the list offers element names, so "bl" leads with "blockquote".
        QTest::newRow("element names") << "bl|" << int(Qt::ShiftModifier) << "blockquote";
        // The text already holds a ";" after the caret; the semicolon count checked in
        // askingForTheList proves that taking the value does not add a second one.
        QTest::newRow("values with Ctrl") << "a { display: |; }" << int(Qt::ControlModifier) << "inline";
        QTest::newRow("in a comment") << "/* a { col| */" << int(Qt::ShiftModifier) << "";
        QTest::newRow("in a string") << "a { content: 'x|' }" << int(Qt::ControlModifier) << "";
        // Inside url( … ) the ";" does not end a declaration, so "col" is not taken as a property
        // start.
        QTest::newRow("in an address") << "a { background: url(x;col|) }" << int(Qt::ControlModifier) << "";
        // The row has one ";" and taking "font-display" must keep that count, so a descriptor name
        // is written without a semicolon.
        QTest::newRow("a descriptor of @font-face")
            << "@font-face { src: url(x); font-d| }" << int(Qt::ControlModifier) << "font-display";
        QTest::newRow("a property in @page") << "@page { marg| }" << int(Qt::ControlModifier) << "margin";
    }

    // With the property tips on, the list stays open while typing and after ": ", and
    // the tip shows once the list is gone.
    void theListAndTheTipTogether()
    {
        SheetEditor *e = f->editor();
        // The tips are expected to be switched on by default.
        QVERIFY(e->propertyTipsEnabled());
        auto *tips = f->window->findChild<PropertyTips *>();
        e->setText(QStringLiteral("a {\n  \n}"));
        e->setCursorPosition(1, 2);
        // Keys are sent one at a time, with events processed after each, so the controller and the
        // tips react between keystrokes as they would for a user.
        for (const char c : QByteArray("border-co")) {
            QTest::keyClick(e, c);
            QCoreApplication::processEvents();
        }
        QVERIFY(listShown(e));
        QVERIFY(completion->offered().contains(QStringLiteral("border-color")));
        QTest::keyClick(e, Qt::Key_Escape);
        QCoreApplication::processEvents();
        e->setText(QStringLiteral("a {\n  color\n}"));
        e->setCursorPosition(1, 7);
        QTest::keyClick(e, ':');
        QTest::keyClick(e, ' ');
        QCoreApplication::processEvents();
        QVERIFY(listShown(e));
        // While the value list is open after "color: ", no tip is shown over it.
        QCOMPARE(tips->shownTip(), QString());
        QTest::keyClick(e, Qt::Key_Escape);
        // The tip appears only after the list has closed, so the check polls.
        QTRY_VERIFY(tips->shownTip().startsWith(QLatin1String("color: <color>")));
    }

    // In the block of @font-face its descriptors are offered, not the properties.
    void descriptorsWhereTheyBelong()
    {
        SheetEditor *e = f->editor();
        e->setText(QStringLiteral("@font-face {\n  \n}\na {\n  \n}"));
        e->setCursorPosition(1, 2);
        QTest::keyClick(e, Qt::Key_S);
        QTest::keyClick(e, Qt::Key_R);
        QVERIFY(listShown(e));
        QCOMPARE(completion->offered(), QStringList{"src"});
        QTest::keyClick(e, Qt::Key_Escape);
        e->setCursorPosition(4, 2);
        QTest::keyClick(e, Qt::Key_S);
        QTest::keyClick(e, Qt::Key_R);
        QVERIFY(!completion->offered().contains(QStringLiteral("src")));
    }
    void askingForTheList()
    {
        QFETCH(QString, text);
        QFETCH(int, modifier);
        QFETCH(QString, firstOffered);
        SheetEditor *e = f->editor();
        // Every row is a single line, so the offset of "|" is also the column passed to
        // setCursorPosition after the marker is removed.
        const int caret = int(text.indexOf(QLatin1Char('|')));
        e->setText(QString(text).remove(caret, 1));
        e->setCursorPosition(0, caret);
        QTest::keyClick(e, Qt::Key_Space, Qt::KeyboardModifiers(modifier));
        QCOMPARE(e->text(), QString(text).remove(caret, 1)); // the key types nothing
        // A list must be shown exactly when the row names a first entry; an empty entry means no
        // list at all.
        QCOMPARE(listShown(e), !firstOffered.isEmpty());
        if (firstOffered.isEmpty())
            return;
        QCOMPARE(completion->offered().first(), firstOffered);
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(e->text().contains(firstOffered));
        // Taking the first entry must leave the number of ";" unchanged: none is added after
        // "blockquote" or "margin", and none is doubled in "display: |;".
        QCOMPARE(e->text().count(QLatin1Char(';')), text.count(QLatin1Char(';')));
    }

    void switchedOff()
    {
        SheetEditor *e = f->editor();
        // With completion disabled, neither typing two letters nor triggering the explicit
        // complete action may open a list.
        e->setCompletionEnabled(false);
        e->setText(QStringLiteral("a {  }"));
        e->setCursorPosition(0, 4);
        QTest::keyClicks(e, QStringLiteral("fl"));
        f->action("actionComplete")->trigger();
        QVERIFY(!listShown(e));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
    // This is a non-owning pointer into the fixture's window, set in init and valid only until
    // cleanup resets the fixture.
    CompletionController *completion = nullptr;
};

// QTEST_MAIN supplies main() to run the private slots. Including the .moc file is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCompletion)
#include "tst_completion.moc"
