#pragma once

#include "core/base/AppPaths.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AnalysisController;
class CompletionController;
class Dialogs;
class DocumentController;
class HighlighterAttributes;
class MainRegions;
struct MainActions;
class PreviewPageController;
class PropertyTips;
class ReferenceController;
class SearchController;
class SheetEditor;
class UiTexts;

// The style sheet at work and everything that follows it: the document (its file and
// state), the analysis with its trees and preview, the reference panel, completion,
// property tips and search, each wired to the editor of `regions`. The window only
// connects its commands to these.
class SheetSession : public QObject
{
    Q_OBJECT

public:
    // `showNote` puts a short note in the status bar.
    SheetSession(MainRegions &regions, const AppPaths &paths, Dialogs &dialogs, UiTexts &texts,
                 std::function<void(const QString &)> showNote, QObject *parent = nullptr);
    ~SheetSession() override;

    const AppPaths &paths() const { return m_paths; }
    SheetEditor &editor() const { return m_editor; }
    DocumentController &document() const { return *m_document; }
    AnalysisController &analysis() const { return *m_analysis; }
    ReferenceController &reference() const { return *m_reference; }
    CompletionController &completion() const { return *m_completion; }
    PropertyTips &propertyTips() const { return *m_propertyTips; }
    SearchController &search() const { return *m_search; }
    PreviewPageController &previewPage() const { return *m_previewPage; }
    HighlighterAttributes &highlighterAttributes() const { return *m_highlighterAttributes; }

    // The commands on the sheet: file, edit and search commands, completion and tips,
    // the error's place.
    void connectCommands(const MainActions &actions);

    // Reads the reference data at start: the font lists written from the fonts at
    // hand, the elements, the style definitions and every property name they know.
    // Each file on its own: a missing one is reported once and the rest still load.
    void loadReferenceData();
    // Hilfe > "Referenzdaten aktualisieren…": the shipped data offered again.
    void updateReferenceData();

    // The selector assistant's rules at the end of the sheet; the editor reports them as
    // a change. Its OK shows the analysis even when it adds nothing.
    void appendRules(const QStringList &lines);
    // Files dropped on the window or the editor: each opened in turn, as Open would.
    void dropFiles(const QStringList &files);
    // Puts the caret where the analysis stopped.
    void goToError();
    // Prints the sheet with its file name as the header.
    void print();

private:
    // Puts the caret at a place of the sheet (line and column from 0) and scrolls to it.
    void moveCaretTo(const std::optional<std::pair<int, int>> &place);

    AppPaths m_paths;
    Dialogs &m_dialogs;
    UiTexts &m_texts;
    SheetEditor &m_editor;
    HighlighterAttributes *m_highlighterAttributes = nullptr; // the one set of highlighter attributes
    DocumentController *m_document = nullptr;
    AnalysisController *m_analysis = nullptr;
    PreviewPageController *m_previewPage = nullptr;
    ReferenceController *m_reference = nullptr;
    CompletionController *m_completion = nullptr;
    PropertyTips *m_propertyTips = nullptr;
    std::unique_ptr<SearchController> m_search;
    std::function<void(const QString &)> m_showNote;
    QStringList m_standardNames; // every property the standards know
    QHash<QString, QStringList> m_descriptors; // the descriptors of @font-face and its kind, by at-rule
};
