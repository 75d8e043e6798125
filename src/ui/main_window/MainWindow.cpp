/*
 * Builds the main window and wires it up in a fixed order: the regions, then the actions and
 * menus, the status bar, the sheet session, the settings controller, and last the connections. The
 * session carries out the commands. This class handles only what belongs to the window itself: the
 * first show, activation, the view and language choices, file drops, and closing. The first show
 * applies the settings. Each activation applies the style definition and reads the panel
 * visibility back from the settings file; the first activation also opens the command-line file.
 * Dialogs are created on first use, as children of the window.
 */
#include "ui/main_window/MainWindow.h"

#include "core/app/Dialogs.h"
#include "core/app/HelpCommands.h"
#include "core/base/AppError.h"
#include "core/base/ProductInfo.h"
#include "core/settings/EditorSettings.h"
#include "core/settings/WindowSettings.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/assistant/SelectorAssistant.h"
#include "ui/document/DocumentController.h"
#include "ui/editor/SheetEditor.h"
#include "ui/help_about/AboutDialog.h"
#include "ui/i18n/Translation.h"
#include "ui/main_window/MainRegions.h"
#include "ui/main_window/MainStatusBar.h"
#include "ui/main_window/MainToolBar.h"
#include "ui/main_window/SettingsController.h"
#include "ui/main_window/SheetSession.h"
#include "ui/pictures/Fonts.h"
#include "ui/pictures/Pictures.h"
#include "ui/reference/ReferenceController.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/widgets/FileDrop.h"
#include "ui/widgets/ScreenRoutines.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QToolButton>

MainWindow::MainWindow(const AppPaths &paths, Dialogs &dialogs, const QString &commandLineFile,
                       PreviewFactory previewFactory, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_commandLineFile(commandLineFile)
{
    installFontSubstitutes();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Stylograf"));
    // The installed icon of the desktop entry; ours where none is installed.
    setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.stylograf.Stylograf"), Pictures::icon(QStringLiteral("assistant"))));
    QFont interfaceFont(QStringLiteral("MS Sans Serif"));
    interfaceFont.setStyleHint(QFont::SansSerif);
    interfaceFont.setPixelSize(11);
    setFont(interfaceFont);
    setMinimumSize(500, 350);
    resize(708, 592);

    // The regions come first, because the session and the settings controller are built on them.
    m_regions = new MainRegions(previewFactory, this);
    setCentralWidget(m_regions);
    // The actions must exist before the settings controller, which is handed the analysis-reading
    // tick.
    m_actions = MainActions::create(this);
    m_actions.buildMenus(menuBar());
    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);
    // The session shows its notes through the status bar, so the bar is made before it.
    m_session = new SheetSession(
        *m_regions, paths, m_dialogs, m_texts, [this](const QString &note) { m_statusBar->showSearchNote(note); },
        this);
    m_settings
        = new SettingsController(*m_session, *m_regions, *m_actions.analyseByCssSyntax, m_dialogs, m_texts, *this);
    // Both connect steps use the session and the regions, so they run after everything has been
    // made.
    connectActions();
    connectSession();

    setAcceptDrops(true);
    centreOnScreen(*this);
    // The reference data is loaded only once all the wiring is in place.
    m_session->loadReferenceData();
}

MainWindow::~MainWindow() = default;

const AppPaths &MainWindow::paths() const
{
    return m_session->paths();
}

SheetEditor *MainWindow::editor() const
{
    return m_regions->editor();
}

DocumentController &MainWindow::document() const
{
    return m_session->document();
}

const AnalysisController &MainWindow::analysis() const
{
    return m_session->analysis();
}

void MainWindow::connectActions()
{
    const MainActions &a = m_actions;
    m_session->connectCommands(a);
    // Closing goes through closeEvent, which asks the document first.
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.settings, &QAction::triggered, this, [this] { settingsDialog().exec(); });
    // All three ticks share one handler, which reads the state of all three.
    for (QAction *toggle : {a.showAnalysis, a.showReference, a.showPreview})
        connect(toggle, &QAction::triggered, this, &MainWindow::chooseVisibility);

    connect(a.german, &QAction::triggered, this, [this] { chooseLanguage(UiTexts::German); });
    connect(a.english, &QAction::triggered, this, [this] { chooseLanguage(UiTexts::English); });

    connect(a.help, &QAction::triggered, this,
            [this] { HelpCommands::showHelp(m_dialogs, m_texts, paths().helpFolder()); });
    connect(a.homePage, &QAction::triggered, this,
            [this] { HelpCommands::openWebLink(m_dialogs, m_texts, QString::fromLatin1(kHomePageAddress)); });
    connect(a.about, &QAction::triggered, this, [this] { aboutBox().exec(); });
    // A portable program's data is its own: there is no shipped copy to take.
    a.updateReferenceData->setEnabled(!paths().dataDir.isEmpty());
    connect(a.updateReferenceData, &QAction::triggered, m_session, &SheetSession::updateReferenceData);
    // i is captured by value; webLinks is in kWebLinks order, so entry i opens kWebLinks[i].
    for (int i = 0; i < a.webLinks.size(); ++i)
        connect(a.webLinks[i], &QAction::triggered, this,
                [this, i] { HelpCommands::openWebLink(m_dialogs, m_texts, QString::fromLatin1(kWebLinks[i])); });

    // The tool bar's buttons run the same commands.
    MainToolBar *bar = m_regions->toolBar();
    bar->runOnClick(a);
    connect(bar->assistantButton(), &QToolButton::clicked, this, [this] { assistantDialog().exec(); });
}

