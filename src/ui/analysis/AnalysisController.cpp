/*
 * Ties the editor, the analysis view, the info tree and the preview together. Each change of the
 * text runs walk(), which reads the sheet with the CSS syntax parser or the classic reading.
 * walk() fills m_analysis, keeps the text and reading in m_last, and hands the flat rules, the
 * repeats and the error place to the view. analyseSheet then brings the grouped tree, the counts
 * and the preview up to date when there is no error. rulePlace and sheetPlace answer from m_last,
 * so they describe the last walk. m_hint moves from NotShown to Shown to Done, once per sheet.
 */
#include "ui/analysis/AnalysisController.h"

#include "core/analysis/RuleExtractor.h"
#include "core/preview/OwnPage.h"
#include "core/preview/PreviewPage.h"
#include "ui/analysis/AnalysisInfoTree.h"
#include "ui/analysis/AnalysisView.h"
#include "ui/editor/SheetEditor.h"
#include "ui/preview/PreviewDisplay.h"

#include <QFileInfo>
#include <QPointer>

AnalysisController::AnalysisController(SheetEditor &editor, AnalysisView &view, AnalysisInfoTree &info,
                                       PreviewDisplay &preview, QObject *parent)
    : QObject(parent), m_editor(editor), m_view(view), m_info(info), m_preview(preview)
{
    // The view asks for this when its grouped or declarations button is clicked; that walk never
    // sorts.
    connect(&m_view, &AnalysisView::parseRequested, this, &AnalysisController::parseSheet);
    connect(&m_editor, &SheetEditor::changed, this, &AnalysisController::analyseSheet);
    // The trees, counts and preview are cleared first, so that an error in the new sheet shows
    // nothing of the old one.
    connect(&m_editor, &SheetEditor::textReplaced, this, [this] {
        startSheet();
        analyseSheet();
    });
    // A click on the preview's page selects the selectors that match its element.
    connect(&m_preview, &PreviewDisplay::elementClicked, this, [this] {
        // These are the selectors of the last analysis. The matching runs in the preview, which
        // answers later through the callback.
        const QStringList selectors = m_analysis.elementSelectors + m_analysis.classSelectors + m_analysis.idSelectors;
        m_preview.matchClickedElement(selectors,
                                      [self = QPointer<AnalysisController>(this)](const QStringList &matched) {
                                          if (self)
                                              self->m_view.selectSelectors(matched);
                                      });
    });
}

void AnalysisController::setDocumentFileName(const QString &fileName)
{
    // An empty name leaves both the folder and the file empty; otherwise both are made absolute.
    m_documentFolder = fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
    m_documentFileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    // A hint shown for the old sheet is withdrawn, and the state starts over so that the new sheet
    // may get it once.
    if (m_hint == Hint::Shown)
        adviseCssSyntax(false);
    m_hint = Hint::NotShown;
}

void AnalysisController::setOwnPage(const QString &file, const QString &html)
{
    // An empty file clears the page, so the refresh that follows shows the samples again.
    m_ownPage = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    m_ownPageHtml = html;
    refreshPreview();
}

void AnalysisController::setSyntax(AnalysisSyntax syntax)
{
    // The same syntax again causes no walk and changes nothing.
    if (syntax == m_syntax)
        return;
    m_syntax = syntax;
    // The at-rule group is shown only when reading by CSS syntax; hiding it empties it.
    m_view.setAtRulesShown(syntax == AnalysisSyntax::Css);
    // Switching to CSS syntax makes the hint pointless: it goes and stays gone for this sheet.
    if (syntax == AnalysisSyntax::Css && m_hint == Hint::Shown) {
        adviseCssSyntax(false);
        m_hint = Hint::Done;
    }
    analyseSheet();
}

void AnalysisController::dismissHint()
{
    if (m_hint == Hint::Shown)
        adviseCssSyntax(false);
    m_hint = Hint::Done;
}

void AnalysisController::adviseCssSyntax(bool advised)
{
    emit cssSyntaxAdvised(advised);
}

