/*
 * Builds the controllers that work on the one sheet editor and wires them to each other and to the
 * window's regions. Construction order matters. The highlighter attributes exist before the lexer
 * that reads them, and the reference controller exists before completion, which takes it. The
 * grammar is read once, and its names are copied out before it is moved into the property tips.
 * connectCommands runs file commands through the error box. loadReferenceData fills the name lists
 * that the editor and the tips check against. goToError and the analysis view's requests all end
 * in moveCaretTo.
 */
#include "ui/main_window/SheetSession.h"

#include "core/app/Dialogs.h"
#include "core/app/Installation.h"
#include "core/base/Version.h"
#include "core/editor/ValueCheck.h"
#include "core/i18n/UiTexts.h"
#include "core/reference/FontList.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/analysis/AnalysisView.h"
#include "ui/document/DocumentController.h"
#include "ui/document/Printing.h"
#include "ui/editor/EditorPane.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"
#include "ui/editor/highlighter/HighlighterAttributes.h"
#include "ui/editor/search/SearchController.h"
#include "ui/main_window/MainActions.h"
#include "ui/main_window/MainRegions.h"
#include "ui/main_window/MainToolBar.h"
#include "ui/main_window/PreviewPageController.h"
#include "ui/reference/CompletionController.h"
#include "ui/reference/PropertyTips.h"
#include "ui/reference/ReferenceController.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>
#include <QToolButton>

SheetSession::SheetSession(MainRegions &regions, const AppPaths &paths, Dialogs &dialogs, UiTexts &texts,
                           std::function<void(const QString &)> showNote, QObject *parent)
    : QObject(parent), m_paths(paths), m_dialogs(dialogs), m_texts(texts), m_editor(*regions.editor()),
      m_showNote(std::move(showNote))
{
    // infDir is filled in before m_paths reaches the reference controller; loadReferenceData and
    // the settings dialog build file names from it.
    m_paths.infDir = AppPaths::subFolder(m_paths.dataFolder(), QStringLiteral("inf"));
    m_highlighterAttributes = new HighlighterAttributes(true, this);
    m_editor.setLexer(new CssLexer(*m_highlighterAttributes, m_editor.font(), &m_editor));

    m_document = new DocumentController(m_editor, m_dialogs, m_texts, this);
    m_analysis = new AnalysisController(m_editor, *regions.analysisView(), *regions.analysisInfoTree(),
                                        *regions.previewView(), this);
    m_reference = new ReferenceController(*regions.referencePanel(), m_editor, m_dialogs, m_texts, m_paths, this);
    m_completion = new CompletionController(m_editor, *m_reference, this);
    // Read once: the names and descriptors are copied out first, because the grammar is moved into
    // the property tips below and is not used after that.
    PropertyGrammar grammar = PropertyGrammar::read(m_paths.grammarFile());
    m_standardNames = grammar.names();
    m_descriptors = grammar.descriptorNames();
    // The value check is given the file's path, not the grammar read above.
    m_editor.setValueCheck(ValueCheck(m_paths.grammarFile()));
    m_propertyTips = new PropertyTips(m_editor, std::move(grammar), m_texts, this);
    // Held by unique_ptr rather than as a Qt child; the destructor below destroys it.
    m_search = std::make_unique<SearchController>(m_editor, m_dialogs, m_showNote);

    // Slots run in connection order, so the analysis learns a new file name before the preview
    // page controller does.
    connect(m_document, &DocumentController::fileNameChanged, m_analysis, &AnalysisController::setDocumentFileName);
    m_previewPage = new PreviewPageController(*m_analysis, *regions.previewView(), m_dialogs, m_texts,
                                              m_paths.settingsFile(), m_showNote, this);
    connect(m_document, &DocumentController::fileNameChanged, m_previewPage, &PreviewPageController::setSheetFile);
    for (auto report : {&SheetEditor::changed, &SheetEditor::textReplaced})
        connect(&m_editor, report, &m_editor, [this] { m_editor.setFocus(); });
    connect(&m_editor, &SheetEditor::filesDropped, this, &SheetSession::dropFiles);
    connect(m_document, &DocumentController::saveAvailable, regions.toolBar()->saveButton(), &QWidget::setEnabled);
    connect(m_document, &DocumentController::closeAvailable, regions.toolBar()->closeButton(), &QWidget::setEnabled);
    connect(m_document, &DocumentController::undoAvailable, regions.editorPane()->undoButton(), &QWidget::setEnabled);
    connect(m_document, &DocumentController::redoAvailable, regions.editorPane()->redoButton(), &QWidget::setEnabled);

    AnalysisView *structure = regions.analysisView();
    connect(structure, &AnalysisView::errorPlaceActivated, this, &SheetSession::goToError);
    // The analysis turns an occurrence index or a selector into a place; an empty result leaves
    // the caret where it is.
    connect(structure, &AnalysisView::occurrenceRequested, this,
            [this](int occurrence) { moveCaretTo(m_analysis->rulePlace(occurrence)); });
    connect(structure, &AnalysisView::selectorRequested, this,
            [this](const QString &selector) { moveCaretTo(m_analysis->rulePlace(selector)); });
    connect(structure, &AnalysisView::cssSyntaxHintDismissed, m_analysis, &AnalysisController::dismissHint);
    connect(m_analysis, &AnalysisController::cssSyntaxAdvised, structure, &AnalysisView::showCssSyntaxHint);
}

