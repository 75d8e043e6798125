// The user's own page made ready for the preview: the policy first in its head, and
// the sheet's addresses made absolute where the sheet does not sit beside the page.

#include "core/preview/OwnPage.h"
#include "core/preview/PreviewPage.h"

#include <QTest>

class TestOwnPage : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a page and the part of it that must stay ahead of the policy tag. The slot
    // expects exactly that prefix, then the tag, then the rest of the page unchanged.
    void policyComesFirst_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("before"); // what stays before the policy
        QTest::newRow("document type") << "<!DOCTYPE html><html><head><title>x</title>"
                                       << "<!DOCTYPE html>";
        // A byte order mark, comments and blank lines before the document type all stay ahead of
        // the tag. The doctype is matched regardless of letter case.
        QTest::newRow("mark, comment, blanks") << "\ufeff<!-- made by hand -->\n  <!doctype HTML>\n<html>"
                                               << "\ufeff<!-- made by hand -->\n  <!doctype HTML>";
        QTest::newRow("no document type") << "<html><head><script>x()</script>"
                                          << "";
        // The comment is never closed, so the doctype inside it does not count and the tag goes at
        // the very start.
        QTest::newRow("a comment left open") << "<!-- <!DOCTYPE html>"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void policyComesFirst()
    {
        QFETCH(QString, html);
        QFETCH(QString, before);
        const QString page = OwnPage::withPolicy(html);
        // The expected tag is built from PreviewPage::securityPolicy, so the test follows any
        // change to the policy text.
        const QString policy = QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">")
                                   .arg(PreviewPage::securityPolicy());
        QCOMPARE(page, before + policy + html.mid(before.size()));
    }

    void addressesFollowTheSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("rebased");
        // Rebasing a sheet from /site/css/ for a page in /site/: relative addresses become
        // absolute under the preview scheme and get double quotes.
        QTest::newRow("url") << "a { background: url(img/a.png) }"
                             << "a { background: url(\"sgpreview:/site/css/img/a.png\") }";
        // Spaces inside url( ) are kept, and "../" climbs from the sheet's folder.
        QTest::newRow("quoted, up a folder") << "a { background: url( '../img/a.png' ) }"
                                             << "a { background: url( \"sgpreview:/site/img/a.png\" ) }";
        QTest::newRow("import") << "@import \"base.css\" screen;\n@import url(more.css);"
                                << "@import \"sgpreview:/site/css/base.css\" screen;\n"
                                   "@import url(\"sgpreview:/site/css/more.css\");";
        QTest::newRow("image-set") << "a { background: image-set(\"a.png\" 1x, 'b.png' 2x) }"
                                   << "a { background: image-set(\"sgpreview:/site/css/a.png\" 1x, "
                                      "\"sgpreview:/site/css/b.png\" 2x) }";
        QTest::newRow("fragment and query kept") << "a { mask: url(i.svg#tick); b: url(f.woff?v=2) }"
                                                 << "a { mask: url(\"sgpreview:/site/css/i.svg#tick\"); "
                                                    "b: url(\"sgpreview:/site/css/f.woff?v=2\") }";
        // Spaces and non-ASCII letters are percent-encoded as UTF-8.
        QTest::newRow("spaces and umlauts encoded") << "a { b: url(\"mein bild/\u00e4.png\") }"
                                                    << "a { b: url(\"sgpreview:/site/css/mein%20bild/%C3%A4.png\") }";
        // Addresses with a scheme, addresses that are only a fragment, and addresses with a
        // leading slash are left alone.
        QTest::newRow("absolute ones stay")
            << "a { b: url(https://x.org/a.png); c: url(data:image/png;base64,AA==); d: url(#f); e: url(/a.png) }"
            << "a { b: url(https://x.org/a.png); c: url(data:image/png;base64,AA==); d: url(#f); e: url(/a.png) }";
        // Only strings inside url(), @import and image-set are treated as addresses; other strings
        // stay as written.
        QTest::newRow("other strings stay") << "a::before { content: \"a.png\"; font-family: \"x.woff\" }"
                                            << "a::before { content: \"a.png\"; font-family: \"x.woff\" }";
        QTest::newRow("comments stay") << "/* url(a.png) */ a {}"
                                       << "/* url(a.png) */ a {}";
        // An address holding both kinds of quote is left as written.
        QTest::newRow("a quote in the address") << "a { b: url(\"x'\\\"y.png\") }"
                                                << "a { b: url(\"x'\\\"y.png\") }";
    }
    void addressesFollowTheSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, rebased);
        QCOMPARE(OwnPage::rebasedSheet(sheet, QStringLiteral("/site/css/"), QStringLiteral("/site/")), rebased);
        // When the sheet sits in the page's own folder, nothing is rewritten.
        QCOMPARE(OwnPage::rebasedSheet(sheet, QStringLiteral("/site/"), QStringLiteral("/site/")), sheet);
    }
};

QTEST_APPLESS_MAIN(TestOwnPage)
#include "tst_own_page.moc"
