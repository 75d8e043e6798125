/*
 * Checks IndentRules, the column arithmetic for a smart tab and an unindent, along with three line
 * helpers. smartTabColumn returns the next word start in a reference line after the given column,
 * and unindentColumn returns the nearest word start before it. A word is a run of non-blanks, so
 * "{" counts as one. When the reference line offers no word start, both fall back to tab stops
 * every 8 columns, moving strictly to the next or previous stop; column 0 stays where it is.
 */
#include "core/editor/IndentRules.h"

#include <QTest>

class TestIndentRules : public QObject
{
    Q_OBJECT

private slots:
    void smartTab_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("target");
        // At column 0 the word "h1" itself starts, so the next start, the "{" at 3, is taken.
        QTest::newRow("below the next word") << "h1 {  color: red; }" << 0 << 3;
        // From inside "margin:", which spans 4 to 10, the next word start is the "0" at 12.
        QTest::newRow("from inside a word") << "    margin: 0 auto;" << 5 << 12;
        QTest::newRow("from a blank") << "a    b" << 2 << 5;
        QTest::newRow("reference too short: next tab stop") << "ab" << 3 << 8;
        QTest::newRow("no reference line") << "" << 0 << 8;
        QTest::newRow("tab stop from 8") << "" << 8 << 16;
    }
    void smartTab()
    {
        QFETCH(QString, reference);
        QFETCH(int, column);
        QFETCH(int, target);
        QCOMPARE(IndentRules::smartTabColumn(reference, column), target);
    }

    void unindent_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("target");
        QTest::newRow("back to the word start above") << "    color: red;" << 8 << 4;
        // Words start at 2, 6 and 10, and the nearest start to the left of 9 is 6.
        QTest::newRow("nearest word start to the left") << "  a   b   c" << 9 << 6;
        // The only word start, the "x" at 8, lies to the right of column 6, so the previous tab
        // stop, 0, is used.
        QTest::newRow("no word to the left: tab stop") << "        x" << 6 << 0;
        QTest::newRow("tab stop below 16") << "" << 12 << 8;
        QTest::newRow("exactly on a stop goes to the previous one") << "" << 16 << 8;
        QTest::newRow("column zero stays") << "x" << 0 << 0;
    }
    void unindent()
    {
        QFETCH(QString, reference);
        QFETCH(int, column);
        QFETCH(int, target);
        QCOMPARE(IndentRules::unindentColumn(reference, column), target);
    }

    void helpers()
    {
        QVERIFY(IndentRules::inLeadingWhiteSpace(QStringLiteral("    a"), 4));
        // The "a" at column 2 comes before column 4, so column 4 is not inside the leading blanks.
        QVERIFY(!IndentRules::inLeadingWhiteSpace(QStringLiteral("  a "), 4));
        QVERIFY(IndentRules::isBlankLine(QStringLiteral(" \t ")));
        QVERIFY(!IndentRules::isBlankLine(QStringLiteral(" x")));
        // Trailing spaces and tabs are removed, and the leading ones stay.
        QCOMPARE(IndentRules::withoutTrailingBlanks(QStringLiteral("  a b \t ")), QStringLiteral("  a b"));
    }
};

QTEST_APPLESS_MAIN(TestIndentRules)
#include "tst_indent_rules.moc"
