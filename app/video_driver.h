// Which video driver SDL is asked for, and whether the one it picked can show
// the window to anyone.
#pragma once

// The pure rule behind requestVideoDrivers, for tests; each argument is that
// variable of the environment, null when unset. With both WAYLAND_DISPLAY
// and DISPLAY set, "x11,wayland": SDL 3 would take Wayland, where the game
// cannot put its own frames into the window and SDL smooths and scales them
// at many times the cost; Wayland stays second for a DISPLAY that answers
// nothing. Else null, leaving SDL's own order, as when the player named a
// driver (SDL_VIDEODRIVER, or SDL 3's SDL_VIDEO_DRIVER). Empty counts as
// unset, as SDL reads them.
const char* videoDriversFor(const char* videoDriver, const char* sdl3VideoDriver,
                            const char* waylandDisplay, const char* display);

// startUp, and the launcher's fit-scale so that it measures the screen the
// game opens on, before SDL_Init: sets SDL_VIDEODRIVER to videoDriversFor's
// list, which the 1.2 compatibility layer passes on to SDL 2 and sdl2-compat
// to SDL 3. Classic SDL 1.2, which knows no Wayland and takes one exact name
// only, is left alone. Returns the list asked for, or null.
const char* requestVideoDrivers();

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
