#pragma once

#include <QPoint>
#include <QSize>

// Top-left corner that centres a window of outer size `window` on `screen`,
// truncating toward zero (a window larger than the screen gets a negative position).
inline QPoint centredPosition(const QSize &screen, const QSize &window)
{
    // C++ integer division truncates toward zero, as required for negative results.
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}
