/*
 * Reads and writes line-based data files and builds a tree from indented lines. readLines loads
 * the whole file, cuts it at the first NUL byte and decodes the rest into lines. writeLines
 * encodes lines as UTF-8 ended by CR LF and replaces the file. TreeText::parse turns lines
 * indented by tabs or spaces into a list of root nodes with children, and read feeds it the lines
 * that readLines returns.
 */
#include "core/reference/DataFile.h"

#include "core/base/AppError.h"
#include "core/base/WholeFile.h"
#include "core/document/TextFileFormat.h"

namespace DataFile {

QStringList splitLines(const QByteArray &bytes)
{
    // Everything from the first NUL byte on is dropped, so the bytes "a\nb\0xyz" give the lines
    // "a" and "b".
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    return TextFileFormat::decode(text).lines;
}

QStringList readLines(const QString &path)
{
    QByteArray bytes;
    // Any outcome but a full read is reported as the open error, without its cause.
    if (readWholeFile(path, bytes) != ReadResult::Read)
        throw AppError::cannotOpen(path);
    return splitLines(bytes);
}

void writeLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    if (!TextFileFormat::encode(lines, TextFileFormat::LineEnd::CrLf, TextFileFormat::Encoding::Utf8, bytes))
        throw AppError::cannotCreate(path);
    if (const WriteResult written = writeWholeFile(path, bytes); !written)
        throw AppError::cannotCreate(path, written.error);
}

} // namespace DataFile

namespace TreeText {

// Each leading tab or space counts as one level, and a line of only blanks is a child with empty
// text.
void parse(const QStringList &lines, QList<TreeNode> &roots)
{
    roots.clear();
    // The path from a root to the node added last.
    QList<TreeNode *> path;
    for (const QString &line : lines) {
        qsizetype depth = 0;
        while (depth < line.size() && (line[depth] == QLatin1Char('\t') || line[depth] == QLatin1Char(' ')))
            ++depth;
        const QString text = line.mid(depth);
        const qsizetype level = path.size() - 1;
        // The first line is always a root, whatever its indentation, so "  x" first in the file
        // becomes a root.
        if (path.isEmpty() || depth == 0) {
            roots.append({text, {}});
            path = {&roots.last()};
            continue;
        }
        // A line may go at most one level deeper than the line before: after "a" at depth 0,
        // "\t\tb" at depth 2 throws.
        if (depth > level + 1)
            throw AppError(QStringLiteral("Ungültige Ebene (%1) für Eintrag \"%2\"").arg(depth).arg(text));
        // depth <= level + 1: the new node is the last child of the node at depth - 1.
        path.resize(depth);
        TreeNode *parent = path.last();
        parent->children.append({text, {}});
        path.append(&parent->children.last());
    }
}

void read(const QString &path, QList<TreeNode> &roots)
{
    parse(DataFile::readLines(path), roots);
}

} // namespace TreeText
