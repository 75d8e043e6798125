/*
 * Shows one top-level node, "Status". Each fillParserInfo call replaces its children with four
 * rows, one per count of the given analysis, each with its picture.
 */
#include "ui/analysis/AnalysisInfoTree.h"

#include "core/analysis/SheetAnalysis.h"
#include "ui/pictures/Pictures.h"

AnalysisInfoTree::AnalysisInfoTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("analysisInfoTree"));
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    auto *root = new QTreeWidgetItem(this, {QStringLiteral("Status")});
    root->setIcon(0, Pictures::analysisPicture(Pictures::AnalysisPicture::Status));
}

void AnalysisInfoTree::fillParserInfo(const SheetAnalysis &analysis)
{
    // This is the Status node made in the constructor, the only top-level item created here.
    QTreeWidgetItem *root = topLevelItem(0);
    // takeChildren detaches the old rows and qDeleteAll frees them, so rows do not pile up over
    // many analyses.
    qDeleteAll(root->takeChildren());
    const struct
    {
        const char *text;
        qsizetype count;
        Pictures::AnalysisPicture picture;
    } rows[] = {
        {"formatierte HTML-Elemente: ", analysis.elementSelectors.size(), Pictures::AnalysisPicture::Element},
        {"erstellte Klassen: ", analysis.classSelectors.size(), Pictures::AnalysisPicture::Class},
        {"erstellte Individualformate: ", analysis.idSelectors.size(), Pictures::AnalysisPicture::Id},
        {"gefundene Kommentare: ", analysis.commentCount, Pictures::AnalysisPicture::Comments},
    };
    for (const auto &row : rows) {
        // For example, three class selectors give the row "erstellte Klassen: 3".
        auto *item = new QTreeWidgetItem(root, {QString::fromLatin1(row.text) + QString::number(row.count)});
        item->setIcon(0, Pictures::analysisPicture(row.picture));
    }
    // The rows are expanded so they show without a click.
    expandAll();
}
