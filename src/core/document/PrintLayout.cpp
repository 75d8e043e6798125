/*
 * Splits lines into pages and repeats the header at the top of every page.
 */
#include "core/document/PrintLayout.h"

namespace PrintLayout {

Pages layout(const QStringList &lines, const QString &header, int printableHeightMm, int lineHeight)
{
    Pages pages;
    const int height = printableHeightMm * 10;
    int page = 1;
    int y = kMargin;
    for (const QString &text : lines) {
        // A new page starts once y passes the height less both margins. An empty list still counts
        // as one page.
        if (height - 2 * kMargin < y) {
            ++page;
            y = kMargin;
        }
        if (y == kMargin) {
            pages.lines.append({page, kMargin, y, header, true});
            y += lineHeight;
        }
        pages.lines.append({page, kMargin, y, text, false});
        y += lineHeight;
    }
    pages.count = page;
    return pages;
}

} // namespace PrintLayout
