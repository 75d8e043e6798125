/*
 * Keeps the editor settings in use and routes each change of them. applyAtStart reads the settings
 * file, and apply hands a set to the editor, the highlighter's attributes and the analysis's
 * syntax. The dialog is built on first request, and what it chooses comes back through apply. The
 * CSS syntax choice can come from the View action, the analysis view's hint or apply;
 * chooseCssSyntax keeps the action, m_inUse and an open dialog in step. The preview's animation
 * switch is written straight to the file.
 */
#include "ui/main_window/SettingsController.h"

#include "core/app/Dialogs.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/analysis/AnalysisView.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/HighlighterAttributes.h"
#include "ui/main_window/MainRegions.h"
#include "ui/main_window/SheetSession.h"
#include "ui/preview/PreviewDisplay.h"
#include "ui/reference/ReferenceController.h"
#include "ui/settings/SettingsDialog.h"

#include <QAction>

SettingsController::SettingsController(SheetSession &session, MainRegions &regions, QAction &cssSyntaxAction,
                                       Dialogs &dialogs, UiTexts &texts, QWidget &window)
    : QObject(&window), m_session(session), m_regions(regions), m_cssSyntaxAction(cssSyntaxAction), m_dialogs(dialogs),
      m_texts(texts), m_window(window)
{
    // Nothing else writes a menu toggle, so it is written here with keep set.
    connect(&m_cssSyntaxAction, &QAction::triggered, this, [this](bool on) { chooseCssSyntax(on, true); });
    // The hint can only ask for the CSS syntax, so this always turns it on.
    connect(regions.analysisView(), &AnalysisView::cssSyntaxRequested, this, [this] { chooseCssSyntax(true, true); });
    connect(regions.previewView(), &PreviewDisplay::animationsPlayingChosen, this, [this](bool on) {
        m_dialogs.reportFailure(
            [&] { EditorSettings::writePreviewAnimations(IniFile(m_session.paths().settingsFile()), on); });
    });
}

void SettingsController::applyAtStart()
{
    apply(EditorSettings::read(IniFile(m_session.paths().settingsFile())));
    // apply has just filled m_inUse, so the preview starts with the animation choice read from the
    // file.
    m_regions.previewView()->setAnimationsPlaying(m_inUse.previewAnimations);
    m_session.editor().setFocus();
}

SettingsDialog &SettingsController::dialog()
{
    // Built once and parented to the window. It first shows m_inUse, so a syntax toggled before
    // the dialog existed is already there.
    if (!m_dialog) {
        const AppPaths &paths = m_session.paths();
        m_dialog = new SettingsDialog(
            m_session.editor(), m_session.highlighterAttributes(), m_dialogs, m_texts, paths.settingsFile(),
            paths.infDir + QStringLiteral("selektoren.inf"), [this] { m_session.reference().reloadElementList(); },
            &m_window);
        m_dialog->showSettings(m_inUse);
        connect(m_dialog, &SettingsDialog::settingsChosen, this, &SettingsController::apply);
    }
    return *m_dialog;
}

void SettingsController::apply(const EditorSettings &settings)
{
    m_inUse = settings;
    m_session.editor().apply(settings);
    m_session.highlighterAttributes().apply(settings);
    // keep is false: this set came from the file or from the dialog, which writes it itself, so
    // nothing is written twice.
    chooseCssSyntax(settings.cssSyntax, false);
}

void SettingsController::chooseCssSyntax(bool on, bool keep)
{
    m_session.analysis().setSyntax(on ? AnalysisSyntax::Css : AnalysisSyntax::Classic);
    m_cssSyntaxAction.setChecked(on);
    m_inUse.cssSyntax = on;
    // Before dialog() is first called there is no dialog; its first show then takes the value from
    // m_inUse.
    if (m_dialog)
        m_dialog->showCssSyntax(on);
    if (keep)
        m_dialogs.reportFailure([&] { EditorSettings::writeCssSyntax(IniFile(m_session.paths().settingsFile()), on); });
}