void AnalysisController::walk(bool sortRules)
{
    // w.reading stays null after a classic walk; rulePlace and refreshPreview tell the two
    // readings apart by it.
    Walk w;
    std::vector<AnalysisView::FlatNode> rules;
    const bool flat = !m_view.groupedView(); // the flat tree is filled only while the grouped view is off
    if (m_syntax == AnalysisSyntax::Css) {
        w.text = m_editor.wholeText();
        // The parser returns a reading it keeps. w.text is the text that the reading's offsets
        // count into.
        w.reading = &m_cssParser.parseSheet(w.text, m_analysis);
        if (flat) {
            rules.reserve(size_t(w.reading->rules.size()));
            for (const SyntaxRule &rule : w.reading->rules) {
                // Each node's last field is its index in document order, which goToRule later
                // sends back to rulePlace(int).
                rules.push_back({rule.selector, rule.kind, {}, int(rules.size())});
                if (m_view.withDeclarations())
                    rules.back().declarations = syntaxDeclarations(w.text, rule);
            }
        }
    } else {
        m_classic.read(m_editor.wholeText(), m_editor.lineCount() > 0, m_analysis);
        // The classic reading has no at-rules, so a list left from an earlier CSS walk is cleared.
        m_analysis.atRules.clear();
        const QList<Occurrence> &occurrences = m_classic.occurrences();
        if (flat) {
            rules.reserve(size_t(occurrences.size()));
            QStringList firstRules;
            for (const Occurrence &o : occurrences) {
                rules.push_back({o.selector.toString(), o.kind, {}, int(rules.size())});
                // firstRules gets the selector of each occurrence that is not a repeat, in
                // document order.
                if (m_view.withDeclarations() && !o.repeat)
                    firstRules << rules.back().text;
            }
            if (!firstRules.isEmpty()) {
                // extract must return one text for each selector passed, in the same order,
                // because `next` below counts through ruleTexts by that rule.
                const QStringList ruleTexts = RuleExtractor(m_classic.flatText()).extract(firstRules);
                qsizetype next = 0;
                for (size_t i = 0; i < rules.size(); ++i) {
                    if (!occurrences[qsizetype(i)].repeat)
                        rules[i].declarations = declarationsOf(ruleTexts[next++], rules[i].text);
                }
            }
        }
        // A selector that starts with "@" or "}" is an at-rule or a stray brace taken
        // for one: the reading by CSS syntax knows them.
        // Shown once per sheet: it goes when the sheet no longer needs it.
        if (m_hint != Hint::Done) {
            // The advice holds while any occurrence's selector starts with "@" or "}".
            const bool advised = std::any_of(occurrences.cbegin(), occurrences.cend(), [](const Occurrence &o) {
                return o.selector.startsWith(u'@') || o.selector.startsWith(u'}');
            });
            // NotShown with the advice moves to Shown and signals. Shown without the advice goes
            // through dismissHint and becomes Done, so the hint does not come back for this sheet.
            if (advised && m_hint == Hint::NotShown) {
                m_hint = Hint::Shown;
                adviseCssSyntax(true);
            } else if (!advised && m_hint == Hint::Shown) {
                dismissHint();
            }
        }
    }
    m_last = std::move(w); // moving keeps the text's buffer, so the views stay valid

    // errorPlaceChanged fires only when an error appears or goes, not when it moves.
    const bool hadError = m_errorPlace.has_value();
    m_errorPlace.reset();
    if (m_analysis.parseError) {
        if (m_syntax == AnalysisSyntax::Css) {
            // This needs m_last set above, because sheetPlace counts lines in m_last.text.
            m_errorPlace = sheetPlace(m_analysis.errorOffset);
        } else {
            const auto [line, column] = m_classic.errorPosition();
            // The classic reading gives line and column itself.
            m_errorPlace = std::pair(int(line), int(column));
        }
    }
    m_view.setErrorPlace(m_errorPlace);
    if (hadError != m_errorPlace.has_value())
        emit errorPlaceChanged(m_errorPlace.has_value());
    m_view.setRepeated(m_analysis.repeatedSelectors);
    // A sheet with an error is never shown sorted.
    m_view.showRules(std::move(rules), sortRules && !m_analysis.parseError);
}

std::optional<std::pair<int, int>> AnalysisController::sheetPlace(qsizetype offset) const
{
    // The offset counts into the text of the last CSS walk.
    const auto [line, column] = textPosition(m_last.text, offset);
    return std::pair(int(line), int(column));
}

