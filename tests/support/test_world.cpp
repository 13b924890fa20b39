#include "support/test_world.h"

#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"
#include "game/board.h"
#include "menu/menu_buttons.h"

void startTestWorld(unsigned seed) {
    static bool started = false;
    if (!started) {
        int code = startHeadless();
        ASSERT_EQ(code, 0) << "start-up failed; run from the build folder that holds Media";
        started = true;
    }
    std::srand(seed);
}

Rgb8 surfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    SDL_UnlockSurface(surface);
    Rgb8 c;
    SDL_GetRGB(pixel, surface->format, &c.r, &c.g, &c.b);
    return c;
}

Rgb8 screenPixel(int x, int y) {
    return surfacePixel(screen, x, y);
}

void enterGameScreen() {
    resetMenuButtons();
    appFlags = AppFlags{};
    appFlags.menuActive = false;
    appFlags.pendingMenu = false;
    appFlags.gameActive = true;
    initBoard(board);
}

void clearScreen(Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, r, g, b));
}

void resetMenuButtons() {
    SDL_Surface* labels[MenuButtonCount];
    for (int i = 0; i < MenuButtonCount; i++) {
        labels[i] = menuTable[i].button->labelSurface;
    }
    initMenuButtons();
    for (int i = 0; i < MenuButtonCount; i++) {
        menuTable[i].button->labelSurface = labels[i];
        menuTable[i].button->slideState = firstSlideState(menuTable[i].group);
    }
}
