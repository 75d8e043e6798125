// The classic analysis kept from edit to edit: after every edit it says what a fresh
// reading of the whole sheet says.

#include "ParserAgreement.h"
#include "RealSheets.h"
#include "core/analysis/ClassicReading.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Reads `text` into the kept reading and compares it with a fresh one.
QString readAndCompare(ClassicReading &reading, SheetAnalysis &analysis, const QString &text, bool hasLines = true)
{
    // The reading is given the whole new text on every call and keeps its state from the previous
    // one. `analysis` is filled from it.
    reading.read(text, hasLines, analysis);
    // Returns an empty string when the kept reading matches a fresh reading of `text`, and
    // otherwise a description of the difference, which the callers print.
    return Agreement::keptReadingDisagreement(reading, analysis, text, hasLines);
}

} // namespace

class TestClassicReading : public QObject
{
    Q_OBJECT

private slots:
    // Each edit replaces the first place of a text with another; an empty text to replace
    // appends at the end.
    void editsAgreeWithAFreshReading_data()
    {
        QTest::addColumn<QString>("sheet");
        // Flattened pairs: entry 2k is the text to find, and entry 2k+1 is its replacement.
        QTest::addColumn<QStringList>("edits"); // pairs: what, by what

        // Changes a declaration, repeats the same change on the new text, and changes it back.
        QTest::newRow("a declaration changes") << QStringLiteral("a { color: red }\nb { x: y }\nc { z: w }")
                                               << QStringList{"x: y", "x: yz", "x: yz", "x: y"};
        // The first edit makes the second rule a second "a". "a {}\nc" then matches only at the
        // second "a", since the first is followed by "a", so the original sheet comes back.
        QTest::newRow("a selector becomes a repeat and stops being one")
            << QStringLiteral("a {}\nb {}\nc {}\nB {}\n") << QStringList{"b {", "a {", "a {}\nc", "b {}\nc"};
        QTest::newRow("a comment opened in the middle, then closed further on")
            << QStringLiteral("a {}\n/* c */\nb {}\nc {}\nd {}\n/* e */\nf {}")
            << QStringList{"b {}", "/*b {}", "d {}", "d {}*/", "/*b", "b", "}*/", "}"};
        QTest::newRow("a comment end before any comment stops the removal for the rest")
            << QStringLiteral("a {}\nb {}\n/* x */ c {}\nd { /* y */ }") << QStringList{"b {}", "*/b {}", "*/b", "b"};
        QTest::newRow("an opening brace taken away and put back")
            << QStringLiteral("a { x }\nb { y }\nc { z }\nd { w }") << QStringList{"b {", "b", "b y", "b { y"};
        QTest::newRow("a closing brace taken away at the end")
            << QStringLiteral("a {}\nb { y }") << QStringList{"y }", "y ", "y ", "y }\n"};
        QTest::newRow("line ends taken away and put in")
            << QStringLiteral("a {}\nb {}\nc {}") << QStringList{"a {}\n", "a {}", "b {", "b\n{", "\n{", " {"};
        // The sheet mixes CRLF, a lone CR and a NUL character. "\r" to "\n" turns the first CRLF
        // into two LFs. The next pair changes nothing, and the last turns the first LF back into
        // CRLF, which adds an empty line.
        QTest::newRow("other line ends") << (QStringLiteral("a {}\r\nb {}\rc {}") + QChar(0)
                                             + QStringLiteral("d {}\r\n"))
                                         << QStringList{"b {", "bx {", "\r", "\n", "\n", "\r\n"};
        // The first pair appends "c {}". "}\nc" to "}c" joins the last two lines. The final pair
        // replaces the whole text with nothing, leaving an empty sheet.
        QTest::newRow("the last line: added, its line end taken, all taken")
            << QStringLiteral("a {}\nb {}\n") << QStringList{"", "c {}", "}\nc", "}c", "a {}\nb {}c {}", ""};
        // Puts "x " before the first rule, appends " }" after the last, and then removes the "x "
        // again.
        QTest::newRow("edits at the very start and end")
            << QStringLiteral("a {}\nb {}") << QStringList{"a {", "x a {", "", " }", "x a", "a"};
        QTest::newRow("a comment across pieces")
            << QStringLiteral("a {}\n/* one\ntwo\nthree */\nb {}\nc {}") << QStringList{"two", "tw*/o", "tw*/o", "two"};
        QTest::newRow("an open rule closed on its last line")
            << QStringLiteral("a {}\n/* a comment */\n\t.k { color: red\n") << QStringList{"red", "red}"};
        QTest::newRow("an open rule closed on the empty last line")
            << QStringLiteral("a {}\nb {\n") << QStringList{"", "}", "}", "", "", "\n"};
        // The first edit takes away the first closing brace, so the following rules fall inside
        // the first one.
        QTest::newRow("an edit that turns rules into one")
            << QStringLiteral("a {}\nb {}\nc {}\nd {}") << QStringList{"a {}", "a {", "c {}", "c }"};
    }

