// The wavy underlines under unknown property names and under invalid values, in the
// real editor control.

#include "IndicatorMarks.h"
#include "core/editor/ValueCheck.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"

#include <QTest>

namespace {

// Returns the text under each mark of the given indicator; the expected lists below give the marks
// in text order, and a repeated name appears once per mark.
QStringList marked(SheetEditor &editor, int indicator)
{
    QStringList out;
    for (const IndicatorMark &m : indicatorMarks(editor, indicator))
        out << m.text;
    return out;
}

// Marks of unknown property names only; invalid values use a separate indicator.
QStringList marked(SheetEditor &editor)
{
    return marked(editor, editor.unknownNameIndicator());
}

// Marks of invalid values, each spanning the whole value, so "10 px" is one entry.
QStringList markedValues(SheetEditor &editor)
{
    return marked(editor, editor.invalidValueIndicator());
}

} // namespace

// Each test gets a new editor from init and loses it in cleanup, so a mark switched off in one
// test does not reach the next.
class TestDeclarationMarks : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Made before the editor and dropped after it: the lexer below is handed a reference to
        // these attributes and is parented to the editor.
        attributes = std::make_unique<HighlighterAttributes>();
        editor = std::make_unique<SheetEditor>();
        editor->setLexer(new CssLexer(*attributes, editor->font(), editor.get()));
        // Only four property names are known, so "colr" and "widht" are unknown while "color" and
        // "width" are not; the second argument adds the names known inside @font-face blocks.
        editor->setKnownPropertyNames({"color", "width", "margin", "zoom"},
                                      {{"font-face", {"font-family", "src", "font-display"}}});
        editor->setUnknownNamesMarked(true);
        // Values are judged against the shipped grammar file; the typing test quotes its expected
        // text for display.
        editor->setValueCheck(ValueCheck(QStringLiteral(SHIPPED_DATA_DIR "/standards/css-grammar.json")));
        editor->setInvalidValuesMarked(true);
        // Shown and exposed, because the tests read the marks after forcing the viewport to
        // repaint.
        editor->resize(500, 200);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    void cleanup()
    {
        // The editor, with the lexer it parents, goes before the attributes that lexer was given.
        editor.reset();
        attributes.reset();
    }

    void typosAreMarked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        // Only the two misspelt names are marked; "width" is known.
        QTest::newRow("typos") << "a { colr: red; width: 1px; widht: 2px }" << QStringList{"colr", "widht"};
        // Names starting with "--" or a vendor prefix are not judged, even when misspelt.
        QTest::newRow("custom and vendor names") << "a { --colr: 1; -webkit-colr: 2 }" << QStringList{};
        // Only property names are judged: a misspelt pseudo-class or value gets no unknown-name
        // mark.
        QTest::newRow("selectors and values") << "a:hovr { color: rd }" << QStringList{};
        // The rule inside the multi-line comment is no code, so only the typo after the comment
        // counts.
        QTest::newRow("a comment over lines") << "/*\na { colr: red }\n*/\nb { widht: 0 }" << QStringList{"widht"};
        // Multi-byte characters before the names must not shift the marks; "wídth" with its accent
        // is itself an unknown name.
        QTest::newRow("after umlauts") << "/* Größe */ a { wídth: 1px; colr: red }" << QStringList{"wídth", "colr"};
        // Colons and semicolons inside url(...) start no declaration, so "colr" there is no
        // property name.
        QTest::newRow("a declaration inside an address") << "a { margin: url(p;colr:red) }" << QStringList{};
        // font-family, src and font-display are known only inside @font-face, and "colr" is still
        // unknown there.
        QTest::newRow("descriptors of @font-face")
            << "@font-face { font-family: X; src: url(x); font-display: swap; colr: 1 }" << QStringList{"colr"};
    }
    void typosAreMarked()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        editor->setText(text);
        // Marks are laid when the viewport paints, so a repaint comes before they are read.
        editor->viewport()->repaint();
        // Written with "::" because the fetched list named marked hides the function here.
        QCOMPARE(::marked(*editor), marked);
    }

    void mendingATypoRemovesItsMark()
    {
        editor->setText(QStringLiteral("a { colr: red }"));
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList{"colr"});
        // Position 5 is the "o" of "colr", position 1 the blank after "a", so only the first finds
        // the typo.
        QCOMPARE(editor->unknownNameAt(5), QStringLiteral("colr"));
        QCOMPARE(editor->unknownNameAt(1), QString());
        // QScintilla counts from zero: index 7 is between "l" and "r", so typing o gives the known
        // "color".
        editor->setCursorPosition(0, 7);
        QTest::keyClick(editor.get(), Qt::Key_O);
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList());
        // The lookup goes along with the mark once the name is mended.
        QCOMPARE(editor->unknownNameAt(5), QString());
    }

    void switchedOffOrWithoutData()
    {
        editor->setText(QStringLiteral("a { colr: red }"));
        // Switching off removes marks already laid; switching on again restores them without a new
        // text.
        editor->setUnknownNamesMarked(false);
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList());
        QCOMPARE(editor->unknownNameAt(5), QString());
        editor->setUnknownNamesMarked(true);
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList{"colr"});
        // Without any known name (no data could be read) every name would be a typo.
        editor->setKnownPropertyNames({});
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList());
    }

    // A long sheet is read only where it shows: a name, and a value on the line after
    // its name.
    void onlyTheLinesInView_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("found");
        QTest::newRow("unknown name") << "a%1 { colr: red }\n" << 1500 << 9 << "colr";
        QTest::newRow("invalid value") << "a%1 { margin:\n  thick }\n" << 3001 << 3 << "margin";
    }
    void onlyTheLinesInView()
    {
        QFETCH(QString, rule);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, found);
        QString text;
        // The rule number fills %1, so every selector differs.
        for (int i = 0; i < 2000; ++i)
            text += rule.arg(i);
        editor->setText(text);
        editor->viewport()->repaint();
        // Some marks on the first screen, but far fewer than the 2000 faults in the text: only the
        // lines in view are examined.
        const QStringList first = marked(*editor) + markedValues(*editor);
        QVERIFY(!first.isEmpty());
        QVERIFY(first.size() < 100);
        editor->setFirstVisibleLine(line);
        editor->viewport()->repaint(); // the highlighter colours down to the view first
        // Lets queued events run before the repaint that is to lay the marks.
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
        const long at = editor->positionFromLineIndex(line, column);
        // A name row finds the typo itself; a value row has no unknown name there, so the property
        // of the invalid value is compared instead.
        QCOMPARE(editor->unknownNameAt(at).isEmpty() ? editor->invalidValueAt(at).first : editor->unknownNameAt(at),
                 found);
    }

    // The lines in view start inside a block that begins above them: in a @font-face
    // block its descriptors are still no typos, in a rule's block a typo still is one;
    // on ordinary lines and on a minified one.
    void aViewInsideABlockThatStartsAbove_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("marked");
        // The head, 300 lines of two declarations each, the closing brace, then a rule with a typo
        // after the block.
        const auto lines = [](const char *head, const char *declaration) {
            QString text = QString::fromLatin1(head) + QStringLiteral(" {\n");
            for (int i = 0; i < 300; ++i)
                text += QStringLiteral("  %1;\n").arg(QString::fromLatin1(declaration).arg(i));
            return text + QStringLiteral("}\na { colr: red }\n");
        };
        // The same on a single line: 2000 pairs, the block's end and the trailing rule with no
        // line break between them.
        const auto minified = [](const char *head, const char *declaration) {
            QString text = QString::fromLatin1(head) + QLatin1Char('{');
            for (int i = 0; i < 2000; ++i)
                text += QString::fromLatin1(declaration).arg(i) + QLatin1Char(';');
            return text + QStringLiteral("}a{colr:red}\n");
        };
        // The descriptors are known in @font-face, so the view shows no mark, and the "colr" after
        // the block lies below it.
        QTest::newRow("font-face over lines")
            << lines("@font-face", "src: url(f%1.woff2); font-display: swap") << QStringList{};
        QTest::newRow("font-face minified")
            << minified("@font-face", "src:url(f%1.woff2);font-display:swap") << QStringList{};
        // Every "colr" in the view is marked; duplicates are removed before comparing.
        QTest::newRow("a rule over lines") << lines("p", "margin: %1px; colr: red") << QStringList{"colr"};
        QTest::newRow("a rule minified") << minified("p", "margin:%1px;colr:red") << QStringList{"colr"};
    }
    void aViewInsideABlockThatStartsAbove()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, marked);
        editor->setText(QStringLiteral("p { color: red }\n").repeated(100) + block);
        // The line version holds over 300 line breaks, the minified one a single one.
        if (block.count(u'\n') > 10) {
            editor->setFirstVisibleLine(300);
        } else {
            editor->setFirstVisibleLine(100);
            editor->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 40000L);
        }
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
        QStringList shown = ::marked(*editor);
        // One typo per declaration line, so the same name would appear many times.
        shown.removeDuplicates();
        QCOMPARE(shown, marked);
        editor->setCursorPosition(100, 0);
        // From the head of the block the next mark is a "colr": inside a rule block, after an
        // @font-face block, where it need not have been in view.
        QVERIFY(editor->selectNextMark());
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
    }

    // No repaint is forced here: selectNextMark finds the typos on its own and wraps from the last
    // to the first.
    void goingFromTypoToTypo()
    {
        editor->setText(QStringLiteral("a { colr: red; width: 0 }\nb { widht: 1px }\nc { color: red }"));
        editor->setCursorPosition(0, 0);
        QVERIFY(editor->selectNextMark());
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
        QVERIFY(editor->selectNextMark());
        QCOMPARE(editor->selectedText(), QStringLiteral("widht"));
        QVERIFY(editor->selectNextMark()); // from the top again
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
        // With no typo left it selects nothing and reports false.
        editor->setText(QStringLiteral("a { color: red }"));
        QVERIFY(!editor->selectNextMark());
    }

    void invalidValuesAreMarked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        // Each invalid value is marked whole, in text order.
        QTest::newRow("the usual mistakes")
            << "a { display: flexx; padding: auto; margin: thick; color: #ggg; width: 10 px }"
            << QStringList{"flexx", "auto", "thick", "#ggg", "10 px"};
        // A two-keyword display, calc() and !important are all accepted.
        QTest::newRow("valid values") << "a { display: inline flex; width: calc(100% - 1em) !important }"
                                      << QStringList{};
        // var() references, custom properties, vendor-prefixed names and values and a name with a
        // leading underscore are left unjudged.
        QTest::newRow("what cannot be judged")
            << "a { color: var(--c); --x: flexx; -webkit-box-flex: x; display: -webkit-box; _height: auto }"
            << QStringList{};
        QTest::newRow("after umlauts, important kept outside")
            << "/* Größe */ a { width: 10 px !important; }" << QStringList{"10 px !important"};
        // Nothing inside a comment is judged.
        QTest::newRow("in a comment") << "/* a { display: flexx } */" << QStringList{};
        // Descriptor values in @font-face get no invalid-value mark.
        QTest::newRow("descriptor") << "@font-face { font-display: flexx }" << QStringList{};
        // Declarations of a rule nested with & are judged too.
        QTest::newRow("nested") << "a { color: red; & b { display: flexx } }" << QStringList{"flexx"};
    }
    void invalidValuesAreMarked()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        editor->setText(text);
        editor->viewport()->repaint();
        QCOMPARE(markedValues(*editor), marked);
    }

    // Its own colour: not the unknown names' red.
    void invalidValuesHaveTheirOwnColour()
    {
        QVERIFY(editor->invalidValueIndicator() != editor->unknownNameIndicator());
        // The colours are read back from the control, so the check covers what is drawn.
        const long own = editor->SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, editor->invalidValueIndicator());
        const long names = editor->SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, editor->unknownNameIndicator());
        QVERIFY(own != names);
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_INDICGETSTYLE, editor->invalidValueIndicator()),
                 long(QsciScintillaBase::INDIC_SQUIGGLE));
    }

    void typingMendsAndSwitchingOffClears()
    {
        editor->setText(QStringLiteral("a { display: flexx }"));
        editor->viewport()->repaint();
        QCOMPARE(markedValues(*editor), QStringList{"flexx"});
        // Position 15 lies inside "flexx"; the answer pairs the property with the grammar text its
        // value should match.
        const auto [property, expected] = editor->invalidValueAt(15);
        QCOMPARE(property, QStringLiteral("display"));
        QVERIFY(expected.startsWith(QLatin1String("[ <display-outside> || <display-inside> ]")));
        // Column 18 is just after the second x, so Backspace leaves the valid "flex".
        editor->setCursorPosition(0, 18);
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        editor->viewport()->repaint();
        QCOMPARE(markedValues(*editor), QStringList());
        // Typing x again brings the mark back.
        QTest::keyClick(editor.get(), Qt::Key_X);
        editor->viewport()->repaint();
        QCOMPARE(markedValues(*editor), QStringList{"flexx"});
        // Switching off clears both the marks and the lookup.
        editor->setInvalidValuesMarked(false);
        editor->viewport()->repaint();
        QCOMPARE(markedValues(*editor), QStringList());
        QCOMPARE(editor->invalidValueAt(15).first, QString());
    }

private:
    std::unique_ptr<HighlighterAttributes> attributes;
    std::unique_ptr<SheetEditor> editor;
};

QTEST_MAIN(TestDeclarationMarks)
#include "tst_declaration_marks.moc"
