/*
 * Data-driven checks of the SelectorComposer helpers. advanced builds a selector from an element,
 * a prefix with a name, and a suffix, and it reports whether pseudo-classes are enabled. collect
 * adds a selector to a list at most once, linesToAppend turns selectors into empty rule blocks,
 * and pair joins two selectors with a combinator. Every check compares exact strings, so these
 * rows fix the output format byte for byte.
 */
#include "core/assistant/SelectorComposer.h"

#include <QTest>

using namespace SelectorComposer;

class TestSelectorComposer : public QObject
{
    Q_OBJECT

private slots:
    // In these rows the pseudo-class flag is true only for the element "a". A suffix that is in
    // the class list passed in advanced() is dropped when the element is not "a". A suffix outside
    // that list, such as ":first-line" or ":after", is kept.
    void advanced_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("pseudoClasses");
        QTest::newRow("anchor class with pseudo-class") << "a"
                                                        << "."
                                                        << "nav"
                                                        << ":hover"
                                                        << "a.nav:hover" << true;
        QTest::newRow("ID with pseudo-element") << "p"
                                                << "#"
                                                << "intro"
                                                << ":first-line"
                                                << "p#intro:first-line" << false;
        QTest::newRow("pseudo-class dropped off an anchor") << "p"
                                                            << "."
                                                            << ""
                                                            << ":hover"
                                                            << "p" << false;
        QTest::newRow("pseudo-element kept") << "p"
                                             << "."
                                             << ""
                                             << ":after"
                                             << "p:after" << false;
        // ":HOVER" is matched against ":hover" without regard to case. It is therefore dropped
        // like any listed pseudo-class on a non-anchor, leaving "div.x".
        QTest::newRow("case of the pseudo-class ignored") << "div"
                                                          << "."
                                                          << "x"
                                                          << ":HOVER"
                                                          << "div.x" << false;
        // An empty name drops its prefix as well, so "a" with "#" and "" gives "a", not "a#".
        QTest::newRow("empty name adds no prefix") << "a"
                                                   << "#"
                                                   << ""
                                                   << ""
                                                   << "a" << true;
    }
    void advanced()
    {
        QFETCH(QString, element);
        QFETCH(QString, prefix);
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, selector);
        QFETCH(bool, pseudoClasses);
        // Every row uses this one list. Whether a suffix survives on a non-anchor depends on
        // whether it appears here.
        const QStringList classes{"", ":link", ":visited", ":hover", ":active", ":focus"};
        const Advanced a = SelectorComposer::advanced(element, prefix, name, suffix, classes);
        QCOMPARE(a.selector, selector);
        QCOMPARE(a.pseudoClassesEnabled, pseudoClasses);
    }

    // collect returns true only when it appended. A repeat and an empty string are refused, but an
    // upper-case copy counts as new, leaving two entries.
    void collecting()
    {
        QStringList list;
        QVERIFY(collect(list, QStringLiteral("div p")));
        QVERIFY(!collect(list, QStringLiteral("div p")));
        QVERIFY(!collect(list, QString()));
        QVERIFY(collect(list, QStringLiteral("DIV P"))); // exactly equal only
        QCOMPARE(list.size(), 2);
    }

    void appendedLines()
    {
        const QStringList two{"div p", "ul>li"};
        // Unjoined, each selector gets four lines: the selector with an opening brace, an empty
        // line, " }" with a leading space, and an empty separator. Joined, the selectors are
        // comma-separated without spaces into one block. An empty list yields no lines either way.
        QCOMPARE(linesToAppend(two, false), (QStringList{"div p {", "", " }", "", "ul>li {", "", " }", ""}));
        QCOMPARE(linesToAppend(two, true), (QStringList{"div p,ul>li {", "", " }", ""}));
        QCOMPARE(linesToAppend({}, true), QStringList());
        QCOMPARE(linesToAppend({}, false), QStringList());
        // The combinator goes between the two selectors with no spaces added around it.
        QCOMPARE(pair(QStringLiteral("ul"), QStringLiteral("li"), QStringLiteral(">")), QStringLiteral("ul>li"));
    }
};

// Nothing here needs an application object, so the appless main is enough.
QTEST_APPLESS_MAIN(TestSelectorComposer)
#include "tst_selector_composer.moc"
