/*
 * Tests the style sheet formatter. Each sheet is run through SheetFormatter::edits and then
 * SheetFormatter::applied, and the output is compared with an exact expected text. checkFormatting
 * then requires three things of the result: it differs from the input only in white space, it
 * gives the same analysis from joinAndStripComments and StyleSheetParser, and a second pass leaves
 * it unchanged. The helpers in the anonymous namespace serve the layout, indent and real-sheet
 * slots. The last two slots call the formatter's functions directly, to format a selection through
 * within and to move a cursor through positionAfter.
 */
#include "core/analysis/FlatText.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/editor/SheetFormatter.h"

#include "RealSheets.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// What the analysis reports of a sheet.
struct Analysis
{
    // Selector lists in the order the parser gives them. Comparing whole lists means a change in
    // order or in the number of repeats fails, not just a change in membership.
    QStringList elements, classes, ids, repeats;
    int comments = 0;
    bool error = false;
    bool operator==(const Analysis &) const = default;
};

Analysis analyse(const QString &sheet)
{
    // The flag is !sheet.isEmpty(), so an empty sheet reaches joinAndStripComments with a
    // different flag than any non-empty one.
    const FlatText flat = joinAndStripComments(sheet, !sheet.isEmpty());
    SheetAnalysis a;
    StyleSheetParser().parseSheet(flat.text, a);
    // Gathers the parser's lists, its error flag and the comment count of the flattened text into
    // one value, so the analyses before and after formatting can be compared.
    return {a.elementSelectors, a.classSelectors, a.idSelectors, a.repeatedSelectors, flat.commentCount, a.parseError};
}

QString formatted(const QString &sheet, const QString &indent = QStringLiteral("  "))
{
    // The edits are applied to the same text they were computed from.
    return SheetFormatter::applied(sheet, SheetFormatter::edits(sheet, indent));
}

QString withoutSpace(QString text)
{
    // Removes space, tab, LF, CR and form feed. For example, "a {\n  b: c\n}" and "a{b:c}" both
    // become "a{b:c}", so any other change, such as a lost semicolon, shows up in the comparison.
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.remove(QLatin1Char('\f'));
}

// Formatting changes white space only, keeps the analysis, and changes nothing twice.
void checkFormatting(const QString &sheet, const QString &result, const QString &indent = QStringLiteral("  "))
{
    QCOMPARE(withoutSpace(result), withoutSpace(sheet));
    const Analysis before = analyse(sheet);
    const Analysis after = analyse(result);
    // Compared field by field so a failure names the differing part. Reformatting may neither hide
    // nor add a selector, a comment or a parse error.
    QCOMPARE(after.elements, before.elements);
    QCOMPARE(after.classes, before.classes);
    QCOMPARE(after.ids, before.ids);
    QCOMPARE(after.repeats, before.repeats);
    QCOMPARE(after.comments, before.comments);
    QCOMPARE(after.error, before.error);
    // Formatting the result again with the same indent must give it back unchanged.
    QCOMPARE(formatted(result, indent), result);
}

} // namespace

