// The highlighter in the real editor control.

#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"

#include <QTest>

namespace {

// Converts the 1-based line and column to 0-based values for SCI_FINDCOLUMN, which counts
// characters rather than bytes, so column 30 in the test below still lands inside the comment
// after the multi-byte letters; it returns the lexer style number stored at that position.
int styleAt(SheetEditor &editor, int line, int column)
{
    const long pos = editor.SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, line - 1, column - 1);
    return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos));
}

void colourise(SheetEditor &editor)
{
    // Styles the range from 0 to -1, that is the whole document, right away, so style checks do
    // not depend on styling that would otherwise happen later at paint time.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
}

} // namespace

class TestCssColouring : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh attributes object and editor; the lexer is parented to the editor and
    // is given the attributes object.
    void init()
    {
        attributes = std::make_unique<HighlighterAttributes>();
        editor = std::make_unique<SheetEditor>();
        editor->setLexer(new CssLexer(*attributes, editor->font(), editor.get()));
    }
    // The editor is destroyed first, so the lexer it owns is gone before the attributes object it
    // was built on.
    void cleanup()
    {
        editor.reset();
        attributes.reset();
    }

    void tokensGetTheirAttributes()
    {
        editor->setLines({QString::fromUtf8("h1 { color: #FFCC66; } /* größe */ 'x'")});
        colourise(*editor);
        QCOMPARE(styleAt(*editor, 1, 1), int(HighlighterAttributes::Attribute::Identifier));
        QCOMPARE(styleAt(*editor, 1, 4), int(HighlighterAttributes::Attribute::String)); // the brace
        QCOMPARE(styleAt(*editor, 1, 6), int(HighlighterAttributes::Attribute::Key)); // color
        QCOMPARE(styleAt(*editor, 1, 13), int(HighlighterAttributes::Attribute::Number)); // #FFCC66
        QCOMPARE(styleAt(*editor, 1, 30), int(HighlighterAttributes::Attribute::Comment)); // after the umlauts
        QCOMPARE(styleAt(*editor, 1, 37), int(HighlighterAttributes::Attribute::String));
    }

    void openingAndClosingACommentRecoloursTheLinesBelow()
    {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("p { color: red; }");
        editor->setLines(lines);
        colourise(*editor);
        QCOMPARE(styleAt(*editor, 50, 5), int(HighlighterAttributes::Attribute::Key));
        editor->setCaretPosition(1, 1);
        editor->replaceSelection(QStringLiteral("/*"));
        colourise(*editor);
        QCOMPARE(styleAt(*editor, 50, 5), int(HighlighterAttributes::Attribute::Comment));
        editor->setCaretPosition(20, 1);
        editor->replaceSelection(QStringLiteral("*/"));
        colourise(*editor);
        QCOMPARE(styleAt(*editor, 19, 5), int(HighlighterAttributes::Attribute::Comment));
        QCOMPARE(styleAt(*editor, 50, 5), int(HighlighterAttributes::Attribute::Key));
    }

    // Both editors' lexers are built on the same attributes object, so a single change to it must
    // show in the colour and font of each lexer.
    void attributeChangesShowInEveryEditor()
    {
        SheetEditor second;
        second.setLexer(new CssLexer(*attributes, second.font(), &second));
        attributes->setForeground(HighlighterAttributes::Attribute::Key, QColor(0, 0, 255));
        attributes->setBold(HighlighterAttributes::Attribute::Key, false);
        for (SheetEditor *e : {editor.get(), &second}) {
            QCOMPARE(e->lexer()->color(int(HighlighterAttributes::Attribute::Key)), QColor(0, 0, 255));
            QVERIFY(!e->lexer()->font(int(HighlighterAttributes::Attribute::Key)).bold());
        }
    }

    // The bool passed to the constructor picks the colour set: with true, Identifier is dark red
    // and bold; with false, Identifier has no foreground colour, yet Key is still bold.
    void mainWindowColours()
    {
        const HighlighterAttributes main(true);
        QCOMPARE(main.style(HighlighterAttributes::Attribute::Identifier).foreground, QColor(128, 0, 0));
        QVERIFY(main.style(HighlighterAttributes::Attribute::Identifier).bold);
        QVERIFY(main.style(HighlighterAttributes::Attribute::Number).bold);
        QVERIFY(main.style(HighlighterAttributes::Attribute::Comment).italic);
        const HighlighterAttributes plain(false);
        QVERIFY(!plain.style(HighlighterAttributes::Attribute::Identifier).foreground.isValid());
        QVERIFY(plain.style(HighlighterAttributes::Attribute::Key).bold);
    }

private:
    // Shared by init, the tests and cleanup; recreated for every test.
    std::unique_ptr<HighlighterAttributes> attributes;
    std::unique_ptr<SheetEditor> editor;
};

QTEST_MAIN(TestCssColouring)
#include "tst_css_colouring.moc"
