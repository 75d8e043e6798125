#pragma once

#include <QMimeData>
#include <QStringList>
#include <QUrl>

// The files a drag brings: every one of its addresses when all are local files, none
// otherwise (a web address among them makes the drop text for the editor).
inline QStringList droppedFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}
