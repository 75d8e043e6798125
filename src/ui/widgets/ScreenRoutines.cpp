/*
 * Centres a window's outer frame on the window's own screen, or on the primary screen when it has
 * none, and does nothing when there is no screen at all.
 */
#include "ui/widgets/ScreenRoutines.h"

#include "core/base/Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(centredPosition(screen->size(), window.frameGeometry().size()));
}
