#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's commands, made in one place with their object names, captions,
// UI text ids, shortcuts and pictures. The menu bar is built from them.
struct MainActions
{
    QAction *newDocument, *open, *save, *saveAs, *close, *settings, *print, *exit;
    QAction *undo, *redo, *cut, *copy, *paste, *deleteSelection, *selectAll, *formatSheet, *complete, *showSyntax;
    QAction *showAnalysis, *showReference, *showPreview; // the View menu's ticks
    QAction *analyseByCssSyntax; // a tick too: the analysis's reading
    QAction *choosePreviewPage, *showOwnPage; // the preview's page, and a tick: the own page or the samples
    QMenu *recentPreviewPages; // filled when it opens
    QAction *find, *findNext, *findPrevious, *replace, *goToError, *nextMark;
    QAction *german, *english;
    QAction *help, *homePage, *updateReferenceData, *about;
    QList<QAction *> webLinks; // in the order of kWebLinks

    // The actions belong to `window`, so that their shortcuts work while the menu bar
    // is hidden under a modal dialog too.
    static MainActions create(QWidget *window);
    void buildMenus(QMenuBar *bar) const;
};
