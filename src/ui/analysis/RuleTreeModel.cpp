/*
 * Serves the flat tree's rules to a Qt view as a two-level model read straight from a vector: top
 * rows are rules, their children the declarations, and an index's internal id tells the levels
 * apart. index, parent, rowCount and data all decode that same id, so a change to the scheme must
 * reach all four. setRules swaps in a new list but announces removal and insertion only for the
 * differing middle rows, so the view keeps expansion and selection on the unchanged rows at both
 * ends.
 */
#include "ui/analysis/RuleTreeModel.h"

#include "ui/pictures/Pictures.h"

#include <algorithm>

RuleTreeModel::RuleTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_kindIcons{Pictures::selectorPicture(SelectorKind::Element),
                                              Pictures::selectorPicture(SelectorKind::Class),
                                              Pictures::selectorPicture(SelectorKind::Id)},
      m_declarationIcon(Pictures::analysisPicture(Pictures::AnalysisPicture::Declaration))
{
}

void RuleTreeModel::setRules(std::vector<AnalysisView::FlatNode> rules)
{
    // Counts equal rows from the front, then from the back, with the tail capped so the two never
    // overlap. Example: old A B C D, new A X D gives common 3, head 1, tail 1 (cap 3 − 1 = 2); old
    // rows 1..2 (B C) are removed, then new row 1 (X) is inserted.
    const size_t common = std::min(rules.size(), m_rules.size());
    size_t head = 0;
    while (head < common && rules[head] == m_rules[head])
        ++head;
    size_t tail = 0;
    while (tail < common - head && rules[rules.size() - 1 - tail] == m_rules[m_rules.size() - 1 - tail])
        ++tail;
    if (m_rules.size() - tail > head) {
        beginRemoveRows({}, int(head), int(m_rules.size() - tail - 1));
        // Erased inside the remove bracket so the view sees the shrunk count before the insert
        // starts.
        m_rules.erase(m_rules.begin() + qsizetype(head), m_rules.end() - qsizetype(tail));
        endRemoveRows();
    }
    if (rules.size() - tail > head) {
        beginInsertRows({}, int(head), int(rules.size() - tail - 1));
        // The whole vector is taken over; the kept head and tail already compare equal to these
        // rows, so only the announced rows are new to the view.
        m_rules = std::move(rules);
        endInsertRows();
    } else {
        m_rules = std::move(rules); // the same rows; their place among the rules may differ
    }
}

QModelIndex RuleTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return size_t(row) < m_rules.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Only a rule row can be a parent; a declaration has no children.
    if (parent.internalId() != 0 || row >= m_rules[size_t(parent.row())].declarations.size())
        return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex RuleTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int RuleTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rules.size());
    if (parent.internalId() != 0)
        return 0;
    return int(m_rules[size_t(parent.row())].declarations.size());
}

int RuleTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant RuleTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool declaration = index.internalId() != 0;
    const AnalysisView::FlatNode &rule = m_rules[declaration ? size_t(index.internalId() - 1) : size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return declaration ? rule.declarations[index.row()] : rule.text;
    case Qt::DecorationRole:
        // m_kindIcons is indexed by the kind's integer value, so the constructor's order Element,
        // Class, Id has to match those values.
        return declaration ? m_declarationIcon : m_kindIcons[int(rule.kind)];
    default:
        return {};
    }
}