// Data-driven QTest slots: each _data slot adds rows, and the slot of the same name fetches them
// with QFETCH.
class TestSheetFormatter : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input sheet with the exact expected text. Because layout also runs
    // checkFormatting, each expected text must itself keep the input's other characters and its
    // analysis.
    void layout_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        // One declaration per line at the indent, with ": " after the name. The last declaration
        // gets no semicolon added, since the input had none.
        QTest::newRow("a minified rule") << "a{color:red;margin:0 auto}"
                                         << "a {\n  color: red;\n  margin: 0 auto\n}";
        // A final line end in the input survives. The first row shows that none is added when the
        // input has none.
        QTest::newRow("rules, and the final line end") << "a{b:c}\nd{e:f}\n"
                                                       << "a {\n  b: c\n}\nd {\n  e: f\n}\n";
        // Several blank lines inside a block shrink to one empty line, and blanks before and after
        // the rule are dropped.
        QTest::newRow("untidy white space") << "  a  {  b :  c ;\n\n\n  d:e  }  "
                                            << "a {\n  b: c;\n\n  d: e\n}";
        // The CR stays with its backslash; an LF after it would make one line end of two.
        QTest::newRow("a backslash before a lone CR") << "\\\r}"
                                                      << "\\\r\r\n}";
        // Selector text is left as written; only the space before the opening brace is set.
        QTest::newRow("selectors as written") << "a  >  b,\nc{x:y}"
                                              << "a  >  b,\nc {\n  x: y\n}";
        // Each level of nesting adds one indent: two spaces for the rule inside @media, four for
        // its declarations.
        QTest::newRow("nested blocks") << "@media screen{a{b:c}d{e:f}}"
                                       << "@media screen {\n  a {\n    b: c\n  }\n  d {\n    e: f\n  }\n}";
        // A comment right after a brace or a declaration stays on that line after one space. A
        // comment on its own line keeps its own line.
        QTest::newRow("comments where they stand")
            << "/* head */\na{/* inside */b:c;/* after */\n/* own line */d:e}"
            << "/* head */\na { /* inside */\n  b: c; /* after */\n  /* own line */\n  d: e\n}";
        QTest::newRow("strings and addresses are not split")
            << "a{content:\"a;b{c}\";background:url(x;y) url( 'p;q' )}"
            << "a {\n  content: \"a;b{c}\";\n  background: url(x;y) url( 'p;q' )\n}";
        // Four line ends between rules become a single blank line.
        QTest::newRow("one blank line stays between rules") << "a{b:c}\n\n\n\nd{e:f}"
                                                            << "a {\n  b: c\n}\n\nd {\n  e: f\n}";
        QTest::newRow("a statement before a rule belongs to its selector") << "@charset \"UTF-8\";a{b:c}"
                                                                           << "@charset \"UTF-8\";a {\n  b: c\n}";
        QTest::newRow("a statement on a line of its own") << "@import url(x.css);\na{b:c}"
                                                          << "@import url(x.css);\na {\n  b: c\n}";
        // "e:f;" stands before g's brace, so it is read as part of g's selector and left
        // untouched.
        QTest::newRow("declarations after a nested rule belong to a selector")
            << "a{b{c:d}e:f;g{h:i}}"
            << "a {\n  b {\n    c: d\n  }\n  e:f;g {\n    h: i\n  }\n}";
        // The block after a custom property's colon is not laid out as a nested rule.
        QTest::newRow("a block in a custom property is its value") << "a{--x:{b};c:d}"
                                                                   << "a {\n  --x: {b};\n  c: d\n}";
        QTest::newRow("a custom property's block at the rule's end") << "a{--x:{b}}"
                                                                     << "a {\n  --x: {b}\n}";
        QTest::newRow("a brace in a function is its value") << "a{b:f(x{y});c:d}"
                                                            << "a {\n  b: f(x{y});\n  c: d\n}";
        // A line break right after the colon is kept, and the continuation lines keep their own
        // leading space.
        QTest::newRow("a line break at a colon stays") << "a{grid-template-areas:\n  'a b'\n  'c d'}"
                                                       << "a {\n  grid-template-areas:\n  'a b'\n  'c d'\n}";
        QTest::newRow("hacks of old browsers") << "a{*zoom:1;_height:1px}"
                                               << "a {\n  *zoom: 1;\n  _height: 1px\n}";
        // A block holding only white space collapses to "{}".
        QTest::newRow("an empty rule") << "a{ }"
                                       << "a {}";
        // No closing brace is added to an unclosed block; withoutSpace would reject an added
        // character.
        QTest::newRow("a rule that is not closed") << "a{b:c"
                                                   << "a {\n  b: c";
        // A stray closing brace stays in place and does not change the depth of the rule after it.
        QTest::newRow("a closing brace without its opening one") << "}a{b:c}"
                                                                 << "}a {\n  b: c\n}";
        QTest::newRow("an escaped brace in a selector") << ".a\\{b{c:d}"
                                                        << ".a\\{b {\n  c: d\n}";
        // The form feed ends the unclosed string, so the brace after it still opens a block. No
        // space is put before that brace.
        QTest::newRow("the line end that closes an unclosed string") << "a \"x\f{b:c}"
                                                                     << "a \"x\f{\n  b: c\n}";
        // Everything from the string to the semicolon stays untouched as b's value, and only f:g
        // is laid out.
        QTest::newRow("a comment opened in an unclosed string") << "a{b:\"x/*\n}c{d:e} */;f:g}"
                                                                << "a {\n  b: \"x/*\n}c{d:e} */;\n  f: g\n}";
        QTest::newRow("inside a comment the walk strays into") << "a { content: \"x /* c\n/*/* c { col*/ d }"
                                                               << "a {\n  content: \"x /* c\n/*/* c { col*/ d\n  }";
        // The backslash keeps its line end, so the semicolon stays at the start of the next line.
        QTest::newRow("a backslash before a line end keeps it") << "a{b:c\\\n;d:e}"
                                                                << "a {\n  b: c\\\n;\n  d: e\n}";
        QTest::newRow("a hex escape before a brace") << ".\\a{b:c}"
                                                     << ".\\a {\n  b: c\n}";
        QTest::newRow("a hex escape before a line end") << "a{b:c\\f}"
                                                        << "a {\n  b: c\\f\n}";
        // An escaped space belongs to the value and is not trimmed before the semicolon.
        QTest::newRow("an escaped blank stays") << "a{b:c\\ ;d:e}"
                                                << "a {\n  b: c\\ ;\n  d: e\n}";
        // A run of comment marks is left exactly as written.
        QTest::newRow("comments the analysis reads otherwise") << "/*/*}//**//*/*/*"
                                                               << "/*/*}//**//*/*/*";
        // A sheet of white space alone formats to an empty string.
        QTest::newRow("white space only") << " \n\t\n"
                                          << "";
    }
    void layout()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        // The exact text is checked first. checkFormatting then also confirms that the expected
        // text keeps the input's analysis.
        const QString result = formatted(sheet);
        QCOMPARE(result, expected);
        checkFormatting(sheet, result);
    }

    void indentIsTheEditorsSetting()
    {
        // The indent string is used as given, whether a tab or eight spaces, and repeated once per
        // level of nesting.
        QCOMPARE(formatted(QStringLiteral("@media x{a{b:c}}"), QStringLiteral("\t")),
                 QStringLiteral("@media x {\n\ta {\n\t\tb: c\n\t}\n}"));
        QCOMPARE(formatted(QStringLiteral("a{b:c}"), QString(8, QLatin1Char(' '))),
                 QStringLiteral("a {\n        b: c\n}"));
    }

    // Real framework sheets, minified and not (tools/perf/fetch-sheets.sh fetches them
    // for `make test`).
    void realSheetsKeepTheirAnalysis_data() { addRealSheetRows(); }
    // Real sheets are too long to spell out, so only the general properties are checked, here with
    // an eight-space indent.
    void realSheetsKeepTheirAnalysis()
    {
        QFETCH(QString, path);
        SKIP_WITHOUT_REAL_SHEET(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // CRLF pairs become LF before formatting, so the input uses one kind of line end.
        const QString sheet = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString indent(8, QLatin1Char(' '));
        const QString result = formatted(sheet, indent);
        checkFormatting(sheet, result, indent);
        // A minified sheet has few line ends. More than a thousand after formatting shows that the
        // layout really happened and the text was not just returned.
        if (path.endsWith(QLatin1String(".min.css")))
            QVERIFY(result.count(QLatin1Char('\n')) > 1000);
    }

    // A selection is formatted alone, in the layout the whole sheet would get.
    void aSelection()
    {
        // A top-level rule followed by an @media block, so the selection can start at the nested
        // rule d.
        const QString sheet = QStringLiteral("a{b:c}@media x{d{e:f}}");
        const QList<SheetFormatter::Edit> all = SheetFormatter::edits(sheet, QStringLiteral("  "));
        const QList<SheetFormatter::Edit> part
            = SheetFormatter::within(all, sheet.indexOf(QLatin1String("d{")), sheet.size());
        QCOMPARE(SheetFormatter::applied(sheet, part), QStringLiteral("a{b:c}@media x{d {\n    e: f\n  }\n}"));
        // A range over the whole sheet keeps every edit.
        QCOMPARE(SheetFormatter::within(all, 0, sheet.size()), all);
    }

    void positionsFollowTheEdits_data()
    {
        // "|" marks a cursor; it is taken out before formatting and put back afterwards.
        QTest::addColumn<QString>("before"); // "|" marks the position
        QTest::addColumn<QString>("after");
        QTest::newRow("in a declaration") << "a{color:r|ed}"
                                          << "a {\n  color: r|ed\n}";
        QTest::newRow("at a word's start") << "a{|color:red}"
                                           << "a {\n  |color: red\n}";
        // A position inside white space that is removed moves to the next character that is kept.
        QTest::newRow("in white space that goes") << "a{b:c;  |  d:e}"
                                                  << "a {\n  b: c;\n  |d: e\n}";
        QTest::newRow("at the end") << "a{b:c}|"
                                    << "a {\n  b: c\n}|";
    }
    void positionsFollowTheEdits()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const qsizetype mark = before.indexOf(QLatin1Char('|'));
        const QString sheet = QString(before).remove(mark, 1);
        const QList<SheetFormatter::Edit> edits = SheetFormatter::edits(sheet, QStringLiteral("  "));
        QString result = SheetFormatter::applied(sheet, edits);
        // positionAfter maps the old offset through the edit list. The marker is inserted there,
        // so the row shows where a cursor at that spot ends up.
        result.insert(SheetFormatter::positionAfter(edits, mark), QLatin1Char('|'));
        QCOMPARE(result, after);
    }
};

QTEST_APPLESS_MAIN(TestSheetFormatter)
#include "tst_sheet_formatter.moc"
