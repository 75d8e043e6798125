// The reference panels on the real main window: clicks show values, double-clicks insert.

#include "MainWindowFixture.h"
#include "core/i18n/UiTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

QStringList topTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Finds the first exact match at any depth, expands every ancestor and scrolls to it, so that a
// mouse event aimed at its rectangle lands on it; returns nullptr when nothing matches, with the
// tree left untouched.
QTreeWidgetItem *item(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return nullptr;
    // A child under a collapsed parent has no visible rectangle, so without expanding the chain up
    // to the top level a click at its centre would hit some other row.
    for (QTreeWidgetItem *p = found.first()->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(found.first());
    return found.first();
}

// Left-clicks the matching row at its centre; on no match the failure is recorded with the
// searched text as message and the helper returns before clicking.
void click(QTreeWidget *tree, const QString &text)
{
    QTreeWidgetItem *it = item(tree, text);
    QVERIFY2(it, qPrintable(text));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(it).center());
}

// A double-click on the colour list's row of that text.
void doubleClickRow(QListWidget *list, const QString &text)
{
    // value(0) yields nullptr when no row matches, so QVERIFY reports a missing colour instead of
    // the code dereferencing an empty list.
    QListWidgetItem *row = list->findItems(text, Qt::MatchExactly).value(0);
    QVERIFY(row);
    list->scrollToItem(row);
    const QPoint at = list->visualItemRect(row).center();
    // The single click comes first, as with a real mouse, so the row is already current when the
    // double-click reaches the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The tree counterpart of doubleClickRow: expands and scrolls through item(), then clicks once and
// double-clicks at the same point.
void doubleClick(QTreeWidget *tree, const QString &text)
{
    QTreeWidgetItem *it = item(tree, text);
    QVERIFY2(it, qPrintable(text));
    const QPoint at = tree->visualItemRect(it).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Drives the element, property, value and colour panels by their object names on a window that the
// fixture opens anew for each test function.
class TestReferencePanels : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so each one starts from a fresh window; the four panel
    // pointers belong to that window and must not be used after cleanup resets the fixture.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
        elements = f->find<QTreeWidget>("elementTree");
        properties = f->find<QTreeWidget>("propertyTree");
        values = f->find<QTreeWidget>("valueTree");
        colours = f->find<QListWidget>("colourList");
    }
    void cleanup() { f.reset(); }

    // The state right after opening: CSS Level 2 chosen, headings from the definition file
    // present, the value tree shown with 11 top-level rows, the colour list hidden and no message
    // box asked.
    void startState()
    {
        QCOMPARE(f->find<QComboBox>("definitionChooser")->currentText(), QStringLiteral("CSS Level 2"));
        QVERIFY(topTexts(properties).contains(QStringLiteral("Font-Format")));
        QVERIFY(topTexts(properties).contains(QStringLiteral("Aural"))); // from the file, not the built-in list
        QCOMPARE(topTexts(values).size(), 11);
        // value(0) gives an empty string on an empty tree, so an empty element panel fails here
        // rather than crashing.
        QCOMPARE(topTexts(elements).value(0), QStringLiteral("a"));
        QVERIFY(topTexts(elements).contains(QStringLiteral("article")));
        QVERIFY(values->isVisible());
        QVERIFY(!colours->isVisible());
        QVERIFY(f->dialogs.asked.isEmpty());
    }

    // Choosing a colour property swaps the value tree for the colour list (216 rows); any other
    // property swaps back and fills the tree with its own values.
    void clicksShowTheValues()
    {
        click(properties, QStringLiteral("color"));
        QVERIFY(colours->isVisible());
        QVERIFY(!values->isVisible());
        QCOMPARE(colours->count(), 216);

        click(properties, QStringLiteral("text-align"));
        QVERIFY(values->isVisible());
        QVERIFY(topTexts(values).contains(QStringLiteral("center")));

        click(properties, QStringLiteral("border"));
        // border must get its own values, so "solid" is present and "mixed" from the general file
        // is absent.
        QVERIFY(topTexts(values).contains(QStringLiteral("solid"))); // its own border.inf, before massangaben.inf
        QVERIFY(!topTexts(values).contains(QStringLiteral("mixed")));

        click(properties, QStringLiteral("font-family"));
        QVERIFY(topTexts(values).contains(QStringLiteral("Default"))); // the font list written at start

        // The snapshot is taken after font-family; the detour over color only shows the colour
        // list, and the heading click must bring back the tree with exactly these rows.
        const QStringList before = topTexts(values);
        click(properties, QStringLiteral("color"));
        click(properties, QStringLiteral("Border")); // a heading: the values stay, shown again
        QVERIFY(values->isVisible());
        QCOMPARE(topTexts(values), before);
    }

    // Picking from the list loads a definition at once, while typed text is only looked up on
    // Enter; a failing name empties the property tree and asks one message box.
    void definitionsFollowTheChooser()
    {
        choose(QStringLiteral("CSS (Baseline 2026)"));
        QVERIFY(topTexts(properties).contains(QStringLiteral("Grid")));
        QVERIFY(item(properties, QStringLiteral("grid-template-columns")));
        typeIntoChooser(QStringLiteral("Nichts"));
        QVERIFY(item(properties, QStringLiteral("grid-template-columns"))); // not looked up while typed
        QVERIFY(f->dialogs.asked.isEmpty());
        QTest::keyClick(chooser(), Qt::Key_Return);
        QCOMPARE(properties->topLevelItemCount(), 0);
        // The expected text puts the file name right after styleDefDir with nothing between, so
        // that path is expected to end in its separator.
        QCOMPARE(
            f->dialogs.askedTexts(),
            QStringList{QStringLiteral("Datei %1Nichts.def kann nicht geöffnet werden.").arg(f->paths.styleDefDir)});
        // Enter on a listed name takes it, with no second lookup from the list's own row.
        typeIntoChooser(QStringLiteral("CSS Level 1"));
        QTest::keyClick(chooser(), Qt::Key_Return);
        // Row 1 is the second top-level heading, which differs between the definitions, so it
        // shows that CSS Level 1 was really loaded.
        QCOMPARE(topTexts(properties).value(1), QStringLiteral("Color and Background"));
        // Still 1: loading the listed CSS Level 1 added no report to the earlier one for Nichts.
        QCOMPARE(f->dialogs.asked.size(), 1);
    }

    // A failing definition is reported once per confirmation, however often the window
    // is activated again or the focus leaves the field; a working one takes over.
    void failingDefinitionIsReportedOncePerChoice()
    {
        // With its file gone, CSS Level 1 is a name that is still in the list but fails to load;
        // the lambda reads the count anew on each call.
        QFile::remove(f->paths.styleDefDir + QStringLiteral("CSS Level 1.def"));
        const auto reports = [&] { return f->dialogs.asked.size(); };
        typeIntoChooser(QStringLiteral("Nichts"));
        QTest::keyClick(chooser(), Qt::Key_Return);
        QCOMPARE(reports(), 1);
        f->reactivate();
        f->reactivate();
        QCOMPARE(reports(), 1);
        // Enter on unchanged text counts as a new confirmation and so reports again, unlike
        // reactivation.
        QTest::keyClick(chooser(), Qt::Key_Return); // confirmed again
        QCOMPARE(reports(), 2);
        // Leaving the field with the name already reported adds nothing; only the new name Nix is
        // reported on focus loss alone, without Enter.
        leaveChooser();
        QCOMPARE(reports(), 2);
        typeIntoChooser(QStringLiteral("Nix"));
        leaveChooser(); // another failing name
        QCOMPARE(reports(), 3);
        QCOMPARE(f->dialogs.askedTexts().last(),
                 QStringLiteral("Datei %1Nix.def kann nicht geöffnet werden.").arg(f->paths.styleDefDir));
        // Opening and closing the popup is not a confirmation, so the count stays at 3.
        chooser()->showPopup();
        chooser()->hidePopup();
        QCOMPARE(reports(), 3);
        // Picked from the list: reported, once, and again when picked again.
        choose(QStringLiteral("CSS Level 1"));
        QCOMPARE(reports(), 4);
        QCOMPARE(f->dialogs.askedTexts().last(),
                 QStringLiteral("Datei %1CSS Level 1.def kann nicht geöffnet werden.").arg(f->paths.styleDefDir));
        f->reactivate();
        QCOMPARE(reports(), 4);
        choose(QStringLiteral("CSS Level 1"));
        QCOMPARE(reports(), 5);
        // Enter on a listed name, the list's current one or another.
        QTest::keyClick(chooser(), Qt::Key_Return);
        QCOMPARE(reports(), 6);
        // The working Baseline definition loads without a report, so of the two Enters only the
        // failing CSS Level 1 adds one: 6 becomes 7.
        typeIntoChooser(QStringLiteral("CSS (Baseline 2026)"));
        QTest::keyClick(chooser(), Qt::Key_Return);
        typeIntoChooser(QStringLiteral("CSS Level 1"));
        QTest::keyClick(chooser(), Qt::Key_Return);
        QCOMPARE(reports(), 7);
        choose(QStringLiteral("CSS (Baseline 2026)"));
        QVERIFY(item(properties, QStringLiteral("grid-template-columns")));
        f->reactivate();
        QCOMPARE(reports(), 7);
    }

    // Without the start definition its failure is shown once at the start; opening the
    // list and leaving the field do not bring the box back.
    void missingStartDefinitionIsReportedOnce()
    {
        // With the start definition removed before a second open(), the failure is shown during
        // startup; the count must stay at 1 through focus, popup, focus loss and reactivation.
        QFile::remove(f->paths.styleDefDir + QStringLiteral("CSS Level 2.def"));
        f->open();
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{
                     QStringLiteral("Datei %1CSS Level 2.def kann nicht geöffnet werden.").arg(f->paths.styleDefDir)});
        chooser()->setFocus(Qt::MouseFocusReason);
        chooser()->showPopup();
        chooser()->hidePopup();
        leaveChooser();
        f->reactivate();
        QCOMPARE(f->dialogs.asked.size(), 1);
        // The chooser still shows the failed start name rather than an empty or other text.
        QCOMPARE(chooser()->currentText(), QStringLiteral("CSS Level 2"));
    }

    // Double-clicking an element on the empty third line replaces it with a three-line rule block
    // whose middle line is empty, and leaves the focus in the editor.
    void selectorBlockAtTheCaret()
    {
        f->editor()->setLines({"a {}", "b {}", ""});
        f->editor()->setCaretPosition(3, 1);
        doubleClick(elements, QStringLiteral("p"));
        QCOMPARE(f->editor()->allLines(), (QStringList{"a {}", "b {}", "p {", "", "}"}));
        QCOMPARE(QPoint(f->editor()->caretColumn(), f->editor()->caretLine()), QPoint(4, 4));
        QVERIFY(f->editor()->hasFocus());
        // The analysis ran once the closing brace was in, and saw the new rule.
        QCOMPARE(f->find<QLabel>("parserStatusText")->text(), QStringLiteral("Keine Fehler gefunden!"));
        // One undo step takes the whole block back.
        f->action("actionUndo")->trigger();
        QCOMPARE(f->editor()->allLines(), (QStringList{"a {}", "b {}", ""}));
    }

    // With the element row current after the click, Return inserts the same block as a
    // double-click, here into an empty editor.
    void enterInTheElementListInsertsToo()
    {
        click(elements, QStringLiteral("div"));
        QTest::keyClick(elements, Qt::Key_Return);
        QCOMPARE(f->editor()->allLines(), (QStringList{"div {", "", "}"}));
    }

    // Each row names a property row to click, the value or colour row to double-click, and the
    // text expected to be inserted at the caret.
    void declarations_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("value") << "text-align"
                               << "center"
                               << "text-align: center;";
        QTest::newRow("first colour, no blank before the semicolon") << "color"
                                                                     << "#000000"
                                                                     << "color: #000000;";
        QTest::newRow("colour") << "background-color"
                                << "#FF0000"
                                << "background-color: #FF0000;";
    }
    void declarations()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, inserted);
        // Nine filler lines make "abcdefgh" the tenth line, index 9 for line(); the caret is set
        // inside it, and the expected result splits it after "abcd".
        f->editor()->setLines(QStringList(9, QStringLiteral("x")) << QStringLiteral("abcdefgh"));
        f->editor()->setCaretPosition(10, 5);
        click(properties, property);
        // Colour properties show the colour list and all others the value tree, so the row is
        // double-clicked in whichever one is visible.
        if (colours->isVisible())
            doubleClickRow(colours, value);
        else
            doubleClick(values, value);
        QCOMPARE(f->editor()->line(9), QStringLiteral("abcd") + inserted + QStringLiteral("efgh"));
        QCOMPARE(f->editor()->line(10), QString());
        QCOMPARE(QPoint(f->editor()->caretColumn(), f->editor()->caretLine()), QPoint(5, 11));
        // The first status field must show "geändert" after the insertion.
        QCOMPARE(f->field(1), QString::fromUtf8("geändert"));
    }

    // The expected insertion keeps only the file name of the chosen path and has no blank after
    // the colon; the row with an empty answer is the cancelled choice.
    void pictureValue_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("own value file with url()") << "content"
                                                   << "/elsewhere/bg.gif"
                                                   << "content:url(bg.gif);";
        QTest::newRow("picture property") << "background-image:url()"
                                          << "/x/y/bg.png"
                                          << "background-image:url(bg.png);";
        QTest::newRow("cancelled") << "content"
                                   << ""
                                   << "";
    }
    void pictureValue()
    {
        QFETCH(QString, property);
        QFETCH(QString, picture);
        QFETCH(QString, inserted);
        click(properties, property);
        // The answer is queued before the double-click so that the picture dialog opened by it
        // returns this path.
        f->dialogs.pictureAnswers << picture;
        doubleClick(values, QStringLiteral("url()"));
        // Even a cancelled choice opens exactly one picture dialog; cancelling leaves the editor
        // without lines.
        QCOMPARE(f->dialogs.pictureDialogs, 1);
        QCOMPARE(f->editor()->allLines(), inserted.isEmpty() ? QStringList() : (QStringList{inserted, ""}));
    }

    // The modern definition: its colour properties show the colour list, and a row with
    // rows under it is a heading that a double-click never writes.
    void modernDefinitionValues()
    {
        choose(QStringLiteral("CSS (Baseline 2026)"));
        click(properties, QStringLiteral("caret-color"));
        QVERIFY(colours->isVisible());
        // Its keyword, what every colour takes, the named colours under a heading, the 216.
        QCOMPARE(colours->item(0)->text(), QStringLiteral("auto"));
        QCOMPARE(colours->item(1)->text(), QStringLiteral("currentcolor"));
        // 3 + 1 + 148 + 216 = 368 rows in the colour list for caret-color.
        QCOMPARE(colours->count(), 3 + 1 + 148 + 216);
        // A heading row writes nothing, so the editor still has no lines; the named colour under
        // it then inserts a full declaration.
        doubleClickRow(colours, QStringLiteral("<named-color>"));
        QCOMPARE(f->editor()->lineCount(), 0);
        doubleClickRow(colours, QStringLiteral("rebeccapurple"));
        QCOMPARE(f->editor()->allLines(), (QStringList{"caret-color: rebeccapurple;", ""}));
        // The editor is emptied so that the later outline check starts from no lines.
        f->editor()->setLines({});
        click(properties, QStringLiteral("fill"));
        QVERIFY(colours->isVisible());
        QVERIFY(!colours->findItems(QStringLiteral("red"), Qt::MatchExactly).isEmpty());

        click(properties, QStringLiteral("grid-template-columns"));
        QVERIFY(values->isVisible());
        QVERIFY(topTexts(values).contains(QStringLiteral("repeat(3, 1fr)")));

        // In the value tree too, the <named-color> heading inserts nothing while a colour under it
        // does.
        click(properties, QStringLiteral("outline"));
        doubleClick(values, QStringLiteral("<named-color>"));
        QCOMPARE(f->editor()->lineCount(), 0);
        doubleClick(values, QStringLiteral("rebeccapurple"));
        QCOMPARE(f->editor()->allLines(), (QStringList{"outline: rebeccapurple;", ""}));
    }

    // "mixed" is not inserted; it asks one information box with the stored text for a mix of
    // values.
    void mixedShowsTheNote()
    {
        click(properties, QStringLiteral("font"));
        doubleClick(values, QStringLiteral("mixed"));
        QCOMPARE(f->dialogs.askedTexts(), QStringList{UiTexts::stored(UiText::MixOfValues)});
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Information);
        QCOMPARE(f->editor()->lineCount(), 0);
    }

    // A value double-click inserts nothing both before any property was clicked and after a
    // heading was clicked.
    void nothingChosenInsertsNothing()
    {
        doubleClick(values, QStringLiteral("underline")); // no property chosen yet
        QCOMPARE(f->editor()->lineCount(), 0);
        click(properties, QStringLiteral("Lists"));
        doubleClick(values, QStringLiteral("underline")); // a heading is no property
        QCOMPARE(f->editor()->lineCount(), 0);
    }

