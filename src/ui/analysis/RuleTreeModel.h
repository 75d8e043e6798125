#pragma once

#include "ui/analysis/AnalysisView.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

// The flat tree's rows: a rule on each top row, its declarations below it. The rows
// are read from the rules as the view paints them, so that a sheet of many thousand
// rules costs no item per rule, and a change replaces only the rows that changed.
class RuleTreeModel : public QAbstractItemModel
{
public:
    explicit RuleTreeModel(QObject *parent = nullptr);

    // The rows between the unchanged head and tail are replaced.
    void setRules(std::vector<AnalysisView::FlatNode> rules);
    const std::vector<AnalysisView::FlatNode> &rules() const { return m_rules; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // A declaration's index carries its rule's row + 1; a rule's carries 0.
    std::vector<AnalysisView::FlatNode> m_rules;
    QIcon m_kindIcons[3]; // by SelectorKind
    QIcon m_declarationIcon;
};
