#pragma once

#include <QString>
#include <QStringView>

// The user's own HTML page as the preview's second mode shows it: the page as written,
// with the preview's security policy put first in its head, and the sheet under edit
// in place of the page's link to it. The link is replaced in the browser engine, which
// reads the page's markup as any browser does; here the page and the sheet are made
// ready for it.
namespace OwnPage {

// The page's text with the preview's security policy as the first element of its head:
// after a byte order mark, blanks, comments and the document type, so that the page
// keeps its mode. A policy of the page's own can only narrow it further.
QString withPolicy(QStringView html);

// The address of a local file under the preview's scheme, as the engine is given it:
// the path's bytes, percent-encoded.
QString schemeAddress(const QString &path);

// The sheet with its relative addresses (url(…), @import and image-set() strings)
// made absolute under the preview's scheme from the sheet's folder, so that in the
// page's style element they name the files they name beside the sheet. Addresses
// with a scheme, a host or only a fragment are left as they are; nothing changes
// when the two folders are the same. Folders end with "/".
QString rebasedSheet(QStringView sheet, const QString &sheetFolder, const QString &pageFolder);

} // namespace OwnPage