    void editsAgreeWithAFreshReading()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, edits);
        // The same edits run with three piece sizes, so they meet piece borders in different
        // places. Each size gets a fresh reading and analysis, so the runs share no state.
        for (const qsizetype pieceSize : {1, 8, 4096}) {
            ClassicReading reading(pieceSize);
            SheetAnalysis analysis;
            QString text = sheet;
            QString wrong = readAndCompare(reading, analysis, text);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            // `i + 1 < size` ignores a trailing entry that has no partner.
            for (qsizetype i = 0; i + 1 < edits.size(); i += 2) {
                // Handled apart because indexOf of an empty string would return 0 and insert at
                // the start.
                if (edits[i].isEmpty()) {
                    text += edits[i + 1];
                } else {
                    const qsizetype at = text.indexOf(edits[i]);
                    // Each text to find must still occur after the earlier edits, or the row
                    // itself is wrong.
                    QVERIFY2(at >= 0, qPrintable(edits[i]));
                    text.replace(at, edits[i].size(), edits[i + 1]);
                }
                wrong = readAndCompare(reading, analysis, text);
                // Edits are counted from 1: i = 0 is edit 1, and i = 2 is edit 2.
                QVERIFY2(
                    wrong.isEmpty(),
                    qPrintable(
                        QStringLiteral("piece size %1, after edit %2: %3").arg(pieceSize).arg(i / 2 + 1).arg(wrong)));
            }
        }
    }

    // What is built from the selectors alone is built again only when they change.
    void theRulesGenerationFollowsTheSelectors()
    {
        // Pieces of size 1, so each change lands in its own piece.
        ClassicReading reading(1);
        SheetAnalysis analysis;
        reading.read(QStringLiteral("a { x }\nb { y }\nc { z }"), true, analysis);
        const quint64 first = reading.rulesGeneration();
        // A value change (y to yy) and a comment put before a rule both keep the generation.
        reading.read(QStringLiteral("a { x }\nb { yy }\nc { z }"), true, analysis);
        QCOMPARE(reading.rulesGeneration(), first);
        reading.read(QStringLiteral("a { x }\nb { yy }\n/* c */ c { z }"), true, analysis);
        QCOMPARE(reading.rulesGeneration(), first);
        // Renaming a selector (b to bb) and adding a rule (d) each give a new generation.
        reading.read(QStringLiteral("a { x }\nbb { yy }\n/* c */ c { z }"), true, analysis);
        QVERIFY(reading.rulesGeneration() != first);
        const quint64 second = reading.rulesGeneration();
        reading.read(QStringLiteral("a { x }\nbb { yy }\n/* c */ c { z } d {}"), true, analysis);
        QVERIFY(reading.rulesGeneration() != second);
    }

    // A sheet without lines and one with a single empty line are read apart.
    void aSheetWithoutLines()
    {
        ClassicReading reading;
        SheetAnalysis analysis;
        // With hasLines false, an empty text has no occurrences. With hasLines true, the same
        // empty text is one empty line, whose flat text is a single space.
        QVERIFY(readAndCompare(reading, analysis, QStringLiteral("a {}")).isEmpty());
        QVERIFY(readAndCompare(reading, analysis, QString(), false).isEmpty());
        QVERIFY(reading.occurrences().isEmpty());
        QVERIFY(readAndCompare(reading, analysis, QString()).isEmpty());
        QCOMPARE(reading.flatText(), QStringLiteral(" "));
        // An unclosed block must set parseError in the shared analysis.
        QVERIFY(readAndCompare(reading, analysis, QStringLiteral("b {")).isEmpty());
        QVERIFY(analysis.parseError);
    }

    // A key in one rule of a long sheet reads a piece or two again, not the sheet; a
    // comment left open reads on to where it closes.
    void aKeyReadsOnlyThePiecesItTouched()
    {
        QString sheet;
        // 2000 one-line rules plus a closing comment. With pieces of 256, this must give more than
        // 100 pieces.
        for (int i = 0; i < 2000; ++i)
            sheet += QStringLiteral(".rule%1 { color: red }\n").arg(i);
        sheet += QStringLiteral("/* the end */\n");
        ClassicReading reading(256);
        SheetAnalysis analysis;
        reading.read(sheet, true, analysis);
        QVERIFY(reading.pieceCount() > 100);
        // The first "red" after the middle of the sheet. An "x" inserted there may land at a piece
        // border, hence the bound of two pieces.
        const qsizetype middle = sheet.indexOf(QStringLiteral("red"), sheet.size() / 2);
        sheet.insert(middle, QLatin1Char('x'));
        QVERIFY(readAndCompare(reading, analysis, sheet).isEmpty());
        QVERIFY2(reading.piecesRead() <= 2, qPrintable(QString::number(reading.piecesRead())));

        sheet.insert(middle, QStringLiteral("/*"));
        QVERIFY(readAndCompare(reading, analysis, sheet).isEmpty());
        QVERIFY(reading.piecesRead() >= 1);
        // Removing the two characters restores the sheet with the "x".
        sheet.remove(middle, 2);
        QVERIFY(readAndCompare(reading, analysis, sheet).isEmpty());
    }

    // Random edits of real sheets, each checked against a fresh reading.
    void randomEditsOfRealSheets_data() { addRealSheetRows(); }

    void randomEditsOfRealSheets()
    {
        QFETCH(QString, path);
        SKIP_WITHOUT_REAL_SHEET(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        static const QStringList pieces = {QStringLiteral("x"),   QStringLiteral("{"),  QStringLiteral("}"),
                                           QStringLiteral("/*"),  QStringLiteral("*/"), QStringLiteral("\n"),
                                           QStringLiteral(" a "), QStringLiteral(";"),  QStringLiteral(".b")};
        // A fixed seed gives the same 40 edits on every run. The message below names the edit and
        // its offset so that it can be replayed.
        QRandomGenerator random(7);
        ClassicReading reading;
        SheetAnalysis analysis;
        QString wrong = readAndCompare(reading, analysis, text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        for (int i = 0; i < 40; ++i) {
            // Ranges over 0 to size, so an edit can also fall at the very end.
            const qsizetype at = random.bounded(text.size() + 1);
            // Removes 0 to 3 characters, limited by what is left after `at`.
            const qsizetype removed = qMin<qsizetype>(random.bounded(4), text.size() - at);
            const QString inserted
                = removed > 0 && random.bounded(2) ? QString() : pieces[random.bounded(pieces.size())];
            text.replace(at, removed, inserted);
            wrong = readAndCompare(reading, analysis, text);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("edit %1 at %2: %3").arg(i).arg(at).arg(wrong)));
        }
    }
};

// No application object is created, since the test needs none.
QTEST_APPLESS_MAIN(TestClassicReading)
#include "tst_classic_reading.moc"
