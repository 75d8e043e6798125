/*
 * Holds the reference data that needs no data file and decides which value source serves a
 * property. The value classes are read once, on first use, from a Qt resource and kept for the
 * rest of the process; if the resource cannot be opened both lists stay empty, and every name that
 * is not a group heading then gets its own file. valueSourceOf decides by name alone, and
 * valueSourceIn then looks in a definition's value folder for a file named after the property.
 */
#include "core/reference/Catalogue.h"

#include <QFile>
#include <QFileInfo>

namespace Catalogue {

namespace {

QStringList words(const char *text)
{
    // Splits on single spaces and drops the empty pieces, so runs of spaces between words do no
    // harm.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QList<TreeNode> builtInProperties()
{
    // Each group becomes a node with one childless leaf per word, in the order written; picture
    // properties carry ":url()", which urlPropertyName strips.
    const struct
    {
        const char *group;
        const char *properties;
    } groups[] = {
        {"Alignment", "line-height text-align text-indent vertical-align white-space"},
        {"Background",
         "background background-attachment background-color background-image:url() background-position "
         "background-repeat"},
        {"Border", "border border-bottom border-left border-right border-top border-color"},
        {"Border-Style", "border-bottom-style border-left-style border-right-style border-style border-top-style"},
        {"Border-Width", "border-bottom-width border-left-width border-right-width border-top-width border-width"},
        {"Font-Format",
         "color font font-family font-size font-stretch font-style font-variant font-weight "
         "letter-spacing text-decoration text-transform word-spacing"},
        {"Lists", "list-style list-style-image:url() list-style-position list-style-type"},
        {"Margin", "margin margin-bottom margin-left margin-right margin-top"},
        {"Padding", "padding padding-bottom padding-left padding-right padding-top"},
        {"Positions",
         "bottom clear clip direction display float height left max-height max-width min-height "
         "min-width overflow position right top visibility width z-index"},
        {"Tables", "border-collapse border-spacing caption-side empty-cells speak-header table-layout"},
        {"Windows",
         "cursor scrollbar-3dlight-color scrollbar-arrow-color scrollbar-base-color "
         "scrollbar-darkshadow-color scrollbar-face-color scrollbar-highlight-color "
         "scrollbar-shadow-color scrollbar-track-color"},
    };
    QList<TreeNode> tree;
    for (const auto &g : groups) {
        TreeNode group{QString::fromLatin1(g.group), {}};
        for (const QString &property : words(g.properties))
            group.children.append({property, {}});
        tree.append(group);
    }
    return tree;
}

QStringList initialValues()
{
    // A fixed list, returned in this order on every call.
    return {QStringLiteral("none"),
            QStringLiteral("underline"),
            QStringLiteral("overline"),
            QStringLiteral("line-through"),
            QStringLiteral("blink"),
            QStringLiteral("underline overline"),
            QStringLiteral("underline overline blink"),
            QStringLiteral("underline line-through"),
            QStringLiteral("underline line-through blink"),
            QStringLiteral("overline line-through"),
            QStringLiteral("overline line-through blink")};
}

QStringList groupNames()
{
    // valueSourceOf matches names against this list exactly and with case. It also names groups
    // that builtInProperties does not build, and it is built anew on each call.
    return {
        QStringLiteral("Alignment"), QStringLiteral("Background"), QStringLiteral("Margin"), QStringLiteral("Border"),
        QStringLiteral("Border-Style"), QStringLiteral("Border-Width"), QStringLiteral("Font-Format"),
        QStringLiteral("Lists"), QStringLiteral("Padding"), QStringLiteral("Positions"), QStringLiteral("Windows"),
        QStringLiteral("Tables"), QStringLiteral("Box"), QStringLiteral("Classification"), QStringLiteral("Generate"),
        QStringLiteral("Page"), QStringLiteral("Visual"), QStringLiteral("Scrollbar"),
        QStringLiteral("Mozilla Extensions"), QStringLiteral("Positioning"), QStringLiteral("Other"),
        QStringLiteral("Printing"), QStringLiteral("Behaviors"), QStringLiteral("Color and Background"),
        QStringLiteral("Font"), QStringLiteral("Aural"), QStringLiteral("Text"),
        // The topics of today's CSS that the classic names do not cover.
        QStringLiteral("Flexbox"), QStringLiteral("Grid"), QStringLiteral("Columns"), QStringLiteral("Logical"),
        QStringLiteral("Transforms"), QStringLiteral("Animation"), QStringLiteral("Effects"), QStringLiteral("Scroll"),
        QStringLiteral("Container"), QStringLiteral("SVG"), QStringLiteral("Internet Explorer Extensions")};
}

QStringList colourRows()
{
    // Green changes slowest, red next and blue fastest, but each row is written red, green, blue:
    // the first rows run from #000000 to #0000FF, the seventh is #330000, and the 37th, where
    // green first moves, is #003300; 6 × 6 × 6 gives 216 rows.
    static const char *const levels[] = {"00", "33", "66", "99", "CC", "FF"};
    QStringList rows;
    for (const char *green : levels) {
        for (const char *red : levels) {
            for (const char *blue : levels) {
                rows << QLatin1Char('#') + QLatin1String(red) + QLatin1String(green) + QLatin1String(blue);
            }
        }
    }
    return rows;
}

namespace {

// The dispatch's classes, built in from the file the reference data generator reads too.
struct ValueClasses
{
    QStringList colours;
    QList<std::pair<QString, QStringList>> sharedFiles; // file name, its properties
};

const ValueClasses &valueClasses()
{
    // A function-local static, so the file is parsed once, on the first call, and C++ runs that
    // first initialisation once even across threads.
    static const ValueClasses classes = [] {
        ValueClasses c;
        QFile file(QStringLiteral(":/reference/value-classes.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return c;
        QString head;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Lines starting with '#' and blank lines are skipped.
            if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
                continue;
            QString names = line;
            // A line that starts at its left edge names a class before '=' and starts its words
            // after it; an indented line adds more words to the class named last.
            if (!line.front().isSpace()) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                head = line.left(eq).trimmed();
                names = line.mid(eq + 1);
            }
            const QStringList words = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (head == QLatin1String("colours")) {
                c.colours << words;
            } else {
                // Lines of the same class in a row share one entry; a class named again after
                // another one starts a second entry, and valueSourceOf then finds the first entry
                // that holds a name.
                if (c.sharedFiles.isEmpty() || c.sharedFiles.last().first != head)
                    c.sharedFiles.append({head, {}});
                c.sharedFiles.last().second << words;
            }
        }
        return c;
    }();
    return classes;
}

} // namespace

ValueSource valueSourceOf(const QString &name)
{
    // The checks run in this order: group heading, colour list, the first shared file listing the
    // name, and otherwise a file named after the property, so "foo" gives "foo.inf".
    if (groupNames().contains(name))
        return {SourceKind::GroupHeading, {}};
    const ValueClasses &classes = valueClasses();
    if (classes.colours.contains(name))
        return {SourceKind::Colours, {}};
    for (const auto &[file, properties] : classes.sharedFiles) {
        if (properties.contains(name))
            return {SourceKind::SharedFile, file};
    }
    return {SourceKind::OwnFile, name + QStringLiteral(".inf")};
}

ValueSource valueSourceIn(const QString &name, const QString &valueDir, bool definitionColour)
{
    ValueSource source = valueSourceOf(name);
    if (source.kind == SourceKind::GroupHeading)
        return source;
    const QString own = name + QStringLiteral(".inf");
    // valueDir is joined directly to the file name, so it must end with the separator.
    const bool hasOwn = QFileInfo(valueDir + own).isFile();
    // A colour property, or one the definition marks as colour, always shows the colour list, with
    // its own file's rows first when that file exists.
    if (source.kind == SourceKind::Colours || definitionColour)
        return {SourceKind::Colours, hasOwn ? own : QString()};
    // A file of the property's own beats its shared class file; an OwnFile source is returned even
    // when its file is missing, and the caller checks for it.
    if (source.kind == SourceKind::SharedFile && hasOwn)
        return {SourceKind::OwnFile, own};
    return source;
}

QString urlPropertyName(const QString &property)
{
    // chopped(6) drops the six characters of ":url()": "background-image:url()" gives
    // "background-image", and any other name comes back as it is.
    return property.endsWith(QLatin1String(":url()")) ? property.chopped(6) : property;
}

} // namespace Catalogue
