// The words completion offers, read from the shipped reference data.

#include "core/reference/CompletionLists.h"
#include "core/reference/StyleDefinition.h"

#include <QTest>

namespace {

// The root of the shipped reference data, with a trailing slash so folder names can be appended.
const QString kData = QStringLiteral(SHIPPED_DATA_DIR "/");
// The four keywords every value list must end with. They are the whole list when a property has no
// values of its own.
const QStringList kKeywords{"inherit", "initial", "unset", "revert"};

} // namespace

class TestCompletionLists : public QObject
{
    Q_OBJECT

private slots:
    void propertiesOfEachDefinition_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Names are compared with letter case, so capitalised entries such as "Background" must
        // not appear among the property names.
        QTest::newRow("CSS Level 1") << "CSS Level 1" << QStringList{"font-family", "word-spacing", "display"}
                                     << QStringList{"grid-template-columns", "Font-Format", "Background"};
        QTest::newRow("CSS Level 2") << "CSS Level 2" << QStringList{"z-index", "background-image"}
                                     << QStringList{"grid-template-columns", "background-image:url()"};
        QTest::newRow("today's") << "CSS (Baseline 2026)"
                                 << QStringList{"grid-template-columns", "display", "aspect-ratio", "flex"}
                                 << QStringList{"layout-grid"};
    }
    void propertiesOfEachDefinition()
    {
        QFETCH(QString, definition);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The path is built from the definition's name, so each row reads the shipped .def file
        // itself.
        const QStringList names = CompletionLists::propertyNames(StyleDefinition::read(
            QStringLiteral(SHIPPED_DATA_DIR "/styledefs/") + definition + QStringLiteral(".def")));
        for (const QString &name : present)
            QVERIFY2(names.contains(name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!names.contains(name), qPrintable(name));
        // No name may appear twice: the set built from the list must have the same size.
        QCOMPARE(names.size(), QSet<QString>(names.cbegin(), names.cend()).size());
    }

    // In a definition's value folder: CSS Level 2's "inf", the modern one's "inf-baseline".
    void valuesOfAProperty_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("definitionColour");
        QTest::addColumn<QStringList>("first");
        // A count of -1 skips the length check. Otherwise the sum in the row must equal the size
        // of the list.
        QTest::addColumn<int>("count");
        QTest::newRow("its own value file") << "inf-baseline"
                                            << "display" << false << QStringList{"block", "inline", "run-in"} << -1;
        QTest::newRow("the colour list") << "inf"
                                         << "color" << false << QStringList{"#000000", "#000033"} << 216 + 4;
        QTest::newRow("the colour list after what every colour takes")
            << "inf-baseline"
            << "color" << false << QStringList{"currentcolor", "transparent", "aliceblue"} << 2 + 148 + 216 + 4;
        // With definitionColour true, the property's own keywords come before the colour list.
        QTest::newRow("a colour property's own keywords first")
            << "inf-baseline"
            << "caret-color" << true << QStringList{"auto", "currentcolor"} << 3 + 148 + 216 + 4;
        QTest::newRow("a colour property of the definition")
            << "inf"
            << "accent-color" << true << QStringList{"#000000"} << 216 + 4;
        // The value "mixed" must not be offered, even where a property's values could include it.
        QTest::newRow("no \"mixed\"") << "inf-baseline"
                                      << "font" << false << QStringList{"12px serif"} << -1;
        QTest::newRow("no value file") << "inf"
                                       << "no-such-property" << false << kKeywords << 4;
        // A group heading is not a property, so it gets only the keywords.
        QTest::newRow("a group heading") << "inf"
                                         << "Background" << false << kKeywords << 4;
    }
    void valuesOfAProperty()
    {
        QFETCH(QString, folder);
        QFETCH(QString, property);
        QFETCH(bool, definitionColour);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        const QStringList values
            = CompletionLists::valuesOf(property, kData + folder + QLatin1Char('/'), definitionColour);
        // Each list must open with the row's first entries and end with the four keywords.
        QCOMPARE(values.first(first.size()), first);
        QCOMPARE(values.last(4), kKeywords);
        QVERIFY(!values.contains(QStringLiteral("mixed")));
        if (count >= 0)
            QCOMPARE(values.size(), count);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        // Nothing typed offers every word in the given order.
        QTest::newRow("nothing typed: all, in order")
            << "" << QStringList{"overflow", "float",       "flex-basis",    "flex",
                                 "font",     "flood-color", "border-bottom", "scrollbar-width"};
        // Words starting with the typed text come first, then words containing it: for "fl",
        // overflow comes last.
        QTest::newRow("starts first, then anywhere")
            << "fl" << QStringList{"flex", "flex-basis", "float", "flood-color", "overflow"};
        QTest::newRow("letter case ignored")
            << "FL" << QStringList{"flex", "flex-basis", "float", "flood-color", "overflow"};
        // For "b": border-bottom starts with it, flex-basis has it at the start of a part after a
        // hyphen, and scrollbar-width has it elsewhere, in that order.
        QTest::newRow("a part after a hyphen before the rest")
            << "b" << QStringList{"border-bottom", "flex-basis", "scrollbar-width"};
        // Text found in no word gives an empty list.
        QTest::newRow("no match") << "xyz" << QStringList{};
    }
    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        const QStringList words{"overflow", "float",       "flex-basis",    "flex",
                                "font",     "flood-color", "border-bottom", "scrollbar-width"};
        QCOMPARE(CompletionLists::matching(words, typed), offered);
    }
};

QTEST_APPLESS_MAIN(TestCompletionLists)
#include "tst_completion_lists.moc"
