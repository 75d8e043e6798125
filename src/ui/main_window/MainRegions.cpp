/*
 * Builds the main window's central surface as a vertical stack: the tool bar, a middle row
 * (analysis tabs, their splitter, the editor, the reference panel), then the preview splitter and
 * the preview tabs. The widget keeps the panel visibility that was last set and emits
 * visibilityChanged only when a new value differs from it. The reference panel's height is
 * recomputed from two sources: the window passes its outer height to windowResized, and each
 * splitter's regionResized reapplies the panel's height rule.
 */
#include "ui/main_window/MainRegions.h"

#include "core/i18n/UiTexts.h"
#include "ui/analysis/AnalysisInfoTree.h"
#include "ui/analysis/AnalysisView.h"
#include "ui/editor/EditorPane.h"
#include "ui/main_window/MainToolBar.h"
#include "ui/pictures/Pictures.h"
#include "ui/preview/WebEnginePreview.h"
#include "ui/reference/ReferencePanel.h"
#include "ui/widgets/RegionSplitter.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

MainRegions::MainRegions(const std::function<PreviewDisplay *(QWidget *parent)> &previewFactory, QWidget *parent)
    : QWidget(parent)
{
    // No margins or spacing, so the regions and splitters meet edge to edge.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_toolBar = new MainToolBar(this);
    outer->addWidget(m_toolBar);

    auto *middle = new QWidget(this);
    auto *row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_analysisTabs = new QTabWidget(middle);
    m_analysisTabs->setObjectName(QStringLiteral("analysisTabs"));
    m_analysisTabs->setFixedWidth(171);
    // The pages cover the frame's inside, and the style fills that inside at every
    // repaint of the window: without the frame a whole repaint costs a third less.
    m_analysisTabs->setDocumentMode(true);
    m_analysisView = new AnalysisView(m_analysisTabs);
    m_analysisView->setObjectName(QStringLiteral("analysisView"));
    m_analysisTabs->addTab(m_analysisView, Pictures::analysisPicture(Pictures::AnalysisPicture::SelectorsTab),
                           QStringLiteral("Selektoren"));
    // The German caption is only the starting text; the id marks the tab's widget with the text it
    // shows.
    setUiTextId(m_analysisView, UiText::SelectorsTab);
    m_analysisView->setStatus(AnalysisStatus::NotAnalysed, QStringLiteral("Parserinformationen"));

    m_editorPane = new EditorPane(middle);
    m_referencePanel = new ReferencePanel(middle);
    // The splitter resizes the analysis tabs on its left, with the editor beside it; it sits
    // between the two in the row.
    m_analysisSplitter = new RegionSplitter(RegionSplitter::TargetSide::Left, m_analysisTabs, m_editorPane, 5, middle);
    m_analysisSplitter->setObjectName(QStringLiteral("analysisSplitter"));

    row->addWidget(m_analysisTabs);
    row->addWidget(m_analysisSplitter);
    // Stretch 1: the editor takes all the width the fixed-width analysis tabs and the other
    // widgets leave.
    row->addWidget(m_editorPane, 1);
    row->addWidget(m_referencePanel);
    // The middle row takes all the height left over by the tool bar and the preview tabs, which
    // are fixed at 150.
    outer->addWidget(middle, 1);

    m_previewTabs = new QTabWidget(this);
    m_previewTabs->setObjectName(QStringLiteral("previewTabs"));
    m_previewTabs->setFixedHeight(150);
    m_previewTabs->setDocumentMode(true); // as the analysis's tabs
    m_previewTabs->setStyleSheet(QStringLiteral("QTabBar::tab { height: 24px; }"));
    // An empty factory falls back to the browser engine; a caller can pass its own display
    // instead.
    m_previewView = previewFactory ? previewFactory(m_previewTabs) : new WebEnginePreview(m_previewTabs);
    m_previewTabs->addTab(m_previewView, QStringLiteral("Vorschau"));
    setUiTextId(m_previewView, UiText::ViewPreview);
    m_analysisInfoTree = new AnalysisInfoTree(m_previewTabs);
    m_previewTabs->addTab(m_analysisInfoTree, QStringLiteral("Parserinformationen"));

    // This splitter resizes the preview tabs below it against the middle row above it.
    m_previewSplitter = new RegionSplitter(RegionSplitter::TargetSide::Below, m_previewTabs, middle, 4, this);
    m_previewSplitter->setObjectName(QStringLiteral("previewSplitter"));
    // The splitter is added before the preview tabs, so it lies between the middle row and the
    // preview.
    outer->addWidget(m_previewSplitter);
    outer->addWidget(m_previewTabs);

    // A drag of the window's own splitters redraws its surface, which re-shares the
    // reference panel's height.
    connect(m_analysisSplitter, &RegionSplitter::regionResized, m_referencePanel,
            &ReferencePanel::applyPanelHeightRule);
    connect(m_previewSplitter, &RegionSplitter::regionResized, m_referencePanel, &ReferencePanel::applyPanelHeightRule);
}

SheetEditor *MainRegions::editor() const
{
    // The editor itself is held by the pane.
    return m_editorPane->editor();
}

void MainRegions::setVisibility(const PanelVisibility &visibility)
{
    // The widgets are set on every call, even when the value is unchanged, so they always match
    // the last value given.
    m_analysisTabs->setVisible(visibility.analysis);
    m_referencePanel->setVisible(visibility.reference);
    // The splitter goes with the preview, above it.
    if (visibility.preview) {
        m_previewTabs->show();
        m_previewSplitter->show();
    } else {
        m_previewSplitter->hide();
        m_previewTabs->hide();
    }
    // The signal goes out only on a real change. For example, a value read from the settings file
    // that equals the current one updates no ticks.
    if (visibility == m_visibility)
        return;
    m_visibility = visibility;
    emit visibilityChanged(visibility);
}

void MainRegions::windowResized(int windowOuterHeight)
{
    // The window's height rule goes first; then the panel's rule shares the height anew, as a
    // splitter drag does.
    m_referencePanel->applyWindowHeightRule(windowOuterHeight);
    m_referencePanel->applyPanelHeightRule();
}
