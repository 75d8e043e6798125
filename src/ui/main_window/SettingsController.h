#pragma once

#include "core/settings/EditorSettings.h"

#include <QObject>

class Dialogs;
class MainRegions;
class QAction;
class QWidget;
class SettingsDialog;
class SheetSession;
class UiTexts;

// The settings in use: read at the window's first show and applied to the editor, its
// colours and the analysis's reading; the settings dialog, made when first opened; the
// analysis's reading as chosen in the View menu, the dialog or the analysis's hint; the
// preview's animations as chosen in its menu.
class SettingsController : public QObject
{
    Q_OBJECT

public:
    // `cssSyntaxAction` is the View menu's entry; the dialog is a child of `window`.
    SettingsController(SheetSession &session, MainRegions &regions, QAction &cssSyntaxAction, Dialogs &dialogs,
                       UiTexts &texts, QWidget &window);

    // Reads the settings file and applies it.
    void applyAtStart();
    SettingsDialog &dialog();

private:
    void apply(const EditorSettings &settings);
    // `keep` writes the choice on its own; the dialog writes its settings itself.
    void chooseCssSyntax(bool on, bool keep);

    SheetSession &m_session;
    MainRegions &m_regions;
    QAction &m_cssSyntaxAction;
    Dialogs &m_dialogs;
    UiTexts &m_texts;
    QWidget &m_window;
    EditorSettings m_inUse;
    SettingsDialog *m_dialog = nullptr;
};
