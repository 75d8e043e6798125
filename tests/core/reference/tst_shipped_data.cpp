// The reference data we ship reads without error and serves every property.

#include "core/base/AppError.h"
#include "core/base/AppPaths.h"
#include "core/reference/Catalogue.h"
#include "core/reference/DataFile.h"
#include "core/reference/StyleDefinition.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Folder of the shipped data, taken from the SHIPPED_DATA_DIR macro.
const QString kData = QStringLiteral(SHIPPED_DATA_DIR);

// Properties whose values are made, not shipped: the font list is written at every start.
const QStringList kMadeAtStart{QStringLiteral("font-family")};

} // namespace

class TestShippedData : public QObject
{
    Q_OBJECT

private slots:
    // selektoren.inf begins with 49 built-in names, from a to var at index 48;
    // elementListHoldsTodaysHtml relies on that boundary.
    void elementListStartsWithTheBuiltInNames()
    {
        const QStringList names = DataFile::readLines(kData + QStringLiteral("/inf/selektoren.inf"));
        QCOMPARE(names.mid(0, 3), (QStringList{"a", "abbrev", "acronym"}));
        QCOMPARE(names[48], QStringLiteral("var"));
        QVERIFY(names.contains(QStringLiteral("article")));
        QStringList unique = names;
        // removeDuplicates returns how many entries it removed, so zero means every name is
        // unique.
        QCOMPARE(unique.removeDuplicates(), 0);
        // No line may be empty or begin with a blank or tab.
        for (const QString &name : names)
            QVERIFY2(!name.isEmpty() && !name.front().isSpace(), qPrintable(name));
    }

    void everyValueFileReads_data()
    {
        QTest::addColumn<QString>("folder");
        // One row per value folder, named after the folder.
        for (const QString &folder : AppPaths::valueFolders())
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void everyValueFileReads()
    {
        QFETCH(QString, folder);
        const QDir inf(kData + QLatin1Char('/') + folder);
        QVERIFY(inf.exists());
        // Every .inf file must parse as tree text and hold at least one row. A parse error fails
        // the row with the file name and the error text.
        for (const QString &name : inf.entryList({QStringLiteral("*.inf")}, QDir::Files)) {
            QList<TreeNode> rows;
            try {
                TreeText::read(inf.filePath(name), rows);
            } catch (const AppError &e) {
                QFAIL(qPrintable(name + QStringLiteral(": ") + e.text()));
            }
            QVERIFY2(!rows.isEmpty(), qPrintable(name));
        }
    }

    void everyDefinitionServesEveryProperty()
    {
        const QStringList definitions = DataFile::readLines(kData + QStringLiteral("/styledefs/styles.dat"));
        QVERIFY(definitions.contains(QStringLiteral("CSS Level 2")));
        // styles.dat lists definition names one per line, and each is read from its .def file.
        for (const QString &definition : definitions) {
            const StyleDefinition::Definition def = StyleDefinition::readDefinition(
                kData + QStringLiteral("/styledefs/") + definition + QStringLiteral(".def"));
            QVERIFY(!def.tree.isEmpty());
            // Every group of a definition must count as a catalogue heading and hold at least one
            // property. The definition's value folder must be one of the known value folders.
            for (const TreeNode &group : def.tree) {
                QVERIFY2(Catalogue::valueSourceOf(group.text).kind == Catalogue::SourceKind::GroupHeading,
                         qPrintable(definition + QStringLiteral(": group ") + group.text));
                QVERIFY2(!group.children.isEmpty(), qPrintable(definition + QStringLiteral(": empty ") + group.text));
                const QString folder = kData + QLatin1Char('/') + def.valueFolder + QLatin1Char('/');
                QVERIFY2(AppPaths::valueFolders().contains(def.valueFolder), qPrintable(def.valueFolder));
                for (const TreeNode &property : group.children) {
                    const Catalogue::ValueSource source
                        = Catalogue::valueSourceIn(property.text, folder, def.colourProperties.contains(property.text));
                    // A property is served when its values do not come from an own file, when its
                    // list is written at start (font-family), or when its own file exists in the
                    // definition's value folder.
                    const bool served = source.kind != Catalogue::SourceKind::OwnFile
                        || kMadeAtStart.contains(property.text) || QFile::exists(folder + source.fileName);
                    QVERIFY2(served, qPrintable(definition + QStringLiteral(": ") + property.text));
                }
            }
        }
    }

    // CSS Level 2 offers every property of the built-in catalogue (the browser's own
    // scrollbar colours under a group of their own).
    void levelTwoHoldsTheBuiltInCatalogue()
    {
        const QList<TreeNode> level2 = StyleDefinition::read(kData + QStringLiteral("/styledefs/CSS Level 2.def"));
        QStringList offered;
        for (const TreeNode &group : level2) {
            for (const TreeNode &property : group.children)
                offered << property.text;
        }
        for (const TreeNode &group : Catalogue::builtInProperties()) {
            for (const TreeNode &property : group.children)
                QVERIFY2(offered.contains(property.text), qPrintable(property.text));
        }
        // speak-header-cell is not expected among the properties of CSS Level 2.
        QVERIFY(!offered.contains(QStringLiteral("speak-header-cell")));
    }

    // Value files are single-byte text; what we ship is plain ASCII, the same in every code page.
    void dataFilesAreAscii()
    {
        // The value folders plus styledefs. Every file in them, not only .inf files, must hold
        // only bytes below 0x80.
        const QStringList folders = AppPaths::valueFolders() << QStringLiteral("styledefs");
        for (const QString &folder : folders) {
            const QDir dir(kData + QLatin1Char('/') + folder);
            for (const QString &name : dir.entryList(QDir::Files)) {
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
                QVERIFY2(ascii, qPrintable(name));
            }
        }
    }

    // The element list: the built-in names, then every element of today's HTML.
    void elementListHoldsTodaysHtml_data()
    {
        QTest::addColumn<QString>("element");
        for (const char *name :
             {"article", "dialog", "details", "main", "picture", "search", "slot", "template", "video"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void elementListHoldsTodaysHtml()
    {
        QFETCH(QString, element);
        const QStringList names = DataFile::readLines(kData + QStringLiteral("/inf/selektoren.inf"));
        // Indexes 49 and up follow the built-in names, so each element must come after var.
        QVERIFY(names.indexOf(element) >= 49);
    }
};

QTEST_APPLESS_MAIN(TestShippedData)
#include "tst_shipped_data.moc"
