// Helpers for tests that drive whole frames or compare what was drawn.
// Header-only, so the unit test binary needs no further sources.
#pragma once

#include <SDL/SDL.h>

#include <algorithm>
#include <vector>

#include "app/app_flags.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/test_world.h"

// Puts every process-wide record a screen test touches back to how a fresh
// process starts, so a test also passes when the whole binary runs in one
// process. Call after startTestWorld.
inline void resetProcessState() {
    appFlags = AppFlags{};
    AboutState = AboutPhase::Hidden;
    difficulty = Difficulty::Unset;
    resetMenuButtons();
    fader.state = FaderState::Unset;
    fader.duration = 0;
    fader.elapsed = 0;
    board.pauseOpen = false;
    scriptedMouse.active = true;
    scriptedMouse.sample = {0, 0, 0};
    clickQueue = ClickQueue{};
    SDL_Event discarded;
    while (SDL_PollEvent(&discarded)) {
    }
}

inline void setMouse(int x, int y, bool leftDown) {
    scriptedMouse.active = true;
    scriptedMouse.sample = {x, y, static_cast<Uint8>(leftDown ? SDL_BUTTON(1) : 0)};
}

inline void runFrames(MainLoop& loop, int count) {
    for (int i = 0; i < count; i++) {
        runFrame(loop);
    }
}

// A press in one frame and the release in the next, both at (x, y).
inline void clickFrames(MainLoop& loop, int x, int y) {
    setMouse(x, y, true);
    runFrame(loop);
    setMouse(x, y, false);
    runFrame(loop);
}

// The middle of a menu button's home place, where tests click it at rest.
inline int homeX(const MenuButton& b) {
    return b.x + b.w / 2;
}
inline int homeY(const MenuButton& b) {
    return b.y + b.h / 2;
}

// A copy of every word of `screen`, all four bytes of each pixel, to check
// code that copies the frame's memory.
inline std::vector<Uint32> screenWords() {
    std::vector<Uint32> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    SDL_LockSurface(screen);
    for (int y = 0; y < ScreenHeight; y++) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        std::copy(row, row + ScreenWidth, pixels.begin() + static_cast<size_t>(y) * ScreenWidth);
    }
    SDL_UnlockSurface(screen);
    return pixels;
}

// What every pixel of `screen` shows, to compare two drawings exactly.
inline std::vector<Uint32> screenSnapshot() {
    std::vector<Uint32> pixels = screenWords();
    const Uint32 shown = shownBits(screen->format);
    for (Uint32& p : pixels) {
        p &= shown;
    }
    return pixels;
}

// A 32-bit surface in the screen's layout, filled with one colour; blits
// from it copy pixels unchanged.
inline SDL_Surface* solidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}
