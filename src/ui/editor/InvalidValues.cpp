/*
 * Underlines the values that a ValueCheck rejects, using one finding per mark. The same memo of
 * verdicts is used by paints and by whole-text lookups, and it is dropped whenever the check is
 * replaced.
 */
#include "ui/editor/InvalidValues.h"

#include "ui/editor/SheetEditor.h"

// Amber, apart from the unknown names' red: the name is right, its value is not.
InvalidValues::InvalidValues(SheetEditor &editor) : InViewIndicator(editor, defineSquiggle(editor, QColor(230, 130, 0)))
{
}

void InvalidValues::setCheck(ValueCheck check)
{
    m_check = std::move(check);
    // Verdicts made under the old check no longer hold, so the memo is emptied and the next paint
    // reads the view again.
    m_memo = {};
    invalidate();
}

QList<InViewIndicator::Mark> InvalidValues::marks(QByteArrayView block, qsizetype from, qsizetype to,
                                                  const Css::Blocks &blocks) const
{
    QList<Mark> out;
    for (const ValueCheck::Finding &f : m_check.find(block, from, to, blocks, &m_memo))
        out.append({f.start, f.length});
    return out;
}

QList<ValueCheck::Finding> InvalidValues::invalidIn(QByteArrayView text, const Css::Blocks &blocks) const
{
    return m_check.find(text, 0, text.size(), blocks, &m_memo);
}