// Defaulted here, where SearchController is a complete type, so that m_search's unique_ptr can
// delete it.
SheetSession::~SheetSession() = default;

void SheetSession::connectCommands(const MainActions &a)
{
    // Commands that read or write files report their failures in the error box.
    const auto reported = [this](QAction *action, auto step) {
        // step is captured by value, because the helper's parameter is gone once connectCommands
        // returns.
        connect(action, &QAction::triggered, this, [this, step] { m_dialogs.reportFailure(step); });
    };
    reported(a.newDocument, [this] { m_document->newDocument(); });
    reported(a.open, [this] { m_document->open(); });
    reported(a.save, [this] { m_document->save(); });
    reported(a.saveAs, [this] { m_document->saveAs(); });
    reported(a.close, [this] { m_document->close(); });
    reported(a.print, [this] { print(); });

    // Undo and redo go through the document, unlike cut, copy and paste, which go straight to the
    // editor.
    connect(a.undo, &QAction::triggered, m_document, &DocumentController::undoFromMenu);
    connect(a.redo, &QAction::triggered, m_document, &DocumentController::redoFromMenu);
    connect(a.cut, &QAction::triggered, &m_editor, &SheetEditor::cut);
    connect(a.copy, &QAction::triggered, &m_editor, &SheetEditor::copy);
    connect(a.paste, &QAction::triggered, &m_editor, &SheetEditor::paste);
    connect(a.deleteSelection, &QAction::triggered, &m_editor, &SheetEditor::removeSelectedText);
    connect(a.selectAll, &QAction::triggered, &m_editor, [this] { m_editor.selectAll(); });
    connect(a.formatSheet, &QAction::triggered, &m_editor, &SheetEditor::formatSheet);
    connect(a.complete, &QAction::triggered, m_completion, &CompletionController::open);
    connect(a.showSyntax, &QAction::triggered, m_propertyTips, &PropertyTips::showAtCaret);
    connect(a.nextMark, &QAction::triggered, this, [this] {
        // selectNextMark returns false when there is no mark to go to; only a status note tells
        // the user.
        if (!m_editor.selectNextMark())
            m_showNote(m_texts.text(UiText::NoMarks));
    });

    connect(a.find, &QAction::triggered, this, [this] { m_search->openSearchDialog(false); });
    connect(a.findNext, &QAction::triggered, this, [this] { m_search->runSearch(false, false); });
    connect(a.findPrevious, &QAction::triggered, this, [this] { m_search->runSearch(false, true); });
    connect(a.replace, &QAction::triggered, this, [this] { m_search->openSearchDialog(true); });
    connect(a.goToError, &QAction::triggered, this, &SheetSession::goToError);
    m_previewPage->connectActions(a.choosePreviewPage, a.showOwnPage, a.recentPreviewPages);
    // Go-to-error is enabled and disabled by the analysis's own signal about its error place.
    connect(m_analysis, &AnalysisController::errorPlaceChanged, a.goToError, &QAction::setEnabled);
}

