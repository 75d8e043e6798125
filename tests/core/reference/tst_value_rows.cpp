// Every value the reference panels offer is valid CSS for the property that offers
// it, by the grammar of the definition's own level (the extract the data generator
// writes): today's standards and MDN for the modern definition, which offers only
// values that browsers ship, CSS 2.1 and CSS 1 for the historical ones.

#include "core/base/AppError.h"
#include "core/css/ValueGrammar.h"
#include "core/reference/Catalogue.h"
#include "core/reference/CompletionLists.h"
#include "core/reference/DataFile.h"
#include "core/reference/StyleDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString kData = QStringLiteral(SHIPPED_DATA_DIR);

// One file holds the grammars of every level, which ValueGrammar picks by an optional level name,
// and the notBaseline table read below.
const QString kExtract = kData + QStringLiteral("/standards/css-grammar.json");

const ValueGrammar &grammar()
{
    // Today's grammar, built on first use and shared by every test.
    static const ValueGrammar g(kExtract);
    return g;
}

// A definition's own grammar; null for one that the extract has none of (the modern
// definition, judged by today's grammars).
const ValueGrammar *levelGrammar(const QString &definition)
{
    // Grammars cached per definition name, each built once. The shared_ptr keeps each grammar at
    // one address while the hash grows, so returned pointers stay valid.
    static QHash<QString, std::shared_ptr<ValueGrammar>> grammars;
    auto it = grammars.find(definition);
    if (it == grammars.end())
        it = grammars.insert(definition, std::make_shared<ValueGrammar>(kExtract, definition));
    // An empty grammar means the extract has no level of that name. Null then sends the caller to
    // today's grammars.
    return it->get()->isEmpty() ? nullptr : it->get();
}

bool todayAccepts(const QString &property, const QString &value)
{
    // MDN's grammar is asked only for properties it knows, as a second chance when today's grammar
    // rejects a value.
    static const ValueGrammar mdn(kExtract, QStringLiteral("MDN"));
    return grammar().accepts(property, value) || (mdn.knows(property) && mdn.accepts(property, value));
}

// The values of each property that web-features says not every browser ships.
QStringList notShipped(const QString &property)
{
    // Read once. If the extract cannot be opened, the table is empty and every value counts as
    // shipped.
    static const QJsonObject table = [] {
        QFile file(kExtract);
        return file.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("notBaseline")).toObject()
            : QJsonObject();
    }();
    // A property missing from the table gives an empty list.
    return table.value(property).toVariant().toStringList();
}

// The keywords and function names of a value.
QStringList wordsOf(const QString &value)
{
    // A word starts with a letter, optionally after one hyphen, and is not preceded by a word
    // character, dot, hash or hyphen. So "rgb(0 128 255 / 50%)" gives only rgb, "12px serif" gives
    // only serif because px follows a digit, and #FF0000 gives nothing.
    static const QRegularExpression word(QStringLiteral("(?<![\\w.#-])-?[a-zA-Z][\\w-]*"));
    QStringList words;
    for (auto it = word.globalMatch(value); it.hasNext();)
        words << it.next().captured();
    return words;
}

void collectLeaves(const QList<TreeNode> &rows, QStringList &out)
{
    for (const TreeNode &row : rows) {
        // Only leaves are collected, because a row with rows under it is a heading.
        if (row.children.isEmpty())
            out << row.text;
        else
            collectLeaves(row.children, out); // a heading is never written
    }
}

bool shippedEverywhere(const QString &property, const QString &value)
{
    // True when none of the value's words is in the property's not-shipped list.
    const QStringList words = wordsOf(value);
    const QStringList unshipped = notShipped(property);
    return std::none_of(words.cbegin(), words.cend(), [&](const QString &w) { return unshipped.contains(w); });
}

// What a double-click can write: the rows without rows under them.
QStringList offeredRows(const Catalogue::ValueSource &source, const QString &folder, QStringList &faults)
{
    QStringList rows;
    // A heading, a source without a file and font-family.inf give no rows from a file.
    if (source.kind == Catalogue::SourceKind::GroupHeading || source.fileName.isEmpty()
        || source.fileName == QLatin1String("font-family.inf")) {
        // the colour list alone, or nothing
    } else {
        QList<TreeNode> tree;
        try {
            TreeText::read(folder + source.fileName, tree);
        } catch (const AppError &) {
            // A failed read of an own file is passed over; for any other kind it is recorded as a
            // fault.
            if (source.kind != Catalogue::SourceKind::OwnFile)
                faults << QStringLiteral("no values in ") + folder + source.fileName;
        }
        collectLeaves(tree, rows);
    }
    // Colour sources get the colour list after any rows from their file.
    if (source.kind == Catalogue::SourceKind::Colours)
        rows << Catalogue::colourRows();
    return rows;
}

