/*
 * Checks CssColours. colourOf turns one value into a 32-bit Rgba, and find lists the colour values
 * in a range of sheet text as swatches with a byte offset, a length and a colour. colourOf accepts
 * hex forms, rgb()/rgba() and hsl()/hsla() in comma or space syntax, and named colours; it returns
 * nothing for anything else. find is expected to pass over selectors, comments, strings, url()
 * contents and longer names that merely contain a colour name. described prints each swatch as its
 * source text followed by its colour in AARRGGBB hex.
 */
#include "core/editor/CssColours.h"

#include <QTest>

using CssColours::Rgba;

namespace {

// "text=AARRGGBB" for each swatch, so a row reads like the sheet.
QStringList described(QByteArrayView text, const QList<CssColours::Swatch> &swatches)
{
    QStringList out;
    // Offsets index bytes of the UTF-8 text, and the colour is padded to eight upper-case hex
    // digits so that the alpha always shows.
    for (const CssColours::Swatch &s : swatches)
        out << QString::fromUtf8(text.sliced(s.start, s.length)) + QLatin1Char('=')
                + QStringLiteral("%1").arg(s.colour, 8, 16, QLatin1Char('0')).toUpper();
    return out;
}

} // namespace

class TestCssColours : public QObject
{
    Q_OBJECT

private slots:
    void colourOfAValue_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Rgba>("colour");
        const auto row
            = [](const char *value, Rgba colour) { QTest::newRow(value) << QByteArray(value) << true << colour; };
        // Rows for invalid values carry a zero colour that is never compared.
        const auto invalid = [](const char *value) { QTest::newRow(value) << QByteArray(value) << false << Rgba(0); };
        // Rgba holds alpha, red, green and blue in that order; the three-digit form doubles each
        // digit and gets full alpha.
        row("#abc", 0xFFAABBCC);
        // In the four-digit form the last digit is the alpha, so "#ABCD" puts DD in front.
        row("#ABCD", 0xDDAABBCC);
        row("#a1b2c3", 0xFFA1B2C3);
        row("#a1b2c380", 0x80A1B2C3);
        invalid("#abcde");
        invalid("#bbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        invalid("#ggg");
        invalid("#");
        row("rgb(255, 0, 0)", 0xFFFF0000);
        // An alpha of .5 gives 127.5, which is rounded to 0x80 rather than cut to 0x7F.
        row("rgba(0, 0, 255, .5)", 0x800000FF);
        row("RGB(1 2 3)", 0xFF010203);
        row("rgb(100% 50% 0% / 50%)", 0x80FF8000);
        // Channels out of range are clamped, 300 to FF and -5 to 00, and 1e1 is read as 10, which
        // is 0A.
        row("rgb(300, -5, 1e1)", 0xFFFF000A);
        // "none" counts as zero, and 0.25 × 255 = 63.75 rounds to 0x40.
        row("rgb(none 0 0 / 0.25)", 0x40000000);
        row("rgba(0,0,0,0)", 0x00000000);
        row(" rgb(0 0 0) ", 0xFF000000);
        invalid("rgb(1, 2)");
        invalid("rgb(1 2 3 4)");
        invalid("rgb(1, 2, 3,)");
        // Mixing a comma with space separators makes the value invalid, and so does "none" in the
        // comma form below.
        invalid("rgb(1 , 2 3)");
        invalid("rgb(none, 0, 0)");
        invalid("rgb(1 2 3 / 4 / 5)");
        invalid("rgb(1px 2 3)");
        invalid("rgb(var(--r) 0 0)");
        invalid("rgb(calc(1) 0 0)");
        invalid("rgb()");
        invalid("lab(50% 0 0)");
        row("hsl(120, 100%, 50%)", 0xFF00FF00);
        // 0.5turn is 180 degrees, which is cyan; 200grad, two rows down, is also 180 degrees.
        row("hsl(0.5turn 100% 50%)", 0xFF00FFFF);
        row("hsla(240deg, 100%, 50%, 0.5)", 0x800000FF);
        // A hue of -120 wraps to 240, which is blue, and 25% lightness gives a channel of 127.5,
        // rounded to 0x80.
        row("hsl(-120 100% 25%)", 0xFF000080);
        // Saturation and lightness are accepted here without "%".
        row("hsl(200grad 100 50)", 0xFF00FFFF);
        row("hsl(0 0% 100%)", 0xFFFFFFFF);
        invalid("hsl(120px 100% 50%)");
        invalid("hsl(120 100px 50%)");
        row("rebeccapurple", 0xFF663399);
        row("Red", 0xFFFF0000);
        row("LightGoldenRodYellow", 0xFFFAFAD2);
        invalid("transparent");
        invalid("currentcolor");
        invalid("reds");
        invalid("");
    }
    void colourOfAValue()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, valid);
        QFETCH(Rgba, colour);
        const std::optional<Rgba> found = CssColours::colourOf(value);
        QCOMPARE(found.has_value(), valid);
        if (valid)
            QCOMPARE(QString::number(*found, 16), QString::number(colour, 16));
    }

    void colourValuesInASheet_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("swatches");
        QTest::newRow("declarations") << QByteArray("a { color: #fff; background: rgb(0 0 0 / 50%) }")
                                      << QStringList{"#fff=FFFFFFFF", "rgb(0 0 0 / 50%)=80000000"};
        // "#add" has a valid hex form, but it stands before "{", so it is read as a selector.
        QTest::newRow("an id like a colour is a selector")
            << QByteArray("#add { color: red }") << QStringList{"red=FFFF0000"};
        QTest::newRow("a selector list over lines")
            << QByteArray("#bad,\n#fed {\n  color: #bad\n}") << QStringList{"#bad=FFBBAADD"};
        // Text after a "}" on the same line is a selector again, so "#add" is passed over.
        QTest::newRow("a value, then a selector on the same line")
            << QByteArray("a{color:#fff}#add{}") << QStringList{"#fff=FFFFFFFF"};
        QTest::newRow("class names and element names")
            << QByteArray(".red, .tan a { border-color: tan }") << QStringList{"tan=FFD2B48C"};
        // Both of the adjacent strings in 'it''s #fff' are skipped, and so are comments inside a
        // value.
        QTest::newRow("comments and strings")
            << QByteArray("/* #fff */ a { content: \"red\"; color: /* blue */ green; x: 'it''s #fff' }")
            << QStringList{"green=FF008000"};
        // The string opened after "content:" stops at the newline, so "navy" on the next line is
        // still found.
        QTest::newRow("an unclosed string ends with its line")
            << QByteArray("a { content: \"open\n; color: navy }") << QStringList{"navy=FF000080"};
        QTest::newRow("addresses") << QByteArray(
            "a { background: url(#red) url(\"x.png#fff\") url( data:a;b#fff ) #123 }")
                                   << QStringList{"#123=FF112233"};
        // Inside an unquoted url() a quote opens no string, so the "}" after it still closes the
        // rule and "#add" is read as a selector.
        QTest::newRow("a quote inside an address")
            << QByteArray("a { background: red url(x'y) } #add { }") << QStringList{"red=FFFF0000"};
        // Colours inside other functions count, and a colour function nested in one is reported
        // whole.
        QTest::newRow("inside other functions")
            << QByteArray("a { background: linear-gradient(to right, red 0%, hsl(0 0% 0%) 100%) }")
            << QStringList{"red=FFFF0000", "hsl(0 0% 0%)=FF000000"};
        // Colour functions that colourOf cannot read produce no swatch, while a readable one in
        // the same rule does.
        QTest::newRow("colour functions that cannot be read")
            << QByteArray("a { color: rgb(var(--r) 0 0); x: rgba(0,0,0,.5); y: rgb(1 2) }")
            << QStringList{"rgba(0,0,0,.5)=80000000"};
        // A colour name joined to a hyphen, a digit or more name letters is part of a longer token
        // and is not reported.
        QTest::newRow("names that only contain a colour")
            << QByteArray("a { color: darkred-ish; x: red2; y: -red; z: 2red; animation: red-glow 1s }")
            << QStringList{};
        // A custom property's value is reported; inside the nested rule "#bad" is a selector,
        // while the var() fallback "teal" is a value.
        QTest::newRow("custom properties and nested rules")
            << QByteArray(":root { --brand: #0af; .x #bad { color: var(--brand, teal) } }")
            << QStringList{"#0af=FF00AAFF", "teal=FF008080"};
        QTest::newRow("at-rules") << QByteArray("@media (color) { a { color: navy } }") << QStringList{"navy=FF000080"};
        QTest::newRow("a value the text ends in") << QByteArray("a { color: #fff") << QStringList{"#fff=FFFFFFFF"};
        // 'äö' takes four bytes, so the offset of "#c0ffee" counts bytes, not characters.
        QTest::newRow("offsets count bytes")
            << QByteArray("a { content: 'äö'; color: #c0ffee }") << QStringList{"#c0ffee=FFC0FFEE"};
    }
    void colourValuesInASheet()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, swatches);
        QCOMPARE(described(text, CssColours::find(text, 0, text.size())), swatches);
    }

    // Only values that start in the range count; what follows the range still tells a
    // value from a selector.
    void onlyTheRangeIsReported_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QStringList>("swatches");
        QTest::newRow("from the second rule") << QByteArray("a{color:red}b{color:blue}") << QByteArray("b{")
                                              << QByteArray() << QStringList{"blue=FF0000FF"};
        QTest::newRow("up to the second rule") << QByteArray("a{color:red}b{color:blue}") << QByteArray()
                                               << QByteArray("b{") << QStringList{"red=FFFF0000"};
        // The range stops inside rgb(), yet the value started within it, so it is reported whole.
        QTest::newRow("a value that runs past the end") << QByteArray("a { color: rgb(1 2 3) }") << QByteArray()
                                                        << QByteArray("2 3") << QStringList{"rgb(1 2 3)=FF010203"};
        // "#bad" starts inside the range but its "{" lies after it; the reading looks past the
        // range's end to tell that it is a selector.
        QTest::newRow("a selector whose brace lies past the end")
            << QByteArray("p { color: red }\n#bad,\n#fed {}") << QByteArray() << QByteArray("#fed")
            << QStringList{"red=FFFF0000"};
        // The range starts inside a comment that opened before it, so "blue" is not reported.
        QTest::newRow("a range inside a comment that starts before it")
            << QByteArray("a { color: red } /* b { color: blue } */") << QByteArray("b {") << QByteArray()
            << QStringList{};
    }
    void onlyTheRangeIsReported()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QStringList, swatches);
        // An empty marker puts that edge of the range at the start or end of the text; otherwise
        // the edge is where the marker first occurs.
        const qsizetype start = from.isEmpty() ? 0 : text.indexOf(from);
        const qsizetype end = to.isEmpty() ? text.size() : text.indexOf(to);
        QCOMPARE(described(text, CssColours::find(text, start, end)), swatches);
    }
};

QTEST_APPLESS_MAIN(TestCssColours)
#include "tst_css_colours.moc"
