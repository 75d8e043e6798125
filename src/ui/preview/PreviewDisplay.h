#pragma once

#include "core/preview/PreviewPage.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// The control that shows the preview page. `folder` is the style sheet's folder,
// against which the page's relative addresses resolve; empty for an untitled sheet.
class PreviewDisplay : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Replaces the page shown; the previous one is gone.
    virtual void showPage(const QString &html, const QString &folder) = 0;
    // The same for a sheet's page, which a display may update where it is shown.
    virtual void showSheet(const PreviewPage::Parts &parts, const QString &folder)
    {
        showPage(PreviewPage::pageOf(parts), folder);
    }
    // The user's page with the sheet of `sheetFile` in it, where the display can show one.
    virtual void showOwnPage(const QString &pageFile, const QString &html, const QString &sheetFile,
                             const QString &style)
    {
        Q_UNUSED(pageFile)
        Q_UNUSED(html)
        Q_UNUSED(sheetFile)
        Q_UNUSED(style)
    }
    // The width the page is laid out at, in CSS pixels; 0 for the display's own. A page
    // wider than the display is scaled to fit.
    virtual void setPageWidth(int width) { Q_UNUSED(width) }
    // Which of `selectors` the element last clicked matches, told to `matched` (perhaps
    // later); none where the display has no such element.
    virtual void matchClickedElement(const QStringList &selectors, std::function<void(const QStringList &)> matched)
    {
        Q_UNUSED(selectors)
        matched({});
    }
    // Whether the page's CSS animations and transitions run; they run by default.
    virtual void setAnimationsPlaying(bool) { }

signals:
    // The user switched the animations on or off.
    void animationsPlayingChosen(bool playing);
    // An element of the page was clicked.
    void elementClicked();
    // The user chose the width the page is laid out at (0: the display's own).
    void pageWidthChosen(int width);
    // The page asked to go to `url` (a link's click, say), which the preview refused.
    void navigationRefused(const QUrl &url);
};
