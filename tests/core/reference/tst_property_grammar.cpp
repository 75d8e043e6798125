// The standards' syntax of properties, from the shipped extract.

#include "core/reference/PropertyGrammar.h"

#include <QTemporaryDir>
#include <QTest>

class TestPropertyGrammar : public QObject
{
    Q_OBJECT

private slots:
    // Reads the shipped extract once before any test, and every later slot queries this one
    // member. SHIPPED_DATA_DIR is a string literal joined to the path at compile time.
    void initTestCase()
    {
        grammar = PropertyGrammar::read(QStringLiteral(SHIPPED_DATA_DIR "/standards/css-grammar.json"));
    }

    void syntaxAndInitialValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("syntax"); // empty: not known
        QTest::addColumn<QString>("initial");
        QTest::newRow("grid-template-columns") << "grid-template-columns"
                                               << "none | <track-list> | <auto-track-list> | subgrid <line-name-list>?"
                                               << "none";
        // find ignores letter case, so COLOR finds the entry for color.
        QTest::newRow("letter case ignored") << "COLOR"
                                             << "<color>"
                                             << "CanvasText";
        QTest::newRow("a typo") << "colr"
                                << ""
                                << "";
        // Custom properties are not in the extract, so find gives null and the empty syntax column
        // marks them as unknown.
        QTest::newRow("a custom property") << "--brand"
                                           << ""
                                           << "";
    }
    void syntaxAndInitialValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, syntax);
        QFETCH(QString, initial);
        const PropertyGrammar::Property *p = grammar.find(name);
        // A row with an empty syntax expects null; any other row expects an entry whose syntax and
        // initial value both match.
        QCOMPARE(p != nullptr, !syntax.isEmpty());
        if (p) {
            QCOMPARE(p->syntax, syntax);
            QCOMPARE(p->initial, initial);
        }
    }

    void nearestNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QStringList>("nearest");
        QTest::newRow("a letter missing") << "colr" << QStringList() << QStringList{"color"};
        QTest::newRow("two letters swapped") << "widht" << QStringList() << QStringList{"width"};
        // The extra list takes part in the search, so a name that only a definition offers can be
        // suggested.
        QTest::newRow("a name of a definition")
            << "scrollbar-base-colr" << QStringList{"scrollbar-base-color"} << QStringList{"scrollbar-base-color"};
        QTest::newRow("nothing near") << "xyzzy-quux" << QStringList() << QStringList();
    }
    void nearestNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, more);
        QFETCH(QStringList, nearest);
        // Only the first max(expected count, 1) names are compared, capped at the number found.
        // For "nothing near" that is one name, so any suggestion at all fails the row, while an
        // empty result passes.
        const QStringList found = grammar.nearest(name, more);
        // The nearest come first; others may follow.
        QCOMPARE(found.first(qMin(found.size(), qMax<qsizetype>(nearest.size(), 1))), nearest);
    }

    // Real sheets use properties no panel offers: they are known, without a syntax.
    void namesBeyondThePanels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("a panel's property") << "grid-template-columns" << true;
        QTest::newRow("not in every browser") << "user-select" << true;
        QTest::newRow("a legacy alias") << "word-wrap" << true;
        QTest::newRow("only MDN's") << "box-flex-group" << true;
        QTest::newRow("a typo") << "colr" << false;
    }
    void namesBeyondThePanels()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        // names() also holds properties known without a syntax, so these rows ask it rather than
        // find.
        QCOMPARE(grammar.names().contains(name), known);
    }

    void aMissingFileKnowsNothing()
    {
        QTemporaryDir dir;
        // A missing file gives an empty grammar instead of an error. The second check shows that
        // the extract read in initTestCase is not empty.
        QVERIFY(PropertyGrammar::read(dir.filePath(QStringLiteral("none.json"))).isEmpty());
        QVERIFY(!grammar.isEmpty());
    }

private:
    // Filled in initTestCase, which QTest runs before the other slots.
    PropertyGrammar grammar;
};

QTEST_APPLESS_MAIN(TestPropertyGrammar)
#include "tst_property_grammar.moc"
