// The shapes the window takes besides its own: fullscreen, and a window the
// player maximises or resizes. Both show the 800x600 frame as large as they
// allow, its shape kept, black bars where the shapes differ; the 1.2
// compatibility layer scales it and reads the pointer back in the frame's own
// pixels.
//
// Under X11 the layer's SDL 2 asks the window manager for fullscreen. Without
// one that supports it (no window manager, or an older one) nothing makes the
// window larger, yet SDL 2 takes it for as large as the screen: the frame is
// letterboxed for a screen the window does not cover and the pointer is read
// wrongly. So there the game stays a window and says why, once.
#pragma once

// What the game found at start-up in the libraries SDL loaded.
struct WindowModes {
    // SDL 1.2 is the compatibility layer over an SDL 2 that drives X11
    // windows, and the functions below are there. Elsewhere (Wayland, the
    // dummy driver, classic SDL 1.2) fullscreen is SDL's alone and the window
    // keeps its size.
    bool layerOnX11;
    void* (*getWindow)(); // the layer's SDL12COMPAT_GetWindow
    void (*setWindowResizable)(void* window, int resizable);
    bool refusalSaid; // the line saying fullscreen is not available was written
};

extern WindowModes windowModes;

// What the game writes on standard error, once, when fullscreen is refused.
constexpr const char* FullscreenRefusedLine =
    "quarvel-memory: no fullscreen: no window manager on this X display supports it; the "
    "game stays in its window\n";

// startUp, after SDL_Init and before the video mode.
void findWindowModes(WindowModes& m);

// startUp for the launcher's --fullscreen, and switchFullscreen before going
// fullscreen: true when a fullscreen window would cover the screen (the X
// window manager says it supports fullscreen windows; or there is no X11 to
// ask). Else false, having written FullscreenRefusedLine if it never has.
bool fullscreenAllowed(WindowModes& m);

// startUp after the video mode, and switchFullscreen after each switch: lets
// the player maximise and resize the window (not while it is fullscreen, when
// SDL ignores it). The window manager gives the size back on restoring. Not
// asked for in the video mode: the layer ignores its window scaling (the
// launcher's --scale) for a window opened resizable.
void allowResizing(WindowModes& m);

// handleEvent on F11 or Alt+Enter: fullscreen, where allowed, from a window;
// a window from fullscreen. `screen` stays the same surface either way.
void switchFullscreen(WindowModes& m);
