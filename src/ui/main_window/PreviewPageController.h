#pragma once

#include "core/settings/PreviewPages.h"

#include <QObject>
#include <QString>

#include <functional>

class AnalysisController;
class Dialogs;
class PreviewDisplay;
class QAction;
class QMenu;
class UiTexts;

// What the preview shows the sheet on: the samples of its rules, or a page of the
// user's own (Ansicht > "Vorschauseite wählen…", "Eigene Seite"), and at which width.
// Each sheet keeps its page, its choice and its width in the settings file; the pages last chosen are offered
// again. An untitled sheet's choice lasts while it is open.
class PreviewPageController : public QObject
{
    Q_OBJECT

public:
    PreviewPageController(AnalysisController &analysis, PreviewDisplay &preview, Dialogs &dialogs, UiTexts &texts,
                          const QString &settingsFile, std::function<void(const QString &)> showNote,
                          QObject *parent = nullptr);

    void connectActions(QAction *choosePage, QAction *ownPage, QMenu *recentPages);
    // Another sheet (or a name for this one): its choice is shown.
    void setSheetFile(const QString &sheet);

    // The page chosen for the sheet, read and shown; false when it cannot be read,
    // which the error box has said.
    bool usePage(const QString &page);
    // The own page or the samples.
    void setOwnPageShown(bool shown);
    const PreviewPages::Choice &choice() const { return m_choice; }

private:
    void show();
    void remember();
    void updateActions();
    void fillRecentPages();

    AnalysisController &m_analysis;
    PreviewDisplay &m_preview;
    Dialogs &m_dialogs;
    UiTexts &m_texts;
    PreviewPages m_pages;
    std::function<void(const QString &)> m_showNote;
    QString m_sheet;
    PreviewPages::Choice m_choice;
    QString m_html; // the chosen page's text, read when it was chosen
    bool m_pageMissingSaid = false; // the status bar says the sheet's page is missing
    QAction *m_ownPage = nullptr;
    QMenu *m_recentPages = nullptr;
};
