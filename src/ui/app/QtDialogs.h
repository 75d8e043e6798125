/*
 * Declares the Qt implementation of the Dialogs interface. Each override answers one kind of
 * request from the core code. Four strings are kept in the object between calls.
 */
#pragma once

#include "core/app/Dialogs.h"

class QWidget;

// The real dialogs: message boxes, file dialogs, the desktop and the network state.
class QtDialogs : public Dialogs
{
public:
    Answer message(BoxKind kind, const QString &text, Buttons buttons) override;
    QString openStyleSheetFile() override;
    QString saveStyleSheetFile() override;
    QString openPictureFile() override;
    QString openPageFile() override;
    bool setUpPrinter(QPrinter &printer) override;
    bool editSearch(FindReplace::SearchState &state, bool replace) override;
    FindReplace::ReplaceAnswer confirmReplace(const QString &searchText, const QRect &area, int x, int lineTop,
                                              int lineBottom) override;
    void openWithDesktop(const QUrl &url) override;
    bool isOnline() override;

private:
    // These four strings are members, so they last as long as the QtDialogs object; in
    // Startup::run that object is a local that lives for the whole run.
    QString m_lastOpened;
    QString m_lastSaved;
    QString m_lastPicture;
    QString m_lastPage;
};
