// Values against their property's grammar, as the editor's marks and the command
// line's check judge them: today's standards from the shipped extract, and small
// grammars of our own where a fault needs one.

#include "core/css/ValueGrammar.h"
#include "core/editor/ValueCheck.h"

#include <QTest>

using Verdict = ValueGrammar::Verdict;

namespace {

// Joins the SHIPPED_DATA_DIR macro's string with a literal at compile time, so these tests read
// the same extract the build ships.
const QString kExtract = QStringLiteral(SHIPPED_DATA_DIR "/standards/css-grammar.json");

// Function-local static: the extract is parsed once, on the first call, and every row of every
// test shares that one grammar. C++ makes this first initialisation thread-safe.
const ValueGrammar &today()
{
    static const ValueGrammar grammar(kExtract);
    return grammar;
}

const ValueCheck &check()
{
    // A second, separate load of the same extract, this time for the check that marks and finds
    // values instead of giving a three-way verdict.
    static const ValueCheck values(kExtract);
    return values;
}

} // namespace

// Lets QTest keep a Verdict in a data column and lets QFETCH read it back; without this the column
// does not compile.
Q_DECLARE_METATYPE(ValueGrammar::Verdict)

class TestValueGrammar : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Verdict>("verdict");
        // Each row is named by its first argument. The C strings are read as UTF-8, so non-ASCII
        // literals keep their characters.
        const auto row = [](const char *name, const char *property, const char *value, Verdict verdict) {
            QTest::newRow(name) << QString::fromUtf8(property) << QString::fromUtf8(value) << verdict;
        };
        // What users mistype.
        row("misspelt keyword", "display", "flexx", Verdict::Invalid);
        row("auto padding", "padding", "auto", Verdict::Invalid);
        row("thick margin", "margin", "thick", Verdict::Invalid);
        row("no hex colour", "color", "#ggg", Verdict::Invalid);
        row("blank before the unit", "width", "10 px", Verdict::Invalid);
        row("unitless length", "letter-spacing", ".4", Verdict::Invalid);
        row("five margins", "margin", "1px 2px 3px 4px 5px", Verdict::Invalid);
        row("negative padding", "padding-left", "-1px", Verdict::Invalid);
        // An empty value and a lone "!important" are Invalid, not Unsure. The flag needs a value
        // in front of it, as the Valid row "red !important" shows.
        row("empty value", "color", "", Verdict::Invalid);
        row("important alone", "color", "!important", Verdict::Invalid);
        // What is right, also in upper case, with math and with "!important".
        row("keyword pair", "display", "inline flex", Verdict::Valid);
        // Property names and keywords are matched without regard to case.
        row("upper case", "DISPLAY", "BLOCK", Verdict::Valid);
        row("calc", "width", "calc(100% - 2 * 10px)", Verdict::Valid);
        row("nested math", "margin", "0 max(1rem, 2vw) clamp(1px, 2px, 3px)", Verdict::Valid);
        row("important", "color", "red !important", Verdict::Valid);
        // A CSS-wide keyword is accepted even for a property whose own grammar is long and does
        // not list it.
        row("wide keyword", "grid-template-columns", "inherit", Verdict::Valid);
        row("font shorthand", "font", "italic bold 12px/1.5 \"Helvetica Neue\", Arial, sans-serif", Verdict::Valid);
        row("colour functions", "background-color", "rgb(0 0 0 / 50%)", Verdict::Valid);
        row("legacy rgba", "color", "rgba(34, 36, 38, 0.15)", Verdict::Valid);
        row("hex with alpha", "color", "#11223344", Verdict::Valid);
        row("gradient layers", "background", "url(a.png) no-repeat, linear-gradient(to right, red, blue)",
            Verdict::Valid);
        row("shadows", "box-shadow", "0 1px 2px rgba(0,0,0,.2), inset 0 0 0 1px red", Verdict::Valid);
        row("transform list", "transform", "translate(-50%, -50%) rotate(45deg)", Verdict::Valid);
        row("grid areas", "grid-template-areas", "\"a b\" \"c d\"", Verdict::Valid);
        row("unitless zero", "margin", "0", Verdict::Valid);
        row("new viewport unit", "height", "100dvh", Verdict::Valid);
        // A comment inside the value is passed over before matching.
        row("comment inside", "color", "red /* brand */", Verdict::Valid);
        row("transition list", "transition", "opacity .15s linear, transform .3s ease-out", Verdict::Valid);
        // What no grammar here can judge.
        row("var", "color", "var(--brand)", Verdict::Unsure);
        row("var deep inside", "margin", "calc(var(--x) * 2) 0", Verdict::Unsure);
        row("env", "padding-top", "env(safe-area-inset-top)", Verdict::Unsure);
        // The two attr rows differ by property. Where the property's own syntax lists attr(), the
        // value is judged Valid; in width it cannot be judged.
        row("attr", "width", "attr(data-w px)", Verdict::Unsure);
        row("attr where a syntax names it", "content", "open-quote attr(title)", Verdict::Valid);
        // An unknown property, or a token the grammar cannot read, comes out as Unsure rather than
        // Invalid. So a misspelt name or broken input is not reported as a wrong value.
        row("unknown property", "colr", "red", Verdict::Unsure);
        row("at-keyword", "color", "@red", Verdict::Unsure);
        row("open function", "width", "calc(1px + 2px", Verdict::Unsure);
        row("unclosed string", "content", "\"abc", Verdict::Unsure);
    }
    void verdicts()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(Verdict, verdict);
        // Every row runs against the shared grammar from today(), that is, the shipped extract.
        QCOMPARE(today().check(property, value), verdict);
    }

    // Backtracking on a grammar that can split a value in many ways, and a value of
    // many tokens, end in bounded time with Unsure rather than a verdict that is a guess.
    void hostileInputsAreBounded()
    {
        // Inside the repetition, the four optional "a"s let one run of a's be split among them and
        // among the repetitions in a number of ways that grows very fast with the run's length.
        const ValueGrammar nested({{QStringLiteral("p"), QStringLiteral("[ a? a? a? a? ]* b")}}, {});
        QString value;
        for (int i = 0; i < 60; ++i)
            value += QStringLiteral("a ");
        // Sixty "a" tokens come before a "c" that cannot match "b". A full search would try every
        // split before failing, so the expected answer is Unsure from a bounded search, not
        // Invalid.
        QCOMPARE(nested.check(u"p", value + QStringLiteral("c")), Verdict::Unsure);
        // The same grammar still gives Valid on a short value, so the bound does not get in the
        // way of ordinary matching.
        QCOMPARE(nested.check(u"p", QStringLiteral("a a b")), Verdict::Valid);

        QString many;
        // kTokenLimit + 1 copies of "serif, " plus a final "serif" hold more than kTokenLimit
        // tokens even without counting commas. The check must stop at the limit and say Unsure,
        // although every font name is valid.
        for (int i = 0; i < ValueGrammar::kTokenLimit + 1; ++i)
            many += QStringLiteral("serif, ");
        QCOMPARE(today().check(u"font-family", many + QStringLiteral("serif")), Verdict::Unsure);
        QString deep;
        // Ten thousand "calc(" and no closing parenthesis. The row passes only if the check
        // returns at all, with Unsure as in the open-function row above.
        for (int i = 0; i < 10000; ++i)
            deep += QStringLiteral("calc(");
        QCOMPARE(today().check(u"width", deep), Verdict::Unsure);
    }

    // A syntax that reaches a type nobody describes cannot reject a value.
    void unknownTypesAreUnsure()
    {
        const ValueGrammar grammar({{QStringLiteral("p"), QStringLiteral("<nowhere> | a")}}, {});
        // "a" matches the second alternative, so the unknown type does not matter. "b" could only
        // match <nowhere>, which nothing defines, so the check cannot say Invalid.
        QCOMPARE(grammar.check(u"p", u"a"), Verdict::Valid);
        QCOMPARE(grammar.check(u"p", u"b"), Verdict::Unsure);
    }

    void checkSkips_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        // "marked" is whether ValueCheck::invalid returns a finding; only the first row expects
        // one.
        QTest::addColumn<bool>("marked");
        QTest::newRow("invalid") << "display"
                                 << "flexx" << true;
        QTest::newRow("valid") << "display"
                               << "flex" << false;
        // The rows from here on hold names and values found in real style sheets but outside the
        // standard grammar: a legacy keyword, vendor prefixes on a property, keyword and function,
        // a custom property, name and value hacks, and proprietary filter syntax. None of them may
        // be marked.
        QTest::newRow("legacy alias") << "overflow-y"
                                      << "overlay" << false;
        QTest::newRow("vendor property") << "-webkit-box-flex"
                                         << "x" << false;
        QTest::newRow("vendor keyword") << "display"
                                        << "-webkit-box" << false;
        QTest::newRow("vendor function") << "background"
                                         << "-webkit-linear-gradient(top, red, blue)" << false;
        QTest::newRow("custom property") << "--brand"
                                         << "not a colour" << false;
        QTest::newRow("underscore hack") << "_height"
                                         << "1px" << false;
        QTest::newRow("star hack") << "*zoom"
                                   << "1" << false;
        QTest::newRow("backslash nine") << "width"
                                        << "100px\\9" << false;
        QTest::newRow("progid") << "filter"
                                << "progid:DXImageTransform.Microsoft.gradient(startColorstr='#80000000')" << false;
        QTest::newRow("alpha opacity") << "filter"
                                       << "alpha(opacity=50)" << false;
        QTest::newRow("expression") << "width"
                                    << "expression(document.body.clientWidth)" << false;
        QTest::newRow("not every engine reads it") << "speak"
                                                   << "none" << false;
    }
    void checkSkips()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(bool, marked);
        // invalid returns an optional; has_value() is true only when the value would be marked.
        QCOMPARE(check().invalid(property, value).has_value(), marked);
    }

    // Places in the control's UTF-8 text: a value after non-ASCII text, one on the
    // line after its name, one in a nested rule, and none in @font-face's block.
    void findsValuesInText()
    {
        // The first comment holds non-ASCII bytes, so every later value's byte offset differs from
        // its character offset. Findings are read back with QByteArray::mid, so start and length
        // must be byte offsets.
        const QByteArray text = "/* \xc3\xa4 */ a { color: #ggg; width: 1px;\n"
                                "  margin:\n    thick ;\n  &:hover { display: flexx } }\n"
                                "@font-face { font-display: flexx; src: url(x) }\n";
        // find takes the whole buffer plus a start and an end offset; here the range is the entire
        // text.
        const QList<ValueCheck::Finding> all = check().find(text, 0, text.size());
        QStringList values;
        // Each finding is printed as its exact text plus its property. A trailing blank, as after
        // "thick", or the semicolon would show up in the comparison.
        for (const ValueCheck::Finding &f : all)
            values << QString::fromUtf8(text.mid(f.start, f.length)) + QLatin1Char('@') + f.property;
        // "width: 1px" is valid and the @font-face block is skipped, so three findings remain, in
        // text order. One of them comes after a line break in margin, one from the nested &:hover
        // rule.
        QCOMPARE(values, QStringList({"#ggg@color", "thick@margin", "flexx@display"}));
        // expected names what the grammar wanted in place of the value; here that is the type for
        // color.
        QCOMPARE(all.first().expected, QStringLiteral("<color>"));

        // A range gets the values that start in it, also one whose name is before it.
        const qsizetype thick = text.indexOf("thick");
        // The range covers only the first byte of "thick". Its finding is still returned, although
        // the property name "margin" lies before the range.
        const QList<ValueCheck::Finding> inRange = check().find(text, thick, thick + 1);
        QCOMPARE(inRange.size(), 1);
        QCOMPARE(inRange.first().start, thick);
        // The end offset is exclusive. A range from "width" up to the start of "thick" holds only
        // the valid 1px and finds nothing.
        QVERIFY(check().find(text, text.indexOf("width"), thick).isEmpty());
        // A ValueCheck built without an extract has no grammar and marks nothing.
        QVERIFY(ValueCheck().find(text, 0, text.size()).isEmpty());
    }
};

// Runs the slots without creating a QApplication; these tests need no event loop and no widgets.
QTEST_APPLESS_MAIN(TestValueGrammar)
#include "tst_value_grammar.moc"
