/*
 * Checks the highlighter's scanner one line at a time: a line is loaded, tokens are read until the
 * line end, and each token's text and kind are compared. The range state is set before a line and
 * read after it; in these rows it carries an open comment into the next line. The static keyword
 * list and isKeyword decide which words are coloured as keys, in any letter case and only as whole
 * words.
 */
#include "core/editor/highlighter/CssScanner.h"

#include <QTest>

// Lets RangeState be a QTest column.
Q_DECLARE_METATYPE(RangeState)

namespace {

// Indexed by int(tokenKind()), so these names must stay in the same order as the token kinds.
const char *const kKinds[]
    = {"Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

// The tokens of a line as "text=Kind", and the range state after it.
QStringList tokens(CssScanner &scanner, const QString &line)
{
    QStringList out;
    // loadLine puts the scanner at the start of the line. The current token is read before each
    // nextToken, so the first token is included.
    for (scanner.loadLine(line); !scanner.atLineEnd(); scanner.nextToken())
        out << scanner.tokenText().toString() + QLatin1Char('=') + QLatin1String(kKinds[int(scanner.tokenKind())]);
    return out;
}

} // namespace

class TestCssScanner : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<RangeState>("rangeIn");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<RangeState>("rangeOut");
        const RangeState N = RangeState::Normal, C = RangeState::InComment;
        QTest::newRow("colour declaration")
            << N << "color: #FFCC66;" << QStringList{"color=Key", ":=Unknown", " =Space", "#FFCC66=Number", ";=Unknown"}
            << N;
        QTest::newRow("size with unit") << N << "font-size: 12pt"
                                        << QStringList{"font-size=Key", ":=Unknown", " =Space", "12=Number", "pt=Key"}
                                        << N;
        QTest::newRow("keywords in any case")
            << N << "BACKGROUND-COLOR Background-Color"
            << QStringList{"BACKGROUND-COLOR=Key", " =Space", "Background-Color=Key"} << N;
        QTest::newRow("identifiers") << N << "h1 body Black"
                                     << QStringList{"h1=Identifier", " =Space", "body=Identifier", " =Space",
                                                    "Black=Identifier"}
                                     << N;
        // A hash followed by letters that are not all hex digits is split: the hash alone counts
        // as a number and the rest as an identifier. "#fade" is all hex and stays one number
        // token.
        QTest::newRow("hash without hex digits") << N << "#header" << QStringList{"#=Number", "header=Identifier"} << N;
        QTest::newRow("hash with hex digits") << N << "#fade" << QStringList{"#fade=Number"} << N;
        QTest::newRow("comment opened") << N << "/* a" << QStringList{"/* a=Comment"} << C;
        // Starting inside a comment, the text up to and including the closing star-slash is one
        // comment token, and the state goes back to Normal.
        QTest::newRow("comment closed") << C << "b */ c" << QStringList{"b */=Comment", " =Space", "c=Identifier"} << N;
        QTest::newRow("empty comment") << N << "/**/" << QStringList{"/**/=Comment"} << N;
        // The slash right after the opening star does not close the comment; the closing star must
        // come after the opening one.
        QTest::newRow("slash star slash stays open") << N << "/*/" << QStringList{"/*/=Comment"} << C;
        QTest::newRow("slash star at the line end")
            << N << "a /*" << QStringList{"a=Identifier", " =Space", "/*=Comment"} << C;
        // An empty line gives no tokens and keeps the comment open.
        QTest::newRow("empty line in a comment") << C << "" << QStringList{} << C;
        // An unclosed string ends with its line; the state does not carry it into the next one.
        QTest::newRow("unclosed string") << N << "'abc" << QStringList{"'abc=String"} << N;
        // Two apostrophes in a row end one string and start the next, yet "'''x'" comes out as a
        // single string token.
        QTest::newRow("two strings in a row") << N << "'a''b'" << QStringList{"'a'=String", "'b'=String"} << N;
        QTest::newRow("triple apostrophe opens")
            << N << "'''x' y" << QStringList{"'''x'=String", " =Space", "y=Identifier"} << N;
        // Only apostrophes delimit strings here. Double quotes are Unknown, and the word between
        // them is an identifier.
        QTest::newRow("double quotes are no string")
            << N << "\"Arial\"" << QStringList{"\"=Unknown", "Arial=Identifier", "\"=Unknown"} << N;
        // An opening brace followed by digits makes a string token, and the closing brace is a
        // string token of its own.
        QTest::newRow("brace with digits") << N << "{12}" << QStringList{"{12=String", "}=String"} << N;
        // A minus after a blank and before a digit, or before a dot and digit, is coloured as a
        // number. Between blanks it is Unknown, at the line start an identifier, and inside a word
        // part of the identifier.
        QTest::newRow("minus after a blank")
            << N << " -5px" << QStringList{" =Space", "-=Number", "5=Number", "px=Key"} << N;
        QTest::newRow("minus dot") << N << " -.5em" << QStringList{" =Space", "-.=Number", "5=Number", "em=Key"} << N;
        QTest::newRow("lone minus between blanks")
            << N << "a - b" << QStringList{"a=Identifier", " =Space", "-=Unknown", " =Space", "b=Identifier"} << N;
        QTest::newRow("minus at the line start") << N << "-x" << QStringList{"-=Identifier", "x=Identifier"} << N;
        QTest::newRow("negative hash") << N << "a---" << QStringList{"a---=Identifier"} << N;
        QTest::newRow("minus and digit inside") << N << "a-5" << QStringList{"a-5=Identifier"} << N;
        // A full stop not followed by a digit is Unknown, so "1..2" splits into four tokens.
        QTest::newRow("two full stops") << N << "1..2" << QStringList{"1=Number", ".=Unknown", ".=Unknown", "2=Number"}
                                        << N;
        // An e or E followed by a digit is an exponent inside the number. In "1.5em" the number
        // ends before "em" because m is not a digit.
        QTest::newRow("exponent") << N << "2e3 1.5em 3E2ex"
                                  << QStringList{"2e3=Number", " =Space",    "1.5=Number", "em=Key",
                                                 " =Space",    "3E2=Number", "ex=Key"}
                                  << N;
        // "panose-2" must come out as one Key token.
        QTest::newRow("digit matches any digit") << N << "panose-2" << QStringList{"panose-2=Key"} << N;
        QTest::newRow("parentheses and slash")
            << N << "url(a/b)"
            << QStringList{"url=Identifier", "(=Symbol", "a=Identifier", "/=Symbol", "b=Identifier", ")=Symbol"} << N;
        // A run of tabs is one space token.
        QTest::newRow("tabs are space") << N << "\t\tx" << QStringList{"\t\t=Space", "x=Identifier"} << N;
        // A non-ASCII letter does not start an identifier here; on its own it is Unknown.
        QTest::newRow("umlaut") << N << QString::fromUtf8("ä") << QStringList{QString::fromUtf8("ä=Unknown")} << N;
    }
    void lines()
    {
        QFETCH(RangeState, rangeIn);
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QFETCH(RangeState, rangeOut);
        CssScanner scanner;
        scanner.setRangeState(rangeIn);
        QCOMPARE(tokens(scanner, line), expected);
        QCOMPARE(scanner.rangeState(), rangeOut);
    }

    void everyKeywordIsFoundInAnyCase()
    {
        // Every listed keyword must be found both as written and in upper case.
        for (const QString &word : CssScanner::keywords()) {
            QVERIFY2(CssScanner::isKeyword(word), qPrintable(word));
            QVERIFY2(CssScanner::isKeyword(word.toUpper()), qPrintable(word));
        }
    }

    // Words of each kind the colouring knows, as they stand in a sheet: each coloured as
    // a key, also where two of them fall into one bucket of the lookup ("cm", "deg").
    void keywordsOfEachKindAreKeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("units sharing a bucket")
            << "1cm 2deg" << QStringList{"1=Number", "cm=Key", " =Space", "2=Number", "deg=Key"};
        QTest::newRow("frequencies") << "3kHz 4Hz"
                                     << QStringList{"3=Number", "kHz=Key", " =Space", "4=Number", "Hz=Key"};
        QTest::newRow("an aural property") << "azimuth:" << QStringList{"azimuth=Key", ":=Unknown"};
        QTest::newRow("a browser's own property")
            << "scrollbar-face-color:" << QStringList{"scrollbar-face-color=Key", ":=Unknown"};
        QTest::newRow("a font descriptor") << "unicode-range:" << QStringList{"unicode-range=Key", ":=Unknown"};
        QTest::newRow("the last one") << "ZOOM:" << QStringList{"ZOOM=Key", ":=Unknown"};
    }
    void keywordsOfEachKindAreKeys()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        CssScanner scanner;
        QCOMPARE(tokens(scanner, line), expected);
    }

    void nearMissesAreNoKeywords_data()
    {
        QTest::addColumn<QString>("word");
        // Plurals, trailing hyphens, appended digits, an underscore in place of a hyphen and near
        // spellings must all be rejected. So isKeyword accepts only whole words, never prefixes.
        for (const char *w : {"colour", "colors", "font-", "border-", "h1", "px2", "zooms", "margin_top", "em-", "s1"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void nearMissesAreNoKeywords()
    {
        QFETCH(QString, word);
        QVERIFY(!CssScanner::isKeyword(word));
    }
};

// As in the other files, no QApplication is created.
QTEST_APPLESS_MAIN(TestCssScanner)
#include "tst_css_scanner.moc"
