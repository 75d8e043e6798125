#pragma once

#include "ui/preview/PreviewDisplay.h"

#include <QPointF>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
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
    // The user's page (its file and its text) with `style`, the sheet of `sheetFile`, in
    // place of the page's link to that file, or at the end of its head when it has none.
    // Files are served from the page's folder and those below it. While the same page
    // is shown, a new style replaces the text of the sheet's style elements where they
    // are: the page keeps its place.
    void showOwnPage(const QString &pageFile, const QString &html, const QString &sheetFile,
                     const QString &style) override;

    QWebEngineView *view() const { return m_view; }
    // The local files handed to the page.
    QStringList servedFiles() const;
    // The page last given: shown, or on its way.
    QString latestPage() const;

    void setAnimationsPlaying(bool playing) override;
    void matchClickedElement(const QStringList &selectors, std::function<void(const QStringList &)> matched) override;
    // The widths offered above the page: the display's own, a phone's, a tablet's and a
    // desktop's.
    static constexpr int kPageWidths[] = {0, 375, 768, 1280};
    void setPageWidth(int width) override;
    int pageWidth() const { return m_pageWidth; }
    // The context menu's switch for the animations.
    QAction *playAnimationsAction() const { return m_playAnimations; }
    bool isResting() const { return m_resting; }

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

signals:
    void pageShown();

private:
    enum class Kind { Page, Sheet, OwnPage };
    void loadPage(const QString &html, const QString &folder, Kind kind, const QString &fileName = {});
    void sendUpdate();
    // The own page's sheet in pieces, those that differ from the pieces sent last.
    void sendOwnStyle(const QString &style);
    void loadLatest();
    void load(const QUrl &url);
    void setResting(bool resting);
    // Freezes the page while it rests and nobody sees it; wakes it otherwise.
    void followVisibility();
    // Pauses the animations running now (while resting, or when switched off), or
    // plays again those it paused.
    void applyAnimations();
    bool animationsPaused() const { return m_resting || !m_animationsPlaying; }
    // Lays the page out at the chosen width: narrower than the display at that width,
    // wider scaled down to fit.
    void applyPageWidth();

    QWebEngineView *m_view;
    QWebEnginePage *m_page;
    PreviewSchemeHandler *m_handler;
    QString m_folder;
    quint64 m_written = 0; // pages written
    quint64 m_loading = 0; // the page being loaded, 0 when idle
    QUrl m_latestUrl; // the address of the newest page
    Kind m_latestKind = Kind::Page; // what made the newest page
    QString m_fileName; // the own page's file name in its folder; empty for the others
    QString m_ownSheet; // the address of the sheet the own page links to
    QString m_ownStyle; // the newest style for the own page
    bool m_ownPlaced = false; // the own page's sheet is in it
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
    QWidget *m_frame; // holds the view at the page's width
    QComboBox *m_widths;
    int m_pageWidth = 0;
    QPointF m_pressPoint; // where the left button went down on the page
    QPointF m_clickPoint; // the last click, in the page's pixels
    QLabel *m_snapshot;
    QAction *m_playAnimations;
    bool m_animationsPlaying = true;
    bool m_resting = false;
    std::function<void()> m_held; // the newest page or update that came while resting
};
