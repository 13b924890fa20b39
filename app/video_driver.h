// Whether the video driver SDL picked can show the window to anyone.
#pragma once

// The pure rule behind videoDriverShowsNothing, for tests. `driver` is SDL's
// name of the driver in use; `requested` is SDL_VIDEODRIVER (null when unset).
// True for a driver that draws nowhere a person looks (SDL 2's offscreen and
// dummy, classic SDL's caca and aalib in the terminal) unless `requested`
// names it: SDL falls back to those on its own when there is no display.
bool isUnseenFallbackDriver(const char* driver, const char* requested);

// startUp, right after SDL_Init: true when SDL fell back to a driver that shows
// nothing. A game nobody can see would run until killed and end with 0, so
// start-up fails instead and says why. Headless runs ask for
// dummy through SDL_VIDEODRIVER and are kept.
bool videoDriverShowsNothing();