std::optional<std::pair<int, int>> AnalysisController::rulePlace(int occurrence) const
{
    // reading is set only after a CSS walk; it decides which list `occurrence` indexes.
    if (m_last.reading) {
        // An index outside the list gives nothing.
        if (occurrence < 0 || occurrence >= m_last.reading->rules.size())
            return std::nullopt;
        return sheetPlace(m_last.reading->rules[occurrence].start);
    }
    if (occurrence < 0 || occurrence >= m_classic.occurrences().size())
        return std::nullopt;
    const auto [line, column] = m_classic.rulePosition(occurrence);
    return std::pair(int(line), int(column));
}

std::optional<std::pair<int, int>> AnalysisController::rulePlace(const QString &selector) const
{
    if (m_last.reading) {
        for (qsizetype i = 0; i < m_last.reading->rules.size(); ++i) {
            // The first rule whose selector matches, letter case ignored, wins. At-rules are
            // searched only when no rule matched.
            if (m_last.reading->rules[i].selector.compare(selector, Qt::CaseInsensitive) == 0)
                return rulePlace(int(i));
        }
        for (const SyntaxAtRule &atRule : m_last.reading->atRules) {
            if (atRule.text.compare(selector, Qt::CaseInsensitive) == 0)
                return sheetPlace(atRule.start);
        }
        return std::nullopt;
    }
    // The first occurrence of the selector wins, so a later repeat is never returned.
    for (qsizetype i = 0; i < m_classic.occurrences().size(); ++i) {
        if (m_classic.occurrences()[i].selector.compare(selector, Qt::CaseInsensitive) == 0)
            return rulePlace(int(i));
    }
    return std::nullopt;
}

void AnalysisController::parseSheet()
{
    walk(false);
}

void AnalysisController::analyseSheet()
{
    walk(m_view.autoSort());
    // On an error, the grouped tree and the counts keep what the last error-free analysis put
    // there.
    if (m_analysis.parseError) {
        m_analysis.status = AnalysisStatus::Error;
        m_view.setStatus(m_analysis.status, QStringLiteral("Fehler gefunden!"));
        // The own page reads the sheet as a browser does, whatever the analysis found.
        if (!m_ownPage.isEmpty())
            refreshPreview();
        return;
    }
    // This comes before the preview and counts. Like them, it is skipped on an error.
    m_view.syncGroupedTree(m_analysis);
    refreshPreview();
    m_info.fillParserInfo(m_analysis);
    m_analysis.status = AnalysisStatus::NoError;
    m_view.setStatus(m_analysis.status, QStringLiteral("Keine Fehler gefunden!"));
}

void AnalysisController::startSheet()
{
    // A default SheetAnalysis empties the groups and the counts.
    const SheetAnalysis empty;
    m_view.syncGroupedTree(empty);
    m_info.fillParserInfo(empty);
    // With the user's own page, the preview is left for the next analyseSheet to refresh.
    if (m_ownPage.isEmpty())
        m_preview.showSheet(PreviewPage::buildParts(QString()), m_documentFolder);
}

void AnalysisController::refreshPreview()
{
    if (!m_ownPage.isEmpty()) {
        // The page reads the sheet as a browser does, whole, whatever the analysis's reading;
        // its addresses lead to the files beside the sheet.
        const QString sheet = m_last.reading ? m_last.text : m_editor.wholeText();
        const QString pageFolder = QFileInfo(m_ownPage).absolutePath() + QLatin1Char('/');
        m_preview.showOwnPage(
            m_ownPage, m_ownPageHtml, m_documentFileName,
            OwnPage::rebasedSheet(sheet, m_documentFolder.isEmpty() ? QString() : m_documentFolder + QLatin1Char('/'),
                                  pageFolder));
        return;
    }
    if (m_last.reading) {
        m_preview.showSheet(PreviewPage::buildParts(m_last.text, m_last.reading->rules), m_documentFolder);
        return;
    }
    // Most keys change declarations only: the samples stay.
    if (m_samplesGeneration != m_classic.rulesGeneration()) {
        m_samples = PreviewPage::buildSamples(m_classic.occurrences());
        m_samplesGeneration = m_classic.rulesGeneration();
    }
    m_preview.showSheet(PreviewPage::buildParts(m_classic.flatText(), m_samples), m_documentFolder);
}
