#include "core/editor/search/FindReplace.h"

#include <QTest>

using namespace FindReplace;

// Registers Match with Qt's meta-type system so that QList<Match> can be a data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(FindReplace::Match)

class TestFindReplace : public QObject
{
    Q_OBJECT

private slots:
    void matching_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QList<Match>>("expected");
        const QStringList sheet{"p { color: red; font-size: 1em }", "h1 { Color: blue; font: bold }"};
        QTest::newRow("forwards, case ignored")
            << sheet << "color" << false << false << false << QList<Match>{{0, 4, 9}, {1, 5, 10}};
        QTest::newRow("case counts") << sheet << "Color" << true << false << false << QList<Match>{{1, 5, 10}};
        QTest::newRow("backwards") << sheet << "o" << false << false << true
                                   << QList<Match>{{1, 25, 26}, {1, 19, 20}, {1, 8, 9}, {1, 6, 7},
                                                   {0, 17, 18}, {0, 7, 8},   {0, 5, 6}};
        QTest::newRow("whole word font matches before -size")
            << sheet << "font" << false << true << false << QList<Match>{{0, 16, 20}, {1, 18, 22}};
        // The "size" at column 0 is followed by "s", so only the separate word at column 6
        // qualifies.
        QTest::newRow("whole word size is inside sizes")
            << QStringList{"sizes size"} << "size" << false << true << false << QList<Match>{{0, 6, 10}};
        // After "aa" at 0 to 2 the search resumes at column 2, where only one "a" is left, so
        // matches never overlap.
        QTest::newRow("non-overlapping") << QStringList{"aaa"} << "aa" << false << false << false
                                         << QList<Match>{{0, 0, 2}};
        QTest::newRow("every a of aaa") << QStringList{"aaa"} << "a" << false << false << false
                                        << QList<Match>{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}};
        QTest::newRow("empty text finds nothing") << sheet << "" << false << false << false << QList<Match>{};
        // Half a character written as a surrogate pair is never an occurrence.
        const QString deseret = QString::fromUtf8("\xf0\x90\x90\x80"); // U+10400: D801 DC00
        // The line is D801 DC00 D801 DC00 and the text DC00 D801 DC00 occurs at unit 1, but that
        // start splits the first pair, so it is rejected.
        QTest::newRow("no match inside a surrogate pair")
            << QStringList{deseret + deseret} << QString(QChar(0xDC00)) + deseret << true << false << false
            << QList<Match>{};
        // After "a" the pair takes units 1 and 2, so the match ends at 3: columns count UTF-16
        // units, not characters.
        QTest::newRow("whole characters match")
            << QStringList{QLatin1Char('a') + deseret} << deseret << true << false << false << QList<Match>{{0, 1, 3}};
    }
    void matching()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, backwards);
        QFETCH(QList<Match>, expected);
        const Options o{matchCase, wholeWord, backwards};
        QCOMPARE(matches(lines, text, o, {0, 0}, {int(lines.size()) - 1, int(lines.last().size())}), expected);
    }

    void scope()
    {
        const QStringList lines{"ab ab", "ab ab"};
        // From the caret (line 0, column 2) to the end: the first occurrence is left out.
        QCOMPARE(matches(lines, QStringLiteral("ab"), {}, {0, 2}, {1, 5}),
                 (QList<Match>{{0, 3, 5}, {1, 0, 2}, {1, 3, 5}}));
        // backwards up to the caret: only what ends before it.
        Options back;
        back.backwards = true;
        QCOMPARE(matches(lines, QStringLiteral("ab"), back, {0, 0}, {1, 2}),
                 (QList<Match>{{1, 0, 2}, {0, 3, 5}, {0, 0, 2}}));
        // An occurrence reaching outside a selection is skipped.
        QCOMPARE(matches(lines, QStringLiteral("ab"), {}, {0, 1}, {0, 4}), QList<Match>{});
    }

    void history()
    {
        QStringList h;
        remember(h, QStringLiteral("color"));
        remember(h, QStringLiteral("Color"));
        // A text that differs from an earlier entry only in letter case replaces it, which leaves
        // just the newer spelling.
        QCOMPARE(h, QStringList{"Color"});
        // Ten new entries would make eleven, so the list is cut back to ten with the newest in
        // front.
        for (int i = 0; i < 10; ++i)
            remember(h, QStringLiteral("t%1").arg(i));
        QCOMPARE(h.size(), 10);
        QCOMPARE(h.first(), QStringLiteral("t9"));
        QVERIFY(!h.contains(QStringLiteral("Color"))); // the oldest dropped
        remember(h, QString());
        QCOMPARE(h.first(), QStringLiteral("t9"));
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y1");
        QTest::addColumn<QPoint>("expected");
        // The area's right edge is column 699 and its bottom row is 399; the box is 300 by 120 and
        // the match is 16 high.
        const QRect area(100, 100, 600, 300);
        // The match spans rows 150 to 166, so the box goes 4 below its bottom, at 170.
        QTest::newRow("below the match") << area << 200 << 150 << QPoint(200, 150 + 16 + 4);
        // Below the match the box would need rows 370 to 490, past the bottom at 399, so it ends 4
        // above the match's top: 350 - 120 - 4 = 226.
        QTest::newRow("above in the lower third") << area << 200 << 350 << QPoint(200, 350 - 120 - 4);
        // At x 600 the box would reach 900, so it is moved left to 699 - 300 = 399.
        QTest::newRow("kept inside on the right") << area << 600 << 150 << QPoint(699 - 300, 170);
        // The area is 200 wide and the box 300, so the box is centred over the area: 100 + (200 -
        // 300) / 2 = 50, even though that leaves the area.
        QTest::newRow("narrow area: centred") << QRect(100, 100, 200, 300) << 150 << 150 << QPoint(50, 170);
    }
    void placement()
    {
        QFETCH(QRect, area);
        QFETCH(int, x);
        QFETCH(int, y1);
        QFETCH(QPoint, expected);
        QCOMPARE(placeNearMatch(area, QSize(300, 120), x, y1, y1 + 16), expected);
    }
};

// Builds main() without an application object, since none of these helpers needs one.
QTEST_APPLESS_MAIN(TestFindReplace)
#include "tst_find_replace.moc"
