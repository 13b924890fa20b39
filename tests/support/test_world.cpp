#include "support/test_world.h"

#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/mouse_input.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/sdl2_layer.h"
#include "draw/shown_pictures.h"
#include "game/board.h"
#include "menu/menu_buttons.h"

namespace {
bool started = false;
SDL_Surface* startUpLabels[MenuButtonCount]; // the labels start-up rendered
WindowPresenter startUpPresenter;            // the way start-up chose to present
Sdl2Layer startUpSdl2;                       // what start-up found of SDL 2
} // namespace

void startTestWorld(unsigned seed) {
    if (!started) {
        int code = startHeadless();
        ASSERT_EQ(code, 0) << "start-up failed; run from the build folder that holds Media";
        for (int i = 0; i < MenuButtonCount; i++) {
            startUpLabels[i] = menuTable[i].button->labelSurface;
        }
        startUpPresenter = presenter;
        startUpSdl2 = sdl2;
        started = true;
    }
    std::srand(seed);
}

void resetTestWorld() {
    appFlags = AppFlags{};
    AboutState = AboutPhase::Hidden;
    difficulty = Difficulty::Unset;
    for (int i = 0; i < MenuButtonCount; i++) {
        menuTable[i].button->labelSurface = startUpLabels[i];
    }
    resetMenuButtons();
    // A new overlay, as start-up made it: a test may have refilled or faded it.
    freeFaderOverlay(fader);
    fader = ScreenFader{};
    initScreenFader(fader, FadeBlack);
    createFaderOverlay(fader);
    initBoard(board);
    stopDrawingInWindow(presenter); // a test's window drawn straight on
    presenter = startUpPresenter;
    nextShownFrame(); // copies a case made at another size go, as in the game's next frame
    sdl2 = startUpSdl2;
    scriptedMouse = ScriptedMouse{};
    clickQueue = ClickQueue{};
    // An F11 handled by an earlier case leaves the screen fullscreen; the
    // switch back may queue events, drained below.
    if ((screen->flags & SDL_FULLSCREEN) != 0) {
        SDL_WM_ToggleFullScreen(screen);
    }
    SDL_Event discarded;
    while (SDL_PollEvent(&discarded)) {
    }
    std::srand(1);
    SDL_SetClipRect(screen, nullptr);
    clearScreen(0, 0, 0);
    SDL_WM_SetCaption(WindowTitle, nullptr);
}

Rgb8 surfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    // The pitch is in bytes: at 3200 a row, y = 2 starts at word 6400 / 4 = 1600. x and y must lie
    // inside the surface.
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
    // Blanking a button loses its label pointer, so the pointers wait here until initMenuButtons
    // is done.
    SDL_Surface* labels[MenuButtonCount];
    for (int i = 0; i < MenuButtonCount; i++) {
        labels[i] = menuTable[i].button->labelSurface;
        *menuTable[i].button = MenuButton{};
    }
    initMenuButtons();
    for (int i = 0; i < MenuButtonCount; i++) {
        menuTable[i].button->labelSurface = labels[i];
        menuTable[i].button->slideState = firstSlideState(menuTable[i].group);
    }
}
