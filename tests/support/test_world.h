// A headless game for tests: the process-wide records initialised and start-up
// run against the build's Media folder with SDL's dummy drivers.
#pragma once

#include <SDL/SDL.h>

#include "support/enum_print.h"

// Starts the world once per process (tests run one per process); later calls
// do nothing. Seeds rand with `seed` so deals are reproducible.
void startTestWorld(unsigned seed = 1);

// Reads one pixel of a 32-bit surface, or of `screen`, as (r, g, b).
struct Rgb8 {
    Uint8 r, g, b;
    bool operator==(const Rgb8& o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb8 surfacePixel(SDL_Surface* surface, int x, int y);
Rgb8 screenPixel(int x, int y);

// Fills the whole screen with one colour, to see what a call draws.
void clearScreen(Uint8 r, Uint8 g, Uint8 b);

// Puts the world on the game screen with a fresh, undealt board and the menu
// buttons as at start-up.
void enterGameScreen();

// Re-initialises the eleven menu buttons as at process start, keeping their
// rendered labels, and replays prepareMenuButtons' slide states.
void resetMenuButtons();
