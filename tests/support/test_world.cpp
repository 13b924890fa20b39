#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/assets.h"
#include "draw/primitives.h"
#include "menu/menu_buttons.h"

void startTestWorld(unsigned seed) {
    static bool started = false;
    if (!started) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        initProcessRecords();
        int code = startUp();
        ASSERT_EQ(code, 0) << "start-up failed; run from the build folder that holds Media";
        started = true;
    }
    std::srand(seed);
}

Rgb8 screenPixel(int x, int y) {
    SDL_LockSurface(screen);
    Uint32 pixel = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
    SDL_UnlockSurface(screen);
    Rgb8 c;
    SDL_GetRGB(pixel, screen->format, &c.r, &c.g, &c.b);
    return c;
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
        menuTable[i].button->slideState = i < 4 ? SlidingIn : Gone;
    }
}
