// The wavy underline under unknown property names, in the real editor control.

#include "IndicatorMarks.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"

#include <QTest>

namespace {

// Collects the text of every mark the editor's unknown-name indicator holds, in the order
// indicatorMarks returns them. The tests repaint before calling it, so the lines in view have been
// checked.
QStringList marked(SheetEditor &editor)
{
    QStringList out;
    for (const IndicatorMark &m : indicatorMarks(editor, editor.unknownNameIndicator()))
        out << m.text;
    return out;
}

} // namespace

class TestUnknownNames : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh editor with a CSS lexer, four known property names and the @font-face
    // descriptors, marking switched on, and a window shown and exposed so that painting can
    // happen.
    void init()
    {
        attributes = std::make_unique<HighlighterAttributes>();
        editor = std::make_unique<SheetEditor>();
        editor->setLexer(new CssLexer(*attributes, editor->font(), editor.get()));
        // The second argument maps an at-rule to names that count as known only inside its block.
        // The "descriptors of @font-face" row shows this: font-family, src and font-display are
        // accepted there, while colr is still marked.
        editor->setKnownPropertyNames({"color", "width", "margin", "zoom"},
                                      {{"font-face", {"font-family", "src", "font-display"}}});
        editor->setUnknownNamesMarked(true);
        editor->resize(500, 200);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    void cleanup()
    {
        // The editor goes before the attributes because its lexer was built on *attributes.
        editor.reset();
        attributes.reset();
    }

    void typosAreMarked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        // Only declared property names are checked: width is known, but colr and widht are not.
        QTest::newRow("typos") << "a { colr: red; width: 1px; widht: 2px }" << QStringList{"colr", "widht"};
        // Custom names starting with -- and vendor-prefixed names are never marked, even when
        // misspelled.
        QTest::newRow("custom and vendor names") << "a { --colr: 1; -webkit-colr: 2 }" << QStringList{};
        // Selector parts such as hovr and values such as rd are not property names.
        QTest::newRow("selectors and values") << "a:hovr { color: rd }" << QStringList{};
        // The rule inside the comment spans lines, so its colr stays unmarked, while widht after
        // the comment is marked.
        QTest::newRow("a comment over lines") << "/*\na { colr: red }\n*/\nb { widht: 0 }" << QStringList{"widht"};
        // Multibyte characters earlier in the text must not shift the marks. The accented wídth is
        // itself an unknown name.
        QTest::newRow("after umlauts") << "/* Größe */ a { wídth: 1px; colr: red }" << QStringList{"wídth", "colr"};
        // Inside url(...) the semicolon and colon do not start a declaration.
        QTest::newRow("a declaration inside an address") << "a { margin: url(p;colr:red) }" << QStringList{};
        QTest::newRow("descriptors of @font-face")
            << "@font-face { font-family: X; src: url(x); font-display: swap; colr: 1 }" << QStringList{"colr"};
    }
    void typosAreMarked()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        editor->setText(text);
        editor->viewport()->repaint();
        QCOMPARE(::marked(*editor), marked);
    }

    void mendingATypoRemovesItsMark()
    {
        editor->setText(QStringLiteral("a { colr: red }"));
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList{"colr"});
        // In "a { colr: red }", colr covers positions 4 to 7, so 5 lies inside it, and 1 is the
        // space after the selector.
        QCOMPARE(editor->unknownNameAt(5), QStringLiteral("colr"));
        QCOMPARE(editor->unknownNameAt(1), QString());
        // Column 7 lies between "col" and "r", so typing o gives "color", a known name, and the
        // mark goes.
        editor->setCursorPosition(0, 7);
        QTest::keyClick(editor.get(), Qt::Key_O);
        editor->viewport()->repaint();
        QCOMPARE(marked(*editor), QStringList());
        QCOMPARE(editor->unknownNameAt(5), QString());
    }

    void switchedOffOrWithoutData()
    {
        editor->setText(QStringLiteral("a { colr: red }"));
        // Switched off, there are no marks and unknownNameAt finds nothing. Switching back on
        // restores the mark.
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

    void onlyTheLinesInView()
    {
        QString text;
        // 2000 one-line rules, each with the typo colr. A 200-pixel-high editor shows only a few
        // of them.
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("a%1 { colr: red }\n").arg(i);
        editor->setText(text);
        editor->viewport()->repaint();
        const QStringList first = marked(*editor);
        QVERIFY(!first.isEmpty());
        // Fewer than 100 marks shows that only the lines in view were checked, not all 2000.
        QVERIFY(first.size() < 100);
        editor->setFirstVisibleLine(1500);
        editor->viewport()->repaint(); // the highlighter colours down to the view first
        // Pending events run between the two repaints, so the second repaint finds the
        // highlighting that the first one started.
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
        const long at = editor->positionFromLineIndex(1500, 9);
        QCOMPARE(editor->unknownNameAt(at), QStringLiteral("colr"));
    }

    // The lines in view start inside a block that begins above them: in a @font-face
    // block its descriptors are still no typos, in a rule's block a typo still is one;
    // on ordinary lines and on a minified one.
    void aViewInsideABlockThatStartsAbove_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("marked");
        // Builds a head, 300 lines each holding two declarations numbered by the line, a closing
        // brace, and then one rule with the typo colr.
        const auto lines = [](const char *head, const char *declaration) {
            QString text = QString::fromLatin1(head) + QStringLiteral(" {\n");
            for (int i = 0; i < 300; ++i)
                text += QStringLiteral("  %1;\n").arg(QString::fromLatin1(declaration).arg(i));
            return text + QStringLiteral("}\na { colr: red }\n");
        };
        // The same content on a single line with 2000 pairs, so the view has to scroll sideways to
        // land inside the block.
        const auto minified = [](const char *head, const char *declaration) {
            QString text = QString::fromLatin1(head) + QLatin1Char('{');
            for (int i = 0; i < 2000; ++i)
                text += QString::fromLatin1(declaration).arg(i) + QLatin1Char(';');
            return text + QStringLiteral("}a{colr:red}\n");
        };
        QTest::newRow("font-face over lines")
            << lines("@font-face", "src: url(f%1.woff2); font-display: swap") << QStringList{};
        QTest::newRow("font-face minified")
            << minified("@font-face", "src:url(f%1.woff2);font-display:swap") << QStringList{};
        QTest::newRow("a rule over lines") << lines("p", "margin: %1px; colr: red") << QStringList{"colr"};
        QTest::newRow("a rule minified") << minified("p", "margin:%1px;colr:red") << QStringList{"colr"};
    }
    void aViewInsideABlockThatStartsAbove()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, marked);
        editor->setText(QStringLiteral("p { color: red }\n").repeated(100) + block);
        // The multi-line variant has hundreds of line breaks and the minified one has few, which
        // tells them apart.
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
        // Several visible declarations can carry the same typo, so duplicates are dropped before
        // comparing.
        shown.removeDuplicates();
        QCOMPARE(shown, marked);
        // Searching from the block's head finds colr in both cases: in a rule block it is the
        // first declaration's typo, and in @font-face it is the rule after the block.
        editor->setCursorPosition(100, 0);
        QVERIFY(editor->selectNextUnknownName());
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
    }

    void goingFromTypoToTypo()
    {
        // Two typos, colr in the first line and widht in the second; the third line has none.
        editor->setText(QStringLiteral("a { colr: red; width: 0 }\nb { widht: 1px }\nc { color: red }"));
        editor->setCursorPosition(0, 0);
        QVERIFY(editor->selectNextUnknownName());
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
        QVERIFY(editor->selectNextUnknownName());
        QCOMPARE(editor->selectedText(), QStringLiteral("widht"));
        QVERIFY(editor->selectNextUnknownName()); // from the top again
        QCOMPARE(editor->selectedText(), QStringLiteral("colr"));
        // With no typo at all, the search returns false.
        editor->setText(QStringLiteral("a { color: red }"));
        QVERIFY(!editor->selectNextUnknownName());
    }

private:
    std::unique_ptr<HighlighterAttributes> attributes;
    std::unique_ptr<SheetEditor> editor;
};

QTEST_MAIN(TestUnknownNames)
#include "tst_unknown_names.moc"
