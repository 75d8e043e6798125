#pragma once

#include <QTreeWidget>

struct SheetAnalysis;

// The "Parserinformationen" page: the four counts of the last error-free analysis
// under the root node "Status".
class AnalysisInfoTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit AnalysisInfoTree(QWidget *parent = nullptr);
    void fillParserInfo(const SheetAnalysis &analysis);
};