// The text a row writes into the sheet for the grammar to judge; empty for rows that
// write nothing.
QString writtenValue(const QString &row)
{
    // The row "mixed" writes nothing, and an empty value passes the check.
    if (row == QLatin1String("mixed"))
        return {};
    // A bare url() is given a file name, so the grammar judges a complete url.
    return row == QLatin1String("url()") ? QStringLiteral("url(bg.png)") : row;
}

} // namespace

class TestValueRows : public QObject
{
    Q_OBJECT

private slots:
    // These rows are judged by today's grammar alone, not by the grammar of any level.
    void grammarJudgesValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");

        QTest::newRow("padding takes a length") << "padding"
                                                << "10px" << true;
        QTest::newRow("padding takes up to four") << "padding"
                                                  << "0 1em 2px 50%" << true;
        QTest::newRow("padding takes no fifth") << "padding"
                                                << "0 1em 2px 50% 0" << false;
        QTest::newRow("padding takes no auto") << "padding"
                                               << "auto" << false;
        QTest::newRow("margin takes auto") << "margin"
                                           << "auto" << true;
        QTest::newRow("margin takes no thick") << "margin"
                                               << "thick" << false;
        QTest::newRow("border-width takes thick") << "border-width"
                                                  << "thick" << true;
        QTest::newRow("border-width takes no percentage") << "border-width"
                                                          << "50%" << false;
        QTest::newRow("unitless zero is a length") << "width"
                                                   << "0" << true;
        QTest::newRow("unitless one is no length") << "width"
                                                   << "1" << false;
        // pause takes a time, and a unitless zero is no time, unlike a length.
        QTest::newRow("pause takes a time, not 0") << "pause"
                                                   << "0" << false;
        QTest::newRow("cursor url needs its fallback") << "cursor"
                                                       << "url(hand.cur)" << false;
        QTest::newRow("cursor url with its fallback") << "cursor"
                                                      << "url(hand.cur), pointer" << true;
        QTest::newRow("content attr needs a name") << "content"
                                                   << "attr()" << false;
        QTest::newRow("content attr with a name") << "content"
                                                  << "attr(title)" << true;
        // The CSS 2 level grammar accepts spell-out (see eachDefinitionOffersItsLevel), but
        // today's grammar does not.
        QTest::newRow("speak of CSS 2") << "speak"
                                        << "spell-out" << false;
        // A heading text from a value file must not pass as a value.
        QTest::newRow("a category label is no value") << "display"
                                                      << "Flexbox und Grid" << false;
        QTest::newRow("display pair") << "display"
                                      << "inline flex" << true;
        QTest::newRow("keywords ignore case") << "display"
                                              << "BLOCK" << true;
        QTest::newRow("every property takes inherit") << "grid-template-columns"
                                                      << "inherit" << true;
        QTest::newRow("optional prefix keyword") << "align-self"
                                                 << "last baseline" << true;
        QTest::newRow("prefix keyword alone") << "align-self"
                                              << "last" << false;
        QTest::newRow("unordered parts") << "border"
                                         << "red 1px solid" << true;
        QTest::newRow("each part once") << "border"
                                        << "solid solid" << false;
        QTest::newRow("function with a comma list") << "grid-template-columns"
                                                    << "repeat(3, minmax(100px, 1fr))" << true;
        QTest::newRow("function with wrong arguments") << "grid-template-columns"
                                                       << "repeat(1fr)" << false;
        QTest::newRow("hex colour") << "color"
                                    << "#FF0000" << true;
        QTest::newRow("hex colour of five digits") << "color"
                                                   << "#FF000" << false;
        QTest::newRow("named colour") << "color"
                                      << "rebeccapurple" << true;
        QTest::newRow("colour function") << "color"
                                         << "rgb(0 128 255 / 50%)" << true;
        QTest::newRow("shadow list") << "box-shadow"
                                     << "0 0 4px black, inset 1px 1px red" << true;
        QTest::newRow("comma list has no trailing comma") << "transition-property"
                                                          << "opacity," << false;
        QTest::newRow("steps easing") << "transition-timing-function"
                                      << "steps(4, end)" << true;
        QTest::newRow("unknown property") << "colr"
                                          << "red" << false;
    }

    void grammarJudgesValues()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(grammar().accepts(property, value), valid);
    }

    void everyOfferedValueSuitsItsProperty()
    {
        const QStringList definitions = DataFile::readLines(kData + QStringLiteral("/styledefs/styles.dat"));
        QStringList faults;
        // Counts every row judged, so the last check fails if the data gave none.
        int checked = 0;
        // Faults are collected over every definition and reported together at the end, instead of
        // stopping at the first.
        for (const QString &name : definitions) {
            const StyleDefinition::Definition definition = StyleDefinition::readDefinition(
                kData + QStringLiteral("/styledefs/") + name + QStringLiteral(".def"));
            const QString folder = kData + QLatin1Char('/') + definition.valueFolder + QLatin1Char('/');
            // Historical definitions are judged by their own level. The modern one, which has no
            // level in the extract, is judged by today's grammars.
            const ValueGrammar *level = levelGrammar(name);
            for (const TreeNode &group : definition.tree) {
                for (const TreeNode &node : group.children) {
                    // The grammar is asked with the name urlPropertyName returns, while the
                    // catalogue lookups use the row text as written.
                    const QString property = Catalogue::urlPropertyName(node.text);
                    // A property that the grammar in use does not know is a fault, and its rows
                    // are not checked.
                    if (level ? !level->knows(property) : !grammar().knows(property)) {
                        faults << name + QStringLiteral(": no grammar for ") + node.text;
                        continue;
                    }
                    const Catalogue::ValueSource source
                        = Catalogue::valueSourceIn(node.text, folder, definition.colourProperties.contains(node.text));
                    for (const QString &row : offeredRows(source, folder, faults)) {
                        const QString value = writtenValue(row);
                        ++checked;
                        // A row passes if it writes nothing, or if it has no leading or trailing
                        // blanks and the grammar accepts it. For the modern definition it must
                        // also use no word that the notBaseline table lists for the property.
                        const bool valid = value.isEmpty()
                            || (value == value.trimmed()
                                && (level ? level->accepts(property, value)
                                          : todayAccepts(property, value) && shippedEverywhere(property, value)));
                        // The fault names the definition, the property, the row and the file it
                        // came from.
                        if (!valid)
                            faults << QStringLiteral("%1: %2: \"%3\" (%4)")
                                          .arg(name, node.text, row,
                                               definition.valueFolder + QLatin1Char('/') + source.fileName);
                    }
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(checked > 0);
    }

    // What each definition offers, by its level: the rows that went missing or came in
    // when every definition read today's values.
    void eachDefinitionOffersItsLevel_data()
    {
        // Each row names a definition, a property, a value and whether CompletionLists is expected
        // to offer that value.
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("offered");
        const QString one = QStringLiteral("CSS Level 1"), two = QStringLiteral("CSS Level 2"),
                      today = QStringLiteral("CSS (Baseline 2026)");
        // These rows hold at every level.
        for (const QString &definition : {one, two, today}) {
            // addRow formats its name by printf rules, so the definition name goes in as Latin-1
            // bytes.
            const QByteArray d = definition.toLatin1();
            QTest::addRow("%s: font-weight 100", d.data()) << definition << "font-weight"
                                                           << "100" << true;
            QTest::addRow("%s: font-weight 900", d.data()) << definition << "font-weight"
                                                           << "900" << true;
            QTest::addRow("%s: no font-weight 1", d.data()) << definition << "font-weight"
                                                            << "1" << false;
            QTest::addRow("%s: the first colour", d.data()) << definition << "color"
                                                            << "#000000" << true;
        }
        // A value ending in ( matches any offered row that begins with it, so anchor-size( stands
        // for any use of that function.
        QTest::newRow("CSS 1 width without anchor-size()") << one << "width"
                                                           << "anchor-size(" << false;
        QTest::newRow("CSS 1 width auto") << one << "width"
                                          << "auto" << true;
        QTest::newRow("CSS 1 has no lower-latin") << one << "list-style-type"
                                                  << "lower-latin" << false;
        QTest::newRow("CSS 2 lower-latin") << two << "list-style-type"
                                           << "lower-latin" << true;
        QTest::newRow("CSS 2 armenian") << two << "list-style-type"
                                        << "armenian" << true;
        QTest::newRow("CSS 2 georgian") << two << "list-style-type"
                                        << "georgian" << true;
        QTest::newRow("CSS 2 speak spell-out") << two << "speak"
                                               << "spell-out" << true;
        QTest::newRow("CSS 2 play-during needs a url first") << two << "play-during"
                                                             << "mix" << false;
        QTest::newRow("CSS 2 margin auto") << two << "margin"
                                           << "auto" << true;
        QTest::newRow("CSS 2 no rem") << two << "width"
                                      << "1rem" << false;
        QTest::newRow("CSS 2 has no currentcolor") << two << "color"
                                                   << "currentcolor" << false;
        QTest::newRow("today's currentcolor") << today << "color"
                                              << "currentcolor" << true;
        QTest::newRow("today's transparent") << today << "background-color"
                                             << "transparent" << true;
        QTest::newRow("today's named colour") << today << "color"
                                              << "rebeccapurple" << true;
        QTest::newRow("caret-color keeps auto") << today << "caret-color"
                                                << "auto" << true;
        QTest::newRow("outline-color keeps auto") << today << "outline-color"
                                                  << "auto" << true;
        QTest::newRow("fill red") << today << "fill"
                                  << "red" << true;
        QTest::newRow("stroke red") << today << "stroke"
                                    << "red" << true;
        // Values that only some browsers ship are not expected in the modern definition's lists.
        QTest::newRow("one engine's flex-wrap balance") << today << "flex-wrap"
                                                        << "balance" << false;
        QTest::newRow("flex-wrap wrap") << today << "flex-wrap"
                                        << "wrap" << true;
        QTest::newRow("one engine's scroll-state") << today << "container-type"
                                                   << "scroll-state" << false;
        QTest::newRow("cursor pointer") << today << "cursor"
                                        << "pointer" << true;
        QTest::newRow("the whole list of counter styles") << today << "list-style-type"
                                                          << "hebrew" << true;
        QTest::newRow("a font as written") << today << "font"
                                           << "12px serif" << true;
        // The font lists are expected to offer 12px serif but no pair of a size keyword and a
        // family.
        QTest::newRow("no size and family pairs") << today << "font"
                                                  << "xx-small serif" << false;
        QTest::newRow("today's width anchor-size()") << today << "width"
                                                     << "anchor-size(" << true;
    }
    void eachDefinitionOffersItsLevel()
    {
        QFETCH(QString, definition);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(bool, offered);
        // Reads the definition for its value folder and colour marks, then asks CompletionLists
        // for the values of that folder.
        const StyleDefinition::Definition def = StyleDefinition::readDefinition(kData + QStringLiteral("/styledefs/")
                                                                                + definition + QStringLiteral(".def"));
        const QStringList values
            = CompletionLists::valuesOf(property, kData + QLatin1Char('/') + def.valueFolder + QLatin1Char('/'),
                                        def.colourProperties.contains(property));
        const bool found = std::any_of(values.cbegin(), values.cend(), [&](const QString &v) {
            return value.endsWith(QLatin1Char('(')) ? v.startsWith(value) : v == value;
        });
        QCOMPARE(found, offered);
    }

    // The modern shared files serve any property of their class that has no file of its own.
    void sharedFilesSuitEveryPropertyOfTheirClass_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("properties");
        // Each row gives a shared file and the properties of its class; each leaf row must suit
        // every one of them by today's grammar.
        QTest::newRow("measurements") << "massangaben.inf"
                                      << QStringList{"margin",       "padding-top", "border-width",
                                                     "border-left",  "top",         "max-width",
                                                     "line-height",  "text-indent", "border-spacing",
                                                     "outline-width"};
        QTest::newRow("pictures") << "picture.inf" << QStringList{"background-image", "list-style-image"};
        QTest::newRow("border styles") << "border-style.inf"
                                       << QStringList{"border-style", "border-top-style", "border-left-style"};
    }

    void sharedFilesSuitEveryPropertyOfTheirClass()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, properties);
        QList<TreeNode> tree;
        // Reads the shared file from the inf-baseline folder.
        TreeText::read(kData + QStringLiteral("/inf-baseline/") + file, tree);
        QStringList rows;
        collectLeaves(tree, rows);
        // An empty file would let every property pass, so at least one row is required.
        QVERIFY(!rows.isEmpty());
        for (const QString &property : properties) {
            // Rows go through writtenValue, so url() is judged as a complete url.
            for (const QString &row : rows)
                QVERIFY2(grammar().accepts(property, writtenValue(row)),
                         qPrintable(property + QStringLiteral(": ") + row));
        }
    }
};

QTEST_APPLESS_MAIN(TestValueRows)
#include "tst_value_rows.moc"
