#pragma once

#include "ui/preview/PreviewDisplay.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QTimer;
class QStackedLayout;
class QWebEnginePage;
class QWebEngineView;
class PreviewSchemeHandler;

// The preview in a browser engine that runs no script of the page, sends no request
// off the machine, reads only pictures, fonts and style sheets from the sheet's folder
// and never navigates away from the page it was given. Pages of any size are served
// from memory; while one is loading, only the newest page waits for its turn.
// While its window is not the active one the page rests: a picture of it is shown in
// its place and the page is frozen; what came meanwhile is shown when the window is
// active again.
class WebEnginePreview : public PreviewDisplay
{
    Q_OBJECT

public:
    explicit WebEnginePreview(QWidget *parent = nullptr);
    ~WebEnginePreview() override;

    void showPage(const QString &html, const QString &folder) override;
    // While a sheet's page is shown and no other is loading, a sheet in the same folder
    // replaces the style element's text and the samples where they are shown: no new
    // page is loaded, which costs the engine several times more. Where an update costs
    // the engine more than a frame, the first key of a run of typing is shown at once
    // and the rest when typing pauses.
    void showSheet(const PreviewPage::Parts &parts, const QString &folder) override;

    QWebEngineView *view() const { return m_view; }
    // The local files handed to the page.
    QStringList servedFiles() const;
    // The page last given: shown, or on its way.
    QString latestPage() const;

    void setAnimationsPlaying(bool playing) override;
    // The context menu's switch for the animations.
    QAction *playAnimationsAction() const { return m_playAnimations; }
    bool isResting() const { return m_resting; }

protected:
    bool event(QEvent *e) override;

signals:
    void pageShown();

private:
    void loadPage(const QString &html, const QString &folder, bool sheet);
    void sendUpdate();
    void loadLatest();
    void load(const QUrl &url);
    void setResting(bool resting);
    // Freezes the page while it rests and nobody sees it; wakes it otherwise.
    void followVisibility();
    // Pauses the animations running now (while resting, or when switched off), or
    // plays again those it paused.
    void applyAnimations();
    bool animationsPaused() const { return m_resting || !m_animationsPlaying; }

    QWebEngineView *m_view;
    QWebEnginePage *m_page;
    PreviewSchemeHandler *m_handler;
    QString m_folder;
    quint64 m_written = 0; // pages written
    quint64 m_loading = 0; // the page being loaded, 0 when idle
    QUrl m_latestUrl; // the address of the newest page
    bool m_latestIsSheet = false; // the newest page was made by showSheet
    bool m_sheetShown = false; // a sheet's page has loaded and is shown
    bool m_updating = false; // an update of the shown sheet is with the engine
    std::optional<PreviewPage::Parts> m_waitingUpdate; // the newest update, while another is with the engine
    QString m_samplesSent; // the samples of the sheet's page shown or on its way
    // The text of each style element of that page, as views into the sheet sent last.
    QString m_styleSentText;
    QList<QStringView> m_styleSent;
    qint64 m_updateCost = 0; // milliseconds the last update took the engine, until laid out
    QTimer *m_typingPause; // runs from a key after a costly update until typing pauses
    quint64 m_updateGeneration = 0; // counts updates sent; a load makes those in flight stale
    QStackedLayout *m_stack;
    QLabel *m_snapshot;
    QAction *m_playAnimations;
    bool m_animationsPlaying = true;
    bool m_resting = false;
    std::function<void()> m_held; // the newest page or update that came while resting
};
