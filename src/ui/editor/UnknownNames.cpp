/*
 * Connects the list of known names to the underline drawn in view. setKnown rebuilds the list and
 * invalidates the marks, marks reports the unknown names of the visible range, and unknownIn scans
 * a whole text with empty block data. Both scans run DeclarationNames::unknown against the same
 * m_known.
 */
#include "ui/editor/UnknownNames.h"

#include "ui/editor/SheetEditor.h"

UnknownNames::UnknownNames(SheetEditor &editor) : InViewIndicator(editor, defineSquiggle(editor, QColor(220, 0, 0))) { }

void UnknownNames::setKnown(const QStringList &names, const QHash<QString, QStringList> &descriptors)
{
    m_known = DeclarationNames::KnownNames(names, descriptors);
    // Marks already drawn were computed against the old list, so they must be redrawn.
    invalidate();
}

QList<InViewIndicator::Mark> UnknownNames::marks(QByteArrayView block, qsizetype from, qsizetype to,
                                                 const Css::Blocks &blocks) const
{
    QList<Mark> out;
    for (const DeclarationNames::Name &n : DeclarationNames::unknown(block, from, to, blocks, m_known))
        out.append({n.start, n.length});
    return out;
}

QList<QPair<long, long>> UnknownNames::unknownIn(QByteArrayView text) const
{
    QList<QPair<long, long>> out;
    for (const DeclarationNames::Name &n : DeclarationNames::unknown(text, 0, text.size(), {}, m_known))
        out.append({long(n.start), long(n.length)});
    return out;
}
