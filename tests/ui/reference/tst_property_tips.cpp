// What a property takes, as a call tip in the real main window.

#include "MainWindowFixture.h"
#include "core/settings/EditorSettings.h"
#include "ui/reference/PropertyTips.h"

class TestPropertyTips : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh window is created for each test, so switched-off tips or changed settings do not
        // carry over into the next test.
        f = std::make_unique<MainWindowFixture>();
        f->open();
        tips = f->window->findChild<PropertyTips *>();
        QVERIFY(tips);
    }
    void cleanup() { f.reset(); }

    // "|" marks the caret.
    void tipAtTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip"); // its first line; empty: none
        // Both grid rows expect the same first line.
        const QString grid = QStringLiteral(
            "grid-template-columns: none | <track-list> | <auto-track-list> | subgrid <line-name-list>?");
        QTest::newRow("in the value") << "a { grid-template-columns: 1fr| 2fr; }" << grid;
        // Here the caret follows the name with no colon typed yet, and the tip still shows.
        QTest::newRow("right after the name") << "a {\n  grid-template-columns|\n}" << grid;
        // With no spaces and two declarations on one line, the tip follows the declaration that
        // holds the caret, not the first one on the line.
        QTest::newRow("a second declaration of a line") << "a{margin:0;color:r|ed}"
                                                        << "color: <color>";
        // An upper-case name still finds its tip, so names are matched regardless of letter case.
        QTest::newRow("letter case") << "a { COLOR: red| }"
                                     << "color: <color>";
        QTest::newRow("after the declaration") << "a { color: red; | }"
                                               << "";
        QTest::newRow("an unknown name") << "a { colr: red| }"
                                         << "";
        // In "a:hover" the text after the colon is part of the selector, not a value, so no tip is
        // shown.
        QTest::newRow("a selector") << "a:hov|er { }"
                                    << "";
        QTest::newRow("in a comment") << "a { /* color: red| */ }"
                                      << "";
        QTest::newRow("in a string") << "a { content: 'color: re|d' }"
                                     << "";
        QTest::newRow("in a double-quoted string") << "a { content: \"color: re|d\" }"
                                                   << "";
        // A ";" inside a string or inside url( … ) does not start a new declaration, so "color"
        // there gets no tip.
        QTest::newRow("in a string that holds a declaration") << "a { content: \"x; color: re|d\" }"
                                                              << "";
        QTest::newRow("in an address that holds a declaration") << "a { background: url(x;color:re|d) }"
                                                                << "";
        // Once the string has closed, the ";" after it does end the declaration, and "color" gets
        // its tip.
        QTest::newRow("after a string that holds a declaration") << "a { content: \"x; y\"; colo|r: red }"
                                                                 << "color: <color>";
        QTest::newRow("a descriptor of @font-face") << "@font-face {\n  font-family: X;\n  font-display: sw|ap\n}"
                                                    << "font-display: auto | block | swap | fallback | optional";
    }
    void tipAtTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        SheetEditor *e = f->editor();
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        // The marker is removed first, so its offset becomes the caret's character position in the
        // cleaned text.
        e->setText(QString(text).remove(caret, 1));
        // SCI_COLOURISE from 0 to -1 styles the whole document at once instead of waiting for
        // painting. Processing events afterwards lets the tips react to the caret move before the
        // check.
        e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(caret));
        QCoreApplication::processEvents();
        // Only the first line of the tip is compared; section(…, 0, 0) cuts at the first newline.
        QCOMPARE(tips->shownTip().section(QLatin1Char('\n'), 0, 0), tip);
        // The Scintilla call tip must be active exactly when a tip is expected, so what shownTip
        // reports is really on screen.
        QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0, !tip.isEmpty());
        // Apart from the font-display row, every tip ends with an "Anfangswert: " line. The value
        // is "CanvasText" for the rows whose tip starts with "c" (color) and "none" for the grid
        // rows.
        if (!tip.isEmpty() && !tip.startsWith(QLatin1String("font-display")))
            QVERIFY(tips->shownTip().endsWith(
                QLatin1String("\nAnfangswert: ")
                + (tip.startsWith(u'c') ? QStringLiteral("CanvasText") : QStringLiteral("none"))));
    }

    void onHoveringAName()
    {
        SheetEditor *e = f->editor();
        e->setText(QStringLiteral("a { grid-template-columns: 1fr; }\nb { }"));
        // The caret sits in the empty second rule, so no caret tip is shown before hovering.
        e->setCursorPosition(1, 4);
        QCOMPARE(tips->shownTip(), QString());
        // "a { " is four characters, so the name spans offsets 4 to 24 and offset 8 lies inside
        // it.
        emit e->SCN_DWELLSTART(8, 10, 10); // inside "grid-template-columns"
        QVERIFY(tips->shownTip().startsWith(QLatin1String("grid-template-columns: none")));
        // Ending the hover takes the tip away again.
        emit e->SCN_DWELLEND(8, 10, 10);
        QCOMPARE(tips->shownTip(), QString());
        // The value starts after "a { grid-template-columns: ", which is 27 characters, so offset
        // 28 lies inside "1fr".
        emit e->SCN_DWELLSTART(28, 10, 10); // "1fr" is no name
        QCOMPARE(tips->shownTip(), QString());
    }

    // A name followed by a colon inside a comment, a string or an address starts no
    // declaration: hovering over it shows nothing.
    void hoveringInsideCommentsAndStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a comment") << QStringLiteral("a { /* co|lor: red */ }");
        QTest::newRow("a string") << QStringLiteral("a { content: \"co|lor: red\" }");
        QTest::newRow("an address") << QStringLiteral("a { background: url(x;co|lor:red) }");
    }
    void hoveringInsideCommentsAndStrings()
    {
        QFETCH(QString, text);
        SheetEditor *e = f->editor();
        const qsizetype at = text.indexOf(u'|');
        e->setText(QString(text).remove(at, 1));
        // The caret is moved to the start, where it gets no caret tip, so only the hover could
        // produce a tip here.
        e->setCursorPosition(0, 0);
        emit e->SCN_DWELLSTART(int(at), 10, 10);
        QCOMPARE(tips->shownTip(), QString());
        // Outside them the same name shows its tip.
        e->setText(QStringLiteral("a { color: red }"));
        // In the new text "color" spans offsets 4 to 8, so offset 6 lies inside it.
        emit e->SCN_DWELLSTART(6, 10, 10);
        QVERIFY(tips->shownTip().startsWith(QLatin1String("color: <color>")));
    }

    void switchedOff()
    {
        SheetEditor *e = f->editor();
        // With the tips switched off, moving the caret into a value shows nothing.
        e->setPropertyTipsEnabled(false);
        e->setText(QStringLiteral("a { color: red }"));
        // "a { color: " is 11 characters, so offset 12 lies inside "red".
        e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 12L);
        QCoreApplication::processEvents();
        QCOMPARE(tips->shownTip(), QString());
        // Asked for, the tip comes all the same.
        f->window->findChild<QAction *>(QStringLiteral("actionShowSyntax"))->trigger();
        QVERIFY(tips->shownTip().startsWith(QLatin1String("color: <color>")));
    }

    // The names the shipped standards' data and definitions know, in the window.
    void unknownNames()
    {
        SheetEditor *e = f->editor();
        // Marking of unknown names is expected to be on by default.
        QVERIFY(e->unknownNamesMarked());
        e->setText(QStringLiteral("a {\n  widht: 1px;\n  -webkit-box-flex: 1;\n  --brand: red;\n  zoom: 1;\n"
                                  "  _zoom: 1;\n  azimuth: left;\n  colr: red;\n}\n"));
        // The test relies on this immediate paint to put the marks in place before unknownNameAt
        // is queried.
        e->viewport()->repaint();
        // Every declaration is indented by two spaces, so index 3 lies inside the name on each
        // line.
        const long widht = e->positionFromLineIndex(1, 3);
        QCOMPARE(e->unknownNameAt(widht), QStringLiteral("widht"));
        for (int line = 2; line <= 6; ++line)
            QCOMPARE(e->unknownNameAt(e->positionFromLineIndex(line, 3)), QString());
        QCOMPARE(e->unknownNameAt(e->positionFromLineIndex(7, 3)), QStringLiteral("colr"));

        emit e->SCN_DWELLSTART(int(widht), 10, 10);
        // Hovering a marked name shows a note with suggestions instead of the syntax tip.
        QCOMPARE(tips->shownNote(), QStringLiteral("Unbekannte Eigenschaft: widht\nMeinten Sie: width, right?"));
        QCOMPARE(tips->shownTip(), QString());
        emit e->SCN_DWELLEND(int(widht), 10, 10);
        QCOMPARE(tips->shownNote(), QString());

        // F8 from typo to typo, and a note where there is none.
        QAction *next = f->window->findChild<QAction *>(QStringLiteral("actionNextMark"));
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F8));
        // From the start of the text, F8 selects each marked name in turn and skips the unmarked
        // ones.
        e->setCursorPosition(0, 0);
        next->trigger();
        QCOMPARE(e->selectedText(), QStringLiteral("widht"));
        next->trigger();
        QCOMPARE(e->selectedText(), QStringLiteral("colr"));
        e->setText(QStringLiteral("a { width: 1px }"));
        next->trigger();
        // With nothing marked, F8 selects nothing and reports this in the search note label.
        QCOMPARE(f->find<QLabel>("searchNote")->text(),
                 QStringLiteral("Keine unbekannten Eigenschaften oder ungültigen Werte"));

        // A name inside an address is none, nor are the descriptors of @font-face.
        e->setText(QStringLiteral("a { background: url(p;colr:red) }\n@font-face { font-family: \"X\"; src: "
                                  "url(x.woff2); font-display: swap; unicode-range: U+0-FF }\n"));
        e->viewport()->repaint();
        QCOMPARE(e->unknownNameAt(e->text().indexOf(QLatin1String("colr"))), QString());
        QCOMPARE(e->unknownNameAt(e->text().indexOf(QLatin1String("font-display"))), QString());
        e->setCursorPosition(0, 0);
        next->trigger();
        // Neither the name inside url( … ) nor any @font-face descriptor is marked, so F8 finds
        // nothing to select.
        QVERIFY(!e->hasSelectedText());
    }

    // Values the shipped grammars reject, in the window: their mark, the syntax the
    // property expects in the tool tip, and F8 from names to values in text order.
    void invalidValues()
    {
        SheetEditor *e = f->editor();
        QVERIFY(e->invalidValuesMarked());
        // The text mixes values and names: "flexx" is not a display value, "colr" is an unknown
        // name, "10 px" is an invalid width, and a var() value is accepted.
        e->setText(QStringLiteral("a {\n  display: flexx;\n  colr: red;\n  width: 10 px;\n  color: var(--x);\n}\n"));
        e->viewport()->repaint();
        // "  display: " is 11 characters, so index 12 lies inside "flexx"; invalidValueAt reports
        // the property in first.
        const long flexx = e->positionFromLineIndex(1, 12);
        QCOMPARE(e->invalidValueAt(flexx).first, QStringLiteral("display"));
        QCOMPARE(e->invalidValueAt(e->positionFromLineIndex(4, 10)).first, QString());

        emit e->SCN_DWELLSTART(int(flexx), 10, 10);
        QVERIFY(
            tips->shownNote().startsWith(QStringLiteral("Ungültiger Wert für display\nErwartet: [ <display-outside>")));
        emit e->SCN_DWELLEND(int(flexx), 10, 10);

        QAction *next = f->window->findChild<QAction *>(QStringLiteral("actionNextMark"));
        e->setCursorPosition(0, 0);
        QStringList visited;
        // Four F8 presses visit the three marks in text order, names and values together, and the
        // fourth wraps back to "flexx".
        for (int i = 0; i < 4; ++i) {
            next->trigger();
            visited << e->selectedText();
        }
        QCOMPARE(visited, QStringList({"flexx", "colr", "10 px", "flexx"}));

        // Switched off in the settings, the values are no longer marked nor visited.
        EditorSettings settings;
        // A default EditorSettings with only the invalid values switched off is applied, so the
        // check looks at the effect of that one field.
        settings.invalidValues = false;
        e->apply(settings);
        e->viewport()->repaint();
        QCOMPARE(e->invalidValueAt(flexx).first, QString());
        e->setCursorPosition(0, 0);
        next->trigger();
        QCOMPARE(e->selectedText(), QStringLiteral("colr"));
        // With only "colr" left marked, a second F8 wraps around and selects it again.
        next->trigger();
        QCOMPARE(e->selectedText(), QStringLiteral("colr"));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
    // This is a non-owning pointer to the window's tips object, valid only between init and
    // cleanup.
    PropertyTips *tips = nullptr;
};

QTEST_MAIN(TestPropertyTips)
#include "tst_property_tips.moc"
