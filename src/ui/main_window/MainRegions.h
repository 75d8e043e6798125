#pragma once

#include "core/settings/WindowSettings.h"

#include <QWidget>

#include <functional>

class EditorPane;
class MainToolBar;
class AnalysisInfoTree;
class PreviewDisplay;
class QTabWidget;
class ReferencePanel;
class RegionSplitter;
class SheetEditor;
class AnalysisView;

// The main window's surface: the tool bar over the analysis on the left, the editor,
// the reference panel on the right, and the preview below them, with the splitters
// between. Which side regions show is a value the window sets and keeps.
class MainRegions : public QWidget
{
    Q_OBJECT

public:
    // Makes the preview's control inside its tab; the browser engine when null.
    explicit MainRegions(const std::function<PreviewDisplay *(QWidget *parent)> &previewFactory,
                         QWidget *parent = nullptr);

    MainToolBar *toolBar() const { return m_toolBar; }
    AnalysisView *analysisView() const { return m_analysisView; }
    EditorPane *editorPane() const { return m_editorPane; }
    SheetEditor *editor() const;
    ReferencePanel *referencePanel() const { return m_referencePanel; }
    PreviewDisplay *previewView() const { return m_previewView; }
    AnalysisInfoTree *analysisInfoTree() const { return m_analysisInfoTree; }

    PanelVisibility visibility() const { return m_visibility; }
    void setVisibility(const PanelVisibility &visibility);

    // The window's outer height changed: the reference panel shares its height anew.
    void windowResized(int windowOuterHeight);

signals:
    void visibilityChanged(const PanelVisibility &visibility);

private:
    PanelVisibility m_visibility;
    MainToolBar *m_toolBar = nullptr;
    QTabWidget *m_analysisTabs = nullptr;
    AnalysisView *m_analysisView = nullptr;
    RegionSplitter *m_analysisSplitter = nullptr;
    EditorPane *m_editorPane = nullptr;
    ReferencePanel *m_referencePanel = nullptr;
    QTabWidget *m_previewTabs = nullptr;
    PreviewDisplay *m_previewView = nullptr;
    AnalysisInfoTree *m_analysisInfoTree = nullptr;
    RegionSplitter *m_previewSplitter = nullptr;
};
