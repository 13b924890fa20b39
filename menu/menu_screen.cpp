/*
 * Draws a menu frame back to front, moving the background one step first. The buttons are updated
 * before the exit test.
 */
#include "menu/menu_screen.h"

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"
#include "menu/menu_buttons.h"

// One axis of the drift: a step, and a bounce at either limit.
static void stepAxis(int& pos, int& dir, int max) {
    int next = pos + dir;
    // The limit sets the direction outright: 1119 + 1 gives 1120 and direction -1, so the next
    // step gives 1119.
    if (next <= 0) {
        dir = 1;
        next = 0;
    } else if (next >= max) {
        dir = -1;
        next = max;
    }
    pos = next;
}

void scrollMenuBackground(BackgroundScroll& scroll) {
    stepAxis(scroll.x, scroll.dx, ScrollMaxX);
    stepAxis(scroll.y, scroll.dy, ScrollMaxY);
    blitAt(-scroll.x, -scroll.y, assets.backgroundImage);
}

bool menuCoversScreen() {
    // At full drift the picture must still reach the far edges: 800 + 1120 and 600 + 1320, 1920
    // each way.
    return coversArea(assets.backgroundImage, ScreenWidth + ScrollMaxX, ScreenHeight + ScrollMaxY);
}

void drawMenuScreen(BackgroundScroll& scroll, const MouseSample& mouse) {
    scrollMenuBackground(scroll);
    blitAt(LogoLeft, LogoTop, assets.logoImage);
    blitAt(TwoPlayersLeft, TwoPlayersTop, assets.twoPlayersImage);
    updateMenuScreenButtons(mouse.x, mouse.y, mouse.buttons);
    if (appFlags.exitRequested && !isMenuButtonOnScreen(btnPlay)) {
        appFlags.running = false;
    }
}
