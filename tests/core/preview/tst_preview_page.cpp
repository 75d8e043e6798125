/*
 * Tests PreviewPage: buildPage, the whole HTML page that shows a sheet; buildSamples, one sample
 * line of markup per rule; stylePieces, which cuts a style into parts at top-level rule ends; and
 * the home link attribute. The sheet text goes through joinAndStripComments first, as the page
 * helper shows. The page tests compare against kHead plus the rest of the page, so the head is
 * written once. The hostile-selector rows check that selector text is escaped wherever it appears,
 * in a label or in an attribute.
 */
#include "core/analysis/StyleSheetParser.h"
#include "core/preview/PreviewPage.h"

#include <QTest>

using namespace PreviewPage;

namespace {

QString page(const QString &sheet)
{
    // The sheet is split at LF into the line list that joinAndStripComments takes here. Only the
    // joined text, with comments removed, reaches buildPage.
    return buildPage(joinAndStripComments(sheet.split(QLatin1Char('\n'))).text);
}

// The fixed start every page shares, up to the opening of the style comment, with CRLF line ends
// and the security policy meta tag.
const QString kHead = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                                     "<HTML>\r\n"
                                     "<HEAD>\r\n"
                                     "<TITLE>Original</TITLE>\r\n"
                                     "<META content=\"text/html; charset=iso-8859-1\" http-equiv=Content-Type>\r\n"
                                     "<META http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                                     "style-src 'unsafe-inline' sgpreview:; img-src sgpreview: data:; "
                                     "font-src sgpreview: data:; base-uri 'none'; form-action 'none'\">\r\n"
                                     "<style type=\"text/css\">\r\n"
                                     "<!-- \r\n");

} // namespace

class TestPreviewPage : public QObject
{
    Q_OBJECT

private slots:
    void wholePageOfTheExample()
    {
        // One rule of each kind (element, class, simple ID, ID with an element), each giving one
        // sample line in rule order.
        const QString sheet = QStringLiteral("p{color:red} .x{} #y{} div#box{}");
        QCOMPARE(page(sheet),
                 kHead
                     + QStringLiteral(" p{color:red} .x{} #y{} div#box{}\r\n"
                                      "-->\r\n"
                                      "</style>\r\n"
                                      "</head>\r\n"
                                      "<Body>\r\n"
                                      "\r\n"
                                      "<p>Element: p</p><br>\r\n"
                                      "<span class=\"x\">Klasse: .x</span><br>\r\n"
                                      "<span id=\"y\">einfache ID: y</span><br>\r\n"
                                      "<div id=\"box\">komplexe ID: div#box</div><br>\r\n"
                                      "\r\n"
                                      "\r\n"
                                      "</Body>\r\n"
                                      "</Html>\r\n"));
    }

    void emptySheet()
    {
        // An empty sheet still gives the whole frame, with an empty style line and no samples.
        QCOMPARE(buildPage(QString()),
                 kHead
                     + QStringLiteral("\r\n-->\r\n</style>\r\n</head>\r\n<Body>\r\n"
                                      "\r\n\r\n\r\n</Body>\r\n</Html>\r\n"));
    }

    void commentsShowNowhere()
    {
        // The comment disappears from the page, yet the rule after it still gets its sample.
        const QString p = page(QStringLiteral("/* note */ h1 {}"));
        QVERIFY(!p.contains(QLatin1String("note")));
        QVERIFY(p.contains(QLatin1String("<h1>Element: h1</h1><br>\r\n")));
    }

