/*
 * Checks the readers and writers of the reference data: splitting raw bytes into lines, building
 * trees from indented text, reading the list sections and property groups of a style definition,
 * the built-in catalogue, the routing of a property name to its source of values, the colour rows
 * and the texts inserted into a sheet. Trees are compared through shape(), which flattens them
 * into one string. Files are written into temporary folders, so each test starts empty.
 */
#include "TestFiles.h"
#include "core/base/AppError.h"
#include "core/reference/Catalogue.h"
#include "core/reference/DataFile.h"
#include "core/reference/Insertion.h"
#include "core/reference/StyleDefinition.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A tree written as "text(child,child)" lists, for compact expectations.
QString shape(const QList<TreeNode> &nodes)
{
    QStringList parts;
    // A leaf is written as its text alone and a node with children as text(children), so an empty
    // root leaf shows as nothing between two commas, as in "a,,b".
    for (const TreeNode &n : nodes)
        parts << (n.children.isEmpty() ? n.text : n.text + QLatin1Char('(') + shape(n.children) + QLatin1Char(')'));
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestReferenceData : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("last line without a line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        // A line end right before the end of the data starts no further empty line.
        QTest::newRow("no extra line after CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR and LF alone") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        // The length 7 keeps the NUL and the bytes after it in the array, and everything from the
        // NUL on is expected to be dropped.
        QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\nd", 7) << QStringList{"a", "b"};
        QTest::newRow("blanks kept") << QByteArray(" a \n\n") << QStringList{" a ", ""};
        // Each of the two bytes above 0x7F is expected to come back as one letter of the expected
        // string.
        QTest::newRow("Windows-1252") << QByteArray("gr\xf6\xdf"
                                                    "e")
                                      << QStringList{QString::fromUtf8("größe")};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(DataFile::splitLines(bytes), lines);
    }

    // Each row gives the lines, the expected tree as shape() writes it, and the expected error
    // text, which is empty when nothing is raised.
    void treeText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("error");
        QTest::newRow("levels") << QStringList{"a", "\tb", "\t\tc", "d"} << "a(b(c)),d"
                                << "";
        // A line that goes back up after a deeper one closes both open levels: d becomes a root
        // and e its child.
        QTest::newRow("closing several levels") << QStringList{"a", " b", "  c", "d", " e"} << "a(b(c)),d(e)"
                                                << "";
        // Each leading tab or blank counts as one level, so a tab followed by a blank is level 2.
        QTest::newRow("tabs and blanks count alike") << QStringList{"a", " b", "\t c"} << "a(b(c))"
                                                     << "";
        // Jumping from level 0 to level 2 raises an error naming the level and the text, and the
        // roots read before it stay.
        QTest::newRow("two levels deeper")
            << QStringList{"a", "\t\tb", "c"} << "a" << QString::fromUtf8("Ungültige Ebene (2) für Eintrag \"b\"");
        // The first line is a root whatever its indent, and the next line, one tab deep, is taken
        // as its child.
        QTest::newRow("indented first line is a root") << QStringList{"\t\ta", "\tb"} << "a(b)"
                                                       << "";
        QTest::newRow("empty line is an empty root") << QStringList{"a", "", "b"} << "a,,b"
                                                     << "";
        // Two blanks under a level-0 line make level 2, which raises the same error with an empty
        // text.
        QTest::newRow("blank line is an empty node at its depth")
            << QStringList{"a", "  "} << "a" << QString::fromUtf8("Ungültige Ebene (2) für Eintrag \"\"");
        // One blank is level 1, so the line becomes an empty child and shape shows a().
        QTest::newRow("blank child") << QStringList{"a", " "} << "a()"
                                     << "";
        QTest::newRow("text keeps trailing blanks") << QStringList{"a  "} << "a  "
                                                    << "";
    }
    void treeText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, tree);
        QFETCH(QString, error);
        QList<TreeNode> roots;
        QString raised;
        try {
            TreeText::parse(lines, roots);
        } catch (const AppError &e) {
            raised = e.text();
        }
        // Both the error and the tree are compared, so a row that raises still checks the roots
        // built before the error.
        QCOMPARE(raised, error);
        QCOMPARE(shape(roots), tree);
    }

    void listSections_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("properties");
        QTest::newRow("ordinary") << QStringList{"[groups]", "Box", "Text", "", "[properties]", "margin", "color", ""}
                                  << QStringList{"Box", "Text"} << QStringList{"margin", "color"};
        // Headers match in any case, and a list without a closing empty line runs to the last
        // line.
        QTest::newRow("header case ignored, list to the end")
            << QStringList{"[Groups]", "Box", "", "[PROPERTIES]", "margin"} << QStringList{"Box"}
            << QStringList{"margin"};
        // The header must be the whole line, so with a leading blank it is not found. The
        // [properties] list ends at once on its empty line.
        QTest::newRow("a blank before the bracket is another line")
            << QStringList{" [groups]", "Box", "", "[properties]", ""} << QStringList{} << QStringList{};
        QTest::newRow("a line of blanks is an entry")
            << QStringList{"[groups]", " ", "Box", ""} << QStringList{" ", "Box"} << QStringList{};
        // An empty line right after the header gives an empty list, and Box after it is not read.
        QTest::newRow("header then empty line") << QStringList{"[groups]", "", "Box"} << QStringList{} << QStringList{};
    }
    void listSections()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, properties);
        QCOMPARE(StyleDefinition::listSection(lines, QStringLiteral("[groups]")), groups);
        QCOMPARE(StyleDefinition::listSection(lines, QStringLiteral("[properties]")), properties);
    }

    void propertyTree()
    {
        // Groups come from [groups], properties from [properties], and each property's own section
        // names its group. Section names match in any case ([MARGIN]) and the key and value are
        // trimmed, but the group name must match exactly, so lower is dropped. A property naming
        // an unlisted group (nowhere) or having no section (lonely) is left out, while a group
        // with no properties (Empty) is kept.
        const QStringList def{"[groups]",
                              "Alignment",
                              "Box",
                              "Empty",
                              "",
                              "[properties]",
                              "line-height",
                              "margin",
                              "text-align",
                              "nowhere",
                              "lonely",
                              "lower",
                              "",
                              "[line-height]",
                              "group=Alignment",
                              "[MARGIN]",
                              "Group = Box ",
                              "[text-align]",
                              "group=Alignment",
                              "[nowhere]",
                              "group=Nowhere",
                              "[lower]",
                              "group=alignment"};
        // Properties appear in [properties] order, so line-height comes before text-align.
        QCOMPARE(shape(StyleDefinition::propertyTree(def)),
                 QStringLiteral("Alignment(line-height,text-align),Box(margin),Empty"));
    }

    // "values=colours" marks a definition's colour properties; sections match in any case.
    void colourPropertiesOfADefinition()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("modern.def"));
        // caret-color and Accent-Color are marked, the second with a padded key and value in
        // another case under a lower-case section. text-shadow has the singular "colour", which
        // does not mark it.
        DataFile::writeLines(path, {"[groups]",       "Text",         "",
                                    "[properties]",   "caret-color",  "Accent-Color",
                                    "cursor",         "text-shadow",  "",
                                    "[caret-color]",  "group=Text",   "values=colours",
                                    "[accent-color]", "group=Text",   " Values = Colours ",
                                    "[cursor]",       "group=Text",   "[text-shadow]",
                                    "group=Text",     "values=colour"});
        const StyleDefinition::Definition definition = StyleDefinition::readDefinition(path);
        QCOMPARE(shape(definition.tree), QStringLiteral("Text(caret-color,Accent-Color,cursor,text-shadow)"));
        QVERIFY(definition.colourProperties.contains(QStringLiteral("caret-color")));
        // The property is recorded under its spelling in [properties], not the spelling of its
        // section.
        QVERIFY(definition.colourProperties.contains(QStringLiteral("Accent-Color")));
        QVERIFY(!definition.colourProperties.contains(QStringLiteral("cursor")));
        QVERIFY(!definition.colourProperties.contains(QStringLiteral("text-shadow")));
    }

    void missingDefinitionCannotBeOpened()
    {
        try {
            // The definition file is not expected to exist, and the error text carries the full
            // path.
            StyleDefinition::read(QStringLiteral("/nonexistent/CSS Level 2.def"));
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), QString::fromUtf8("Datei /nonexistent/CSS Level 2.def kann nicht geöffnet werden"));
        }
    }

    void builtInCatalogue()
    {
        const QList<TreeNode> tree = Catalogue::builtInProperties();
        // The built-in catalogue holds 12 groups with 87 properties in all, and 11 initial values.
        QCOMPARE(tree.size(), 12);
        qsizetype properties = 0;
        for (const TreeNode &group : tree)
            properties += group.children.size();
        QCOMPARE(properties, 87);
        QCOMPARE(Catalogue::initialValues().size(), 11);
        // The classic headings first, then the topics of today's CSS.
        const QStringList headings = Catalogue::groupNames();
        QCOMPARE(headings.indexOf(QStringLiteral("Alignment")), 0);
        QCOMPARE(headings.indexOf(QStringLiteral("Text")), 26);
        for (const char *topic : {"Grid", "Flexbox", "Logical", "Scroll", "Internet Explorer Extensions"})
            QVERIFY2(headings.contains(QLatin1String(topic)), topic);
        // Group names are matched with their case, so lower-case grid is not a heading.
        QVERIFY(!headings.contains(QStringLiteral("grid")));
    }

    // Each row gives a name and the kind and file that valueSourceOf gives with no data on disk;
    // the file is empty where none is used.
    void dispatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        using K = Catalogue::SourceKind;
        QTest::newRow("group heading") << "Border" << int(K::GroupHeading) << "";
        // A name found among the group headings is taken as a heading, even where a property could
        // bear it.
        QTest::newRow("property named like a group") << "Text" << int(K::GroupHeading) << "";
        // A name that is neither a heading nor in any class falls to its own file, its name plus
        // .inf.
        QTest::newRow("heading not in the list") << "Fonts" << int(K::OwnFile) << "Fonts.inf";
        QTest::newRow("colour") << "color" << int(K::Colours) << "";
        // Colour properties are matched with their case, so Border-color falls to its own file.
        QTest::newRow("capital B is no colour property") << "Border-color" << int(K::OwnFile) << "Border-color.inf";
        QTest::newRow("shorthand border is a measurement") << "border" << int(K::SharedFile) << "massangaben.inf";
        QTest::newRow("mix") << "font" << int(K::SharedFile) << "mixed.inf";
        QTest::newRow("picture") << "background-image:url()" << int(K::SharedFile) << "picture.inf";
        QTest::newRow("border style") << "border-top-style" << int(K::SharedFile) << "border-style.inf";
        QTest::newRow("own file") << "font-size" << int(K::OwnFile) << "font-size.inf";
        QTest::newRow("font-family has its own file") << "font-family" << int(K::OwnFile) << "font-family.inf";
    }
    void dispatch()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, file);
        const Catalogue::ValueSource source = Catalogue::valueSourceOf(name);
        QCOMPARE(int(source.kind), kind);
        QCOMPARE(source.fileName, file);
    }

    // What the data on disk changes: a property's own value file comes before the
    // shared file of its class, and a definition may name further colour properties.
    void dispatchWithTheData_data()
    {
        // The same kind of rows as dispatch_data, plus whether the definition marks the property
        // as a colour one.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("definitionColour");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        using K = Catalogue::SourceKind;
        QTest::newRow("own file before the shared one") << "margin" << false << int(K::OwnFile) << "margin.inf";
        QTest::newRow("shared file without an own one")
            << "padding" << false << int(K::SharedFile) << "massangaben.inf";
        QTest::newRow("mix with its own file") << "font" << false << int(K::OwnFile) << "font.inf";
        QTest::newRow("picture property keeps the picture file")
            << "background-image:url()" << false << int(K::SharedFile) << "picture.inf";
        // No border-color.inf was written, so the colour kind comes with an empty file name.
        QTest::newRow("colour class without a file") << "border-color" << false << int(K::Colours) << "";
        QTest::newRow("colour class with its first rows") << "color" << false << int(K::Colours) << "color.inf";
        QTest::newRow("definition's colour property") << "caret-color" << true << int(K::Colours) << "";
        // A definition's colour mark wins over margin's own file, and that file then gives the
        // first rows of the colour list.
        QTest::newRow("definition's colour property with its first rows")
            << "margin" << true << int(K::Colours) << "margin.inf";
        QTest::newRow("unmarked property") << "caret-color" << false << int(K::OwnFile) << "caret-color.inf";
        // Border.inf exists, yet a heading stays a heading.
        QTest::newRow("heading stays a heading") << "Border" << true << int(K::GroupHeading) << "";
    }
    void dispatchWithTheData()
    {
        QFETCH(QString, name);
        QFETCH(bool, definitionColour);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // These are own files for some names. background-image.inf and Border.inf show that own
        // files are ignored for the picture property and for the heading.
        for (const char *own : {"margin.inf", "font.inf", "color.inf", "background-image.inf", "Border.inf"})
            DataFile::writeLines(dir.filePath(QLatin1String(own)), {QStringLiteral("auto")});
        // The folder is passed with a trailing slash, as every folder given to valueSourceIn in
        // these tests is.
        const Catalogue::ValueSource source
            = Catalogue::valueSourceIn(name, dir.path() + QLatin1Char('/'), definitionColour);
        QCOMPARE(int(source.kind), kind);
        QCOMPARE(source.fileName, file);
    }

    void colourRows()
    {
        const QStringList rows = Catalogue::colourRows();
        // The 216 rows are six steps (00, 33, 66, 99, CC, FF) per channel, 6 × 6 × 6. Blue changes
        // fastest, then red, then green: rows 0 to 5 step blue, row 6 is #330000, row 35 is
        // #FF00FF with green still 00, and row 36 starts green at 33.
        QCOMPARE(rows.size(), 216);
        QCOMPARE(rows.mid(0, 8),
                 (QStringList{"#000000", "#000033", "#000066", "#000099", "#0000CC", "#0000FF", "#330000", "#330033"}));
        QCOMPARE(rows[35], QStringLiteral("#FF00FF"));
        QCOMPARE(rows[36], QStringLiteral("#003300"));
        QCOMPARE(rows.last(), QStringLiteral("#FFFFFF"));
    }

    void insertionTexts()
    {
        QCOMPARE(Insertion::selectorText(QStringLiteral("p")), QStringLiteral("p {"));
        // The value goes in as given, trailing blank included, after a colon and a blank.
        QCOMPARE(Insertion::declarationText(QStringLiteral("color"), QStringLiteral("#000000 ")),
                 QStringLiteral("color: #000000 ;"));
        // The url form keeps only the file name of the path and puts no blank after the colon.
        QCOMPARE(Insertion::urlDeclarationText(QStringLiteral("cursor"), QStringLiteral("/elsewhere/bg.gif")),
                 QStringLiteral("cursor:url(bg.gif);"));
        // A name that already ends in :url() gets the file name placed inside those brackets
        // instead of a second url().
        QCOMPARE(Insertion::urlDeclarationText(QStringLiteral("background-image:url()"), QStringLiteral("/x/bg.gif")),
                 QStringLiteral("background-image:url(bg.gif);"));
    }

    void writtenLinesEndWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("selektoren.inf"));
        DataFile::writeLines(path, {QStringLiteral("p"), QStringLiteral("div")});
        // readFile gives the raw bytes, so the CR LF ends are checked as written. readLines reads
        // them back without the line ends.
        QCOMPARE(readFile(path), QByteArray("p\r\ndiv\r\n"));
        QCOMPARE(DataFile::readLines(path), (QStringList{"p", "div"}));
    }
};

QTEST_APPLESS_MAIN(TestReferenceData)
#include "tst_reference_data.moc"