void SheetSession::loadReferenceData()
{
    // Each step is wrapped on its own, so a failing font list does not keep the element list or
    // the definitions from loading.
    m_dialogs.reportFailureOnce([this] {
        const QStringList families = QFontDatabase::families();
        FontList::write(m_paths.infDir + QStringLiteral("font-family.inf"), families);
        // Every definition offers the fonts at hand, whatever folder its values are in.
        for (const QString &folder : AppPaths::valueFolders().mid(1)) {
            const QString dir = AppPaths::subFolder(m_paths.dataFolder(), folder);
            if (QFileInfo::exists(dir))
                FontList::write(dir + QStringLiteral("font-family.inf"), families);
        }
    });
    m_dialogs.reportFailureOnce([this] { m_reference->reloadElementList(); });
    m_dialogs.reportFailureOnce([this] { m_reference->loadDefinitionList(); });
    // A name is unknown when neither the standards nor any definition knows it.
    m_propertyTips->setMoreNames(m_reference->everyDefinitionsNames());
    // The editor's known names are the standard ones plus every definition's, along with the
    // descriptors per at-rule.
    m_editor.setKnownPropertyNames(m_standardNames + m_reference->everyDefinitionsNames(), m_descriptors);
    m_completion->setDescriptors(m_descriptors);
}

void SheetSession::updateReferenceData()
{
    // Set inside the step. When reportFailure returns false, the early return means this value is
    // never looked at.
    Installation::UpdateOffer offer = Installation::UpdateOffer::Declined;
    if (!m_dialogs.reportFailure(
            [&] { offer = Installation::offerShippedData(m_paths, m_dialogs, buildFileVersion()); }))
        return;
    // Declined matches neither branch, so nothing is shown or reloaded.
    if (offer == Installation::UpdateOffer::NothingToTake) {
        m_dialogs.message(BoxKind::Information, m_texts.text(UiText::ReferenceDataCurrent), Buttons::Ok);
    } else if (offer == Installation::UpdateOffer::Taken) {
        // After new data is taken, the element list, the definitions and the style definition are
        // reloaded in that order, each reported on its own.
        m_dialogs.reportFailure([this] { m_reference->reloadElementList(); });
        m_dialogs.reportFailure([this] { m_reference->loadDefinitionList(); });
        m_dialogs.reportFailure([this] { m_reference->applyStyleDefinition(); });
    }
}

void SheetSession::appendRules(const QStringList &lines)
{
    // An empty list makes no change for the editor to report, so the analysis is run here
    // directly; appendRecordedLines is still called after it.
    if (lines.isEmpty())
        m_analysis->analyseSheet();
    m_editor.appendRecordedLines(lines);
}

void SheetSession::dropFiles(const QStringList &files)
{
    m_dialogs.reportFailure([&] { m_document->dropFiles(files); });
}

void SheetSession::goToError()
{
    moveCaretTo(m_analysis->errorPlace());
}

void SheetSession::moveCaretTo(const std::optional<std::pair<int, int>> &place)
{
    // The analysis has no place to give, so the caret and the focus stay as they are.
    if (!place)
        return;
    // The column counts characters, as --analyse does, not tab stops.
    m_editor.setCursorPosition(place->first, place->second);
    // Scrolls only after the cursor is set, so the line the caret is now on is brought into view.
    m_editor.ensureLineVisible(place->first);
    m_editor.setFocus();
}

void SheetSession::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // If the printer setup is cancelled or fails, nothing is printed.
    if (!m_dialogs.setUpPrinter(printer))
        return;
    // Prints the editor's lines as they are now, headed by the document's shown name.
    printSheet(printer, m_editor.allLines(), m_document->shownName());
}
