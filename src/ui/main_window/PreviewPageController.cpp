/*
 * Keeps the preview's own page for each sheet file: which page it is, whether it is shown, and the
 * page width. These choices are stored in PreviewPages, which is backed by the settings file.
 * setSheetFile switches to the choice stored for a sheet; usePage comes from the file dialog or
 * the recent menu; setOwnPageShown comes from the tick. Each path ends in show(), which hands the
 * width to the preview and the page path and HTML to the analysis. connectActions must run before
 * the tick can follow the choice; until then updateActions does nothing.
 */
#include "ui/main_window/PreviewPageController.h"

#include "core/app/Dialogs.h"
#include "core/base/AppError.h"
#include "core/document/DocumentFile.h"
#include "core/i18n/UiTexts.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/preview/PreviewDisplay.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

PreviewPageController::PreviewPageController(AnalysisController &analysis, PreviewDisplay &preview, Dialogs &dialogs,
                                             UiTexts &texts, const QString &settingsFile,
                                             std::function<void(const QString &)> showNote, QObject *parent)
    : QObject(parent), m_analysis(analysis), m_preview(preview), m_dialogs(dialogs), m_texts(texts),
      m_pages(IniFile(settingsFile)), m_showNote(std::move(showNote))
{
    // Where a link on the page would have gone, since the preview stays on the page.
    connect(&preview, &PreviewDisplay::navigationRefused, this, [this](const QUrl &url) {
        m_showNote(m_texts.text(UiText::LinkNotFollowed).arg(url.toDisplayString(QUrl::PreferLocalFile)));
    });
    connect(&preview, &PreviewDisplay::pageWidthChosen, this, [this](int width) {
        // A width chosen in the preview is stored at once.
        m_choice.width = width;
        remember();
    });
}

void PreviewPageController::connectActions(QAction *choosePage, QAction *ownPage, QMenu *recentPages)
{
    m_ownPage = ownPage;
    m_recentPages = recentPages;
    connect(choosePage, &QAction::triggered, this, [this] {
        const QString page = m_dialogs.openPageFile();
        // An empty path means the dialog was cancelled.
        if (!page.isEmpty())
            usePage(page);
    });
    connect(ownPage, &QAction::triggered, this, &PreviewPageController::setOwnPageShown);
    connect(recentPages, &QMenu::aboutToShow, this, &PreviewPageController::fillRecentPages);
    updateActions();
}

void PreviewPageController::setSheetFile(const QString &sheet)
{
    // Absolute paths, so different spellings of one file match the stored key; an empty path means
    // an untitled sheet.
    const QString file = sheet.isEmpty() ? QString() : QFileInfo(sheet).absoluteFilePath();
    if (file == m_sheet)
        return;
    const bool wasUntitled = m_sheet.isEmpty();
    m_sheet = file;
    const PreviewPages::Choice kept = file.isEmpty() ? PreviewPages::Choice() : m_pages.choiceFor(file);
    // An untitled sheet saved (or left for a file without a page of its own) keeps
    // the page it was shown on.
    if (wasUntitled && kept.page.isEmpty() && !m_choice.page.isEmpty()) {
        remember();
        return;
    }
    m_choice = kept;
    // The HTML is read here only when the page is shown; otherwise setOwnPageShown reads it when
    // needed.
    m_html.clear();
    if (m_choice.shown) {
        // A page that is gone shows the samples, and says so; the choice stays for
        // when it is back.
        try {
            m_html = DocumentFile::readText(m_choice.page).text;
        } catch (const AppError &) {
            m_choice.shown = false;
            m_showNote(m_texts.text(UiText::OwnPageMissing).arg(QDir::toNativeSeparators(m_choice.page)));
            m_pageMissingSaid = true;
        }
    }
    updateActions();
    show();
}

bool PreviewPageController::usePage(const QString &page)
{
    QString html;
    // A failed read is reported, and the current choice and HTML stay unchanged.
    if (!m_dialogs.reportFailure([&] { html = DocumentFile::readText(page).text; }))
        return false;
    m_html = html;
    // The page width carries over from the current choice.
    m_choice = {QFileInfo(page).absoluteFilePath(), true, m_choice.width};
    remember();
    updateActions();
    show();
    return true;
}

void PreviewPageController::setOwnPageShown(bool shown)
{
    // The tick has already flipped, so this resets it to match the choice when nothing changes.
    if (m_choice.page.isEmpty() || shown == m_choice.shown)
        return updateActions();
    // The HTML is read here when the page was not shown as the sheet was opened.
    if (shown && m_html.isEmpty()) {
        if (!m_dialogs.reportFailure([&] { m_html = DocumentFile::readText(m_choice.page).text; }))
            return updateActions();
    }
    m_choice.shown = shown;
    remember();
    updateActions();
    show();
}

void PreviewPageController::show()
{
    // The note of a missing page goes once a page shows again.
    if (m_pageMissingSaid && m_choice.shown) {
        m_pageMissingSaid = false;
        m_showNote({});
    }
    // The width is applied on every show, including when the samples are shown.
    m_preview.setPageWidth(m_choice.width);
    if (m_choice.shown && !m_choice.page.isEmpty())
        m_analysis.setOwnPage(m_choice.page, m_html);
    else
        m_analysis.setOwnPage({}, {});
}

void PreviewPageController::remember()
{
    // An untitled sheet's choice lives only in memory until setSheetFile gives it a file.
    if (!m_sheet.isEmpty())
        m_dialogs.reportFailure([this] { m_pages.remember(m_sheet, m_choice); });
}

void PreviewPageController::updateActions()
{
    if (!m_ownPage)
        return;
    m_ownPage->setEnabled(!m_choice.page.isEmpty());
    m_ownPage->setChecked(m_choice.shown && !m_choice.page.isEmpty());
    m_ownPage->setToolTip(m_choice.page);
}

void PreviewPageController::fillRecentPages()
{
    // The menu is rebuilt each time it opens, so it lists the latest pages stored.
    m_recentPages->clear();
    const QStringList pages = m_pages.recentPages();
    for (const QString &page : pages) {
        QAction *action = m_recentPages->addAction(QFileInfo(page).fileName());
        action->setToolTip(page);
        action->setData(page);
        // The page is captured by value, so each entry keeps its own path.
        connect(action, &QAction::triggered, this, [this, page] { usePage(page); });
    }
    if (pages.isEmpty())
        m_recentPages->addAction(m_texts.text(UiText::NoRecentPages))->setEnabled(false);
}
