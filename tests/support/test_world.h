// A headless game for tests: the process-wide records initialised and start-up
// run against the build's Media folder with SDL's dummy drivers, once per
// process; every case then starts from the records as start-up left them.
#pragma once

#include <SDL/SDL.h>

#include "support/enum_print.h"

// Starts the world on the first call (the unit tests' main makes that call
// before the first case); later calls only seed rand with `seed`, so deals
// are reproducible.
void startTestWorld(unsigned seed = 1);

// The unit tests' main, before every case: every record the game shares
// across the process as a fresh process has it once start-up has run (flags,
// About panel, difficulty, the eleven buttons with the labels start-up
// rendered, fader, board, presenter and what was found of SDL 2, scripted
// mouse), an empty event queue, a window rather than fullscreen,
// rand seeded with 1 and a black screen without a clip rectangle. The assets
// stay loaded.
void resetTestWorld();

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

// Re-initialises the eleven menu buttons as at process start (no state and no
// previous state yet), keeping their rendered labels, and replays
// prepareMenuButtons' slide states.
void resetMenuButtons();
