#pragma once

#include "core/base/AppPaths.h"
#include "core/i18n/UiTexts.h"
#include "ui/main_window/MainActions.h"

#include <QMainWindow>

#include <functional>

class AboutDialog;
class AnalysisController;
class Dialogs;
class DocumentController;
class MainRegions;
class MainStatusBar;
class PreviewDisplay;
class SelectorAssistant;
class SettingsController;
class SettingsDialog;
class SheetEditor;
class SheetSession;
struct PanelVisibility;

// The main window: its menus and status bar around the regions, its commands handed
// to the sheet's session, and what only a window knows of: activation, drops, closing.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Makes the control that shows the preview page.
    using PreviewFactory = std::function<PreviewDisplay *(QWidget *parent)>;

    // `commandLineFile` is opened at the first activation; empty for none. Without a
    // factory the preview is a browser engine.
    MainWindow(const AppPaths &paths, Dialogs &dialogs, const QString &commandLineFile,
               PreviewFactory previewFactory = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    const AppPaths &paths() const;
    SheetEditor *editor() const;
    DocumentController &document() const;
    UiTexts &texts() { return m_texts; }
    const AnalysisController &analysis() const;
    // The settings dialog, created once and kept for the life of the window.
    SettingsDialog &settingsDialog();
    // The selector assistant, created once and kept.
    SelectorAssistant &assistantDialog();
    AboutDialog &aboutBox();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void connectActions();
    void connectSession();

    void onActivated();
    // The ticks of the view menu follow the regions; a choice is kept in the settings file.
    void showVisibility(const PanelVisibility &visibility);
    void chooseVisibility();
    void chooseLanguage(int offset);

    Dialogs &m_dialogs;
    UiTexts m_texts;
    QString m_commandLineFile;
    bool m_shown = false;
    bool m_activatedOnce = false;
    bool m_inActivation = false;

    MainActions m_actions;
    MainRegions *m_regions = nullptr;
    MainStatusBar *m_statusBar = nullptr;
    SheetSession *m_session = nullptr;
    SettingsController *m_settings = nullptr;
    SelectorAssistant *m_assistant = nullptr;
    AboutDialog *m_about = nullptr;
};
