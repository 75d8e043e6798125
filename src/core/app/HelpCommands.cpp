/*
 * Opens the program's help or a web address through the desktop, and tells the user through
 * Dialogs when the help is absent or the computer is offline.
 */
#include "core/app/HelpCommands.h"

#include "core/app/Dialogs.h"
#include "core/i18n/UiTexts.h"

#include <QFileInfo>
#include <QUrl>

namespace HelpCommands {

void showHelp(Dialogs &dialogs, const UiTexts &texts, const QString &appDir)
{
    // The HTML page wins when both files exist.
    for (const char *name : {"Hilfe.html", "Hilfe.chm"}) {
        const QString path = appDir + QLatin1String(name);
        if (QFileInfo::exists(path)) {
            dialogs.openWithDesktop(QUrl::fromLocalFile(path));
            return;
        }
    }
    dialogs.message(BoxKind::Information, texts.text(UiText::HelpMissing), Buttons::Ok);
}

void openWebLink(Dialogs &dialogs, const UiTexts &texts, const QString &address)
{
    // When offline, only a Yes opens the address; No and Cancel both drop it.
    if (dialogs.isOnline()
        || dialogs.message(BoxKind::Error, texts.text(UiText::OfflineQuestion), Buttons::YesNoCancel) == Answer::Yes)
        dialogs.openWithDesktop(QUrl(address));
}

} // namespace HelpCommands