void MainWindow::connectSession()
{
    m_statusBar->follow(m_session->document(), *editor());
    connect(m_regions, &MainRegions::visibilityChanged, this, &MainWindow::showVisibility);
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The frame geometry includes the window frame, so this is the outer height.
    m_regions->windowResized(frameGeometry().height());
}

// ---- first show and activation ----

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The settings are applied only at the first show, not each time the window is shown again.
    if (!m_shown) {
        m_shown = true;
        m_settings->applyAtStart();
        // The first show counts as the first activation, also where the desktop does
        // not activate the window (no window manager, focus-stealing prevention).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The queued call runs after the show event returns; if the desktop has activated
                // the window by then, this does nothing.
                if (!m_activatedOnce)
                    onActivated();
            },
            Qt::QueuedConnection);
    }
}

SettingsDialog &MainWindow::settingsDialog()
{
    return m_settings->dialog();
}

SelectorAssistant &MainWindow::assistantDialog()
{
    // Created on first use. Each rule line it produces is appended through the session, and each
    // error it reports goes to the failure dialog.
    if (!m_assistant)
        m_assistant = new SelectorAssistant(
            paths().infDir + QStringLiteral("selektoren.inf"),
            [this](const QStringList &lines) { m_session->appendRules(lines); },
            [this](const QString &error) { m_dialogs.showFailureOnce(AppError(error)); }, this);
    return *m_assistant;
}

AboutDialog &MainWindow::aboutBox()
{
    if (!m_about)
        m_about = new AboutDialog(m_dialogs, m_texts, this);
    return *m_about;
}

bool MainWindow::event(QEvent *e)
{
    const bool handled = QMainWindow::event(e);
    // The base class handles the event first; activation work follows it.
    if (e->type() == QEvent::WindowActivate)
        onActivated();
    return handled;
}

void MainWindow::onActivated()
{
    // A message box shown from here activates the window again when it closes.
    if (m_inActivation)
        return;
    // The guard is cleared at the end, so only nested calls are skipped.
    m_inActivation = true;
    // The style definition is applied at every activation; a failure is reported rather than
    // thrown.
    m_dialogs.reportFailure([this] { m_session->reference().applyStyleDefinition(); });
    bool restore = true;
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        // If opening the command-line file fails, the visibility is not restored this time; later
        // activations restore it again.
        if (!m_commandLineFile.isEmpty())
            restore = m_dialogs.reportFailure([this] { document().openFromCommandLine(m_commandLineFile); });
    }
    if (restore)
        m_regions->setVisibility(PanelVisibility::read(IniFile(paths().settingsFile())));
    m_inActivation = false;
}

// ---- choices ----

void MainWindow::showVisibility(const PanelVisibility &visibility)
{
    m_actions.showAnalysis->setChecked(visibility.analysis);
    m_actions.showReference->setChecked(visibility.reference);
    m_actions.showPreview->setChecked(visibility.preview);
}

void MainWindow::chooseVisibility()
{
    // The entry has already flipped its tick.
    const PanelVisibility visibility{m_actions.showAnalysis->isChecked(), m_actions.showReference->isChecked(),
                                     m_actions.showPreview->isChecked()};
    m_regions->setVisibility(visibility);
    // The regions have already switched; a failed write is only reported.
    m_dialogs.reportFailure([&] { visibility.write(IniFile(paths().settingsFile())); });
}

void MainWindow::chooseLanguage(int offset)
{
    // The offset is set first, so the windows are translated with the new language.
    m_texts.setOffset(offset);
    translateWindows({this}, offset); // the dialogs are children of the main window
    m_dialogs.reportFailure([&] { EditorSettings::writeLanguage(IniFile(paths().settingsFile()), offset); });
}

// ---- drops and closing ----

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    // The drag is accepted only if it carries files, so other drops are refused.
    if (!droppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QStringList files = droppedFiles(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    m_session->dropFiles(files);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    bool mayClose = false;
    // If closeQuery fails, mayClose stays false and the window stays open.
    m_dialogs.reportFailure([&] { mayClose = document().closeQuery(); });
    e->setAccepted(mayClose);
}