    void samples_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("sample");
        // The link attribute is read from the code rather than written out, so the rows do not
        // repeat the address.
        const QString home = homeLinkAttribute();
        // A tag takes a name alone: what is no name of letters and digits gets a span.
        QTest::newRow("grouped selector") << "h1, h2 {}"
                                          << "<span>Element: h1, h2</span><br>";
        QTest::newRow("pseudo-class") << "a:hover{}"
                                      << "<span>Element: a:hover</span><br>";
        // Only the first word of a descendant selector names the tag.
        QTest::newRow("descendant") << "div p{}"
                                    << "<div>Element: div p</div><br>";
        // A bare element name is lower-cased, and table cells get a whole table around them.
        QTest::newRow("TABLE is lower-cased") << "TABLE{}"
                                              << "<table><tr><td>Element: table</td></tr></table><br>";
        QTest::newRow("th") << "th{}"
                            << "<table><tr><th>Element: th</th></tr></table><br>";
        // img and the form elements get fixed sample markup instead of wrapping the label. The
        // input sample has no "<br>".
        QTest::newRow("img") << "img{}"
                             << "<img src=\"Manager32.gif\">Element img<br>";
        QTest::newRow("li") << "li{}"
                            << "<ul><li>Element: li</ul><br>";
        QTest::newRow("select closes its list") << "select{}"
                                                << "<select name=\"top5\" size=\"1\"><option>Beispieltext1</option>"
                                                   "<option>Beispieltext2</option></select> Element: select<br>";
        QTest::newRow("input") << "input{}"
                               << "<input value=\"Beispieltext\"> Element: input";
        QTest::newRow("textarea") << "textarea{}"
                                  << QString::fromUtf8(
                                         "<textarea>Beispieltext für das Element: textarea</textarea><br>");
        QTest::newRow("anchor") << "A{}"
                                << "<a " + home + ">Element: a</a><br>";
        // With a class, TABLE keeps its letter case and wraps the label directly, while lower-case
        // table.x still gets cells.
        QTest::newRow("TABLE.x keeps its case") << "TABLE.x{}"
                                                << "<TABLE class=\"x\">Klasse: TABLE.x</TABLE><br>";
        QTest::newRow("table class") << "table.x{}"
                                     << "<table class=\"x\"><tr><td>Element: table.x</td></tr></table><br>";
        QTest::newRow("td class") << "td.x{}"
                                  << "<table><tr><td class=\"x\">Element: td.x</td></tr></table><br>";
        // Everything after the first dot, pseudo-class included, goes into the class attribute.
        QTest::newRow("anchor class") << "a.nav:hover{}"
                                      << "<a class=\"nav:hover\" " + home + ">Element: a.nav:hover</a><br>";
        QTest::newRow("paragraph class") << "p.intro{}"
                                         << "<p class=\"intro\">Klasse: p.intro</p><br>";
        // A simple ID is lower-cased in both the attribute and the label.
        QTest::newRow("ID lower-cased") << "#Top{}"
                                        << "<span id=\"top\">einfache ID: top</span><br>";
        // An ID with a pseudo-class but no element name gives an anchor with an empty id.
        QTest::newRow("ID with pseudo-class") << "#x:hover{}"
                                              << "<a id=\"\" " + home + ">Pseudoformat: #x:hover</a><br>";
        QTest::newRow("anchor ID with pseudo-class") << "a#nav:hover{}"
                                                     << "<a id=\"nav\" " + home + ">Pseudoformat: a#nav:hover</a><br>";
        QTest::newRow("table ID") << "table#t{}"
                                  << "<table id=\"t\"><tr><td>Element: table#t</td></tr></table><br>";
        // Without a pseudo-class, an anchor with an ID gets no link attribute.
        QTest::newRow("anchor ID has no link") << "a#top{}"
                                               << "<a id=\"top\">Element: a#top</a><br>";
    }
    void samples()
    {
        QFETCH(QString, rule);
        QFETCH(QString, sample);
        // Each sample line ends with CRLF.
        QCOMPARE(buildSamples(joinAndStripComments(QStringList{rule}).text), sample + QStringLiteral("\r\n"));
    }

    // Selector texts are shown as text: nothing of them becomes markup of the page.
    void hostileSelectorsAreText_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("sample");
        // Angle brackets are escaped in the label, so a closing style tag in a selector shows as
        // plain text.
        QTest::newRow("element closing the style") << "h1 </style><script>x()</script> {}"
                                                   << "<h1>Element: h1 "
                                                      "&lt;/style&gt;&lt;script&gt;x()&lt;/script&gt;</h1><br>";
        // Nothing after the element's name goes into its tag: no attribute, no entity.
        QTest::newRow("a frame with its page") << "iframe srcdoc=<h1>FAKE</h1><img/src=pic.png> width=600 {}"
                                               << "<iframe class=\"png&gt; width=600\">Klasse: iframe "
                                                  "srcdoc=&lt;h1&gt;FAKE&lt;/h1&gt;&lt;img/src=pic.png&gt; "
                                                  "width=600</iframe><br>";
        // Words after the element name are left out of the tag, which gets the bare name.
        QTest::newRow("a picture") << "img src=pic {}"
                                   << "<img>Element: img src=pic</img><br>";
        QTest::newRow("a refresh") << "meta http-equiv=refresh content=0;url=x {}"
                                   << "<meta>Element: meta http-equiv=refresh content=0;url=x</meta><br>";
        QTest::newRow("a class beside attributes") << "img src=x.y {}"
                                                   << "<img class=\"y\">Klasse: img src=x.y</img><br>";
        // Quotes and brackets in an ID become entities inside the attribute, so the attribute
        // cannot end early.
        QTest::newRow("ID with a meta element")
            << "#y<meta http-equiv=\"refresh\" content=\"0;url=pic\"> {}"
            << "<span id=\"y&lt;meta http-equiv=&quot;refresh&quot; content=&quot;0;url=pic&quot;&gt;\">einfache ID: "
               "y&lt;meta http-equiv=&quot;refresh&quot; content=&quot;0;url=pic&quot;&gt;</span><br>";
        QTest::newRow("class ending its attribute")
            << "p.x\" onclick=\"y {}"
            << "<p class=\"x&quot; onclick=&quot;y\">Klasse: p.x&quot; onclick=&quot;y</p><br>";
        QTest::newRow("anchor class with a quote")
            << "a.x'> {}"
            << "<a class=\"x&#39;&gt;\" " + homeLinkAttribute() + ">Element: a.x&#39;&gt;</a><br>";
        // An ampersand becomes &amp; in both the attribute and the label.
        QTest::newRow("table ID with an ampersand")
            << "td#a&b {}"
            << "<table><tr><td id=\"a&amp;b\">Element: td#a&amp;b</td></tr></table><br>";
        QTest::newRow("anchor pseudo-format")
            << "a#<b>:hover {}"
            << "<a id=\"&lt;b&gt;\" " + homeLinkAttribute() + ">Pseudoformat: a#&lt;b&gt;:hover</a><br>";
        // Text before the # that is not a plain name gives a span, while the ID is still set.
        QTest::newRow("element with an ID") << "div<i>#x {}"
                                            << "<span id=\"x\">komplexe ID: div&lt;i&gt;#x</span><br>";
        // "<!--" would open a comment that swallows the rest of the page: a name that is
        // no tag name stays text, as the browser shows "<#x>" anyway.
        QTest::newRow("comment opener") << "!-- x {}"
                                        << "<span>Element: !-- x</span><br>";
        // A name that does not start with a letter gives a span, yet the class after the dot is
        // still kept.
        QTest::newRow("processing instruction") << "?x.y {}"
                                                << "<span class=\"y\">Klasse: ?x.y</span><br>";
        // The pseudo-format anchor with an empty id is chosen even though the second selector of
        // the group starts with a digit.
        QTest::newRow("no letter first") << "#y:h, 1#z {}"
                                         << "<a id=\"\" " + homeLinkAttribute() + ">Pseudoformat: #y:h, 1#z</a><br>";
        QTest::newRow("element with an ID, no letter first") << "1#z {}"
                                                             << "<span id=\"z\">komplexe ID: 1#z</span><br>";
        // plaintext never ends and would turn every later sample into text.
        QTest::newRow("plaintext") << "plaintext {}"
                                   << "<xmp>Element: plaintext</xmp><br>";
        // plaintext is replaced regardless of letter case, and the class is still kept.
        QTest::newRow("plaintext with more") << "PLAINTEXT b.c {}"
                                             << "<xmp class=\"c\">Klasse: PLAINTEXT b.c</xmp><br>";
    }
    void hostileSelectorsAreText()
    {
        QFETCH(QString, rule);
        QFETCH(QString, sample);
        QCOMPARE(buildSamples(joinAndStripComments(QStringList{rule}).text), sample + QStringLiteral("\r\n"));
    }

    // No "</style" of the sheet, in any case, can end the style element; CSS reads
    // "<\/" as "</", so strings keep their text.
    void styleElementEndsOnlyOnce()
    {
        // The sheet closes the style element twice, once inside a string and once in a selector.
        const QString p = page(QStringLiteral("p { content: \"</STYLE>\" } h1 </style><b> {} q{}"));
        // Both are written as "<\/", which leaves exactly one real closing tag in the page in any
        // letter case.
        QCOMPARE(p.count(QLatin1String("</style"), Qt::CaseInsensitive), 1);
        QVERIFY(p.contains(QLatin1String(" p { content: \"<\\/STYLE>\" } h1 <\\/style><b> {} q{}\r\n-->\r\n</style>")));
    }

    void everyRuleGetsASampleRepeatsIncluded()
    {
        // A repeated rule gets a sample each time, while trailing text with no block gets none.
        QCOMPARE(buildSamples(QStringLiteral(" p{} p{} q")),
                 QStringLiteral("<p>Element: p</p><br>\r\n<p>Element: p</p><br>\r\n"));
    }

    // Pieces end only where a rule at the top level ends: what a brace inside a string,
    // comment, function or nested rule closes, or a stray one, is no place to cut.
    void stylePieces_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("pieces");
        // A piece closes at the first top-level rule end where its length has reached the size, so
        // a rule is never split and a piece can exceed the size.
        QTest::newRow("small enough") << QStringLiteral("a{} b{}") << 100 << QStringList{"a{} b{}"};
        QTest::newRow("each rule") << QStringLiteral("a{} b{} c{}") << 1 << QStringList{"a{}", " b{}", " c{}"};
        // With size 5, "a{}" has 3 characters and is too short, so " b{}" joins it to make 7, and
        // the cut comes there; " c{}" is left alone.
        QTest::newRow("rules of two") << QStringLiteral("a{} b{} c{}") << 5 << QStringList{"a{} b{}", " c{}"};
        QTest::newRow("braces in strings and comments")
            << QStringLiteral("a{x:\"}\"} /*}*/ b{}") << 1 << QStringList{"a{x:\"}\"}", " /*}*/ b{}"};
        QTest::newRow("a function in a block")
            << QStringLiteral("a{x:f([1])} b{}") << 1 << QStringList{"a{x:f([1])}", " b{}"};
        // The closing brace inside the parentheses leaves the brackets unbalanced, so no cut point
        // is found and the whole style stays one piece.
        QTest::newRow("a brace in a function closes another kind of block")
            << QStringLiteral("a{x:f(})} b{}") << 1 << QStringList{"a{x:f(})} b{}"};
        QTest::newRow("nested rules") << QStringLiteral("@media x{a{} b{}} c{d{}}") << 1
                                      << QStringList{"@media x{a{} b{}}", " c{d{}}"};
        // With a stray brace in the text, no cut is made anywhere, not even after "a{}".
        QTest::newRow("a stray brace") << QStringLiteral("a{} b } c{} d{}") << 1 << QStringList{"a{} b } c{} d{}"};
        // The cut after "a{}" is made, and the unclosed block runs to the end as one piece.
        QTest::newRow("an open block to the end") << QStringLiteral("a{} b{ c{}") << 1 << QStringList{"a{}", " b{ c{}"};
        // In these rows an @import or @namespace statement, even with an escaped name or in upper
        // case, keeps the whole style in one piece.
        QTest::newRow("an import") << QStringLiteral("a{} @import url(x.css); b{}") << 1
                                   << QStringList{"a{} @import url(x.css); b{}"};
        QTest::newRow("a namespace") << QStringLiteral("@NAMESPACE svg url(x); a{} svg|b{}") << 1
                                     << QStringList{"@NAMESPACE svg url(x); a{} svg|b{}"};
        QTest::newRow("an escaped at-rule name")
            << QStringLiteral("a{} @\\69mport 'x'; b{}") << 1 << QStringList{"a{} @\\69mport 'x'; b{}"};
        // An empty style still gives one empty piece.
        QTest::newRow("nothing") << QString() << 1 << QStringList{""};
    }
    void stylePieces()
    {
        QFETCH(QString, style);
        QFETCH(int, size);
        QFETCH(QStringList, pieces);
        QStringList found;
        // The pieces are views into style, which lives until the loop ends. They are copied to
        // strings for comparing.
        for (QStringView piece : PreviewPage::stylePieces(style, size))
            found << piece.toString();
        QCOMPARE(found, pieces);
    }

    void homeLinkIsAnAddress()
    {
        // Samples paste this attribute into anchor tags unchanged, so it must be a complete
        // double-quoted href.
        QVERIFY(homeLinkAttribute().startsWith(QLatin1String("href=\"https://")));
        QVERIFY(homeLinkAttribute().endsWith(QLatin1Char('"')));
    }
};

QTEST_APPLESS_MAIN(TestPreviewPage)
#include "tst_preview_page.moc"
