/*
 * Builds the word lists for completion: property names from a property tree, the values of one
 * property from the source Catalogue chooses for it plus the CSS-wide keywords, and the words that
 * match typed text, ranked.
 */
#include "core/reference/CompletionLists.h"

#include "core/reference/Catalogue.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace CompletionLists {
namespace {

void appendLeaves(const QList<TreeNode> &nodes, QStringList &out)
{
    // Depth first: a node with children gives only its leaves, each leaf is trimmed, and blank
    // leaves and "mixed" are left out.
    for (const TreeNode &n : nodes) {
        if (!n.children.isEmpty())
            appendLeaves(n.children, out);
        else if (n.text.trimmed() != QLatin1String("mixed") && !n.text.trimmed().isEmpty())
            out << n.text.trimmed();
    }
}

} // namespace

QStringList propertyNames(const QList<TreeNode> &tree)
{
    QStringList names;
    QSet<QString> seen;
    // Only the second level, the children of each group, is read; names are stripped of ":url()",
    // and the first occurrence of each name keeps its place.
    for (const TreeNode &group : tree) {
        for (const TreeNode &property : group.children) {
            const QString name = Catalogue::urlPropertyName(property.text.trimmed());
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
        }
    }
    return names;
}

QStringList valuesOf(const QString &property, const QString &valueDir, bool definitionColour)
{
    QStringList values;
    // The picture properties are known by their name with ":url()".
    const QString pictureName = property + QStringLiteral(":url()");
    // A picture property is listed in its shared file under its ":url()" name, so
    // "background-image" is looked up as "background-image:url()" when a shared file lists that
    // name.
    const bool picture = Catalogue::valueSourceOf(pictureName).kind == Catalogue::SourceKind::SharedFile;
    const Catalogue::ValueSource source
        = Catalogue::valueSourceIn(picture ? pictureName : property, valueDir, definitionColour);
    switch (source.kind) {
    case Catalogue::SourceKind::GroupHeading:
        break;
    case Catalogue::SourceKind::Colours:
        if (!source.fileName.isEmpty()) {
            QList<TreeNode> rows;
            TreeText::read(valueDir + source.fileName, rows);
            appendLeaves(rows, values);
        }
        // The colour list follows any rows of the property's own file.
        values << Catalogue::colourRows();
        break;
    case Catalogue::SourceKind::OwnFile:
        // A missing own file leaves only the keywords added below.
        if (!QFile::exists(valueDir + source.fileName))
            break;
        [[fallthrough]];
    case Catalogue::SourceKind::SharedFile: {
        QList<TreeNode> rows;
        TreeText::read(valueDir + source.fileName, rows);
        appendLeaves(rows, values);
        break;
    }
    }
    // The four CSS-wide keywords are added at the end where absent, and removeDuplicates keeps the
    // first of any repeated word.
    for (const char *keyword : {"inherit", "initial", "unset", "revert"})
        if (!values.contains(QLatin1String(keyword)))
            values << QLatin1String(keyword);
    values.removeDuplicates();
    return values;
}

QStringList matching(const QStringList &words, const QString &typed)
{
    // Empty input returns every word in its given order.
    if (typed.isEmpty())
        return words;
    struct Match
    {
        int rank;
        QString word;
    };
    QList<Match> matches;
    for (const QString &word : words) {
        const qsizetype at = word.indexOf(typed, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // Rank 0 for a match at the start, 1 for a match right after a hyphen, 2 anywhere else:
        // for "col", "color" ranks 0 and "border-collapse" ranks 1.
        int rank = 2;
        if (word.startsWith(typed, Qt::CaseInsensitive))
            rank = 0;
        else if (word.contains(QLatin1Char('-') + typed, Qt::CaseInsensitive))
            rank = 1;
        matches.append({rank, word});
    }
    // Sorted by rank, then alphabetically without case; stable_sort keeps the given order for
    // words equal in both.
    std::stable_sort(matches.begin(), matches.end(), [](const Match &a, const Match &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.word.compare(b.word, Qt::CaseInsensitive) < 0;
    });
    QStringList out;
    for (const Match &m : matches)
        out << m.word;
    return out;
}

} // namespace CompletionLists