private:
    // Looked up on each call, so it follows whatever window the fixture has open at that moment.
    QComboBox *chooser() const { return f->find<QComboBox>("definitionChooser"); }
    // A name picked from the chooser's list.
    void choose(const QString &name) const
    {
        const int row = chooser()->findText(name);
        QVERIFY2(row >= 0, qPrintable(name));
        // setCurrentIndex alone does not emit activated(), so the signal is sent by hand to act
        // like a pick from the popup list.
        chooser()->setCurrentIndex(row);
        emit chooser()->activated(row);
    }
    // Typed over the chooser's text, as after a click into it.
    void typeIntoChooser(const QString &name) const
    {
        chooser()->setFocus(Qt::MouseFocusReason);
        // Selecting all first makes the typed keys replace the current text; no Return is sent, so
        // nothing is confirmed yet.
        chooser()->lineEdit()->selectAll();
        QTest::keyClicks(chooser(), name);
    }
    // Giving the editor the focus is the focus loss that the chooser sees when the field is left.
    void leaveChooser() const { f->editor()->setFocus(Qt::TabFocusReason); }

    std::unique_ptr<MainWindowFixture> f;
    QTreeWidget *elements = nullptr, *properties = nullptr, *values = nullptr;
    QListWidget *colours = nullptr;
};

QTEST_MAIN(TestReferencePanels)
#include "tst_reference_panels.moc"
