// The shapes the window takes besides its own: fullscreen, and a window the
// player maximises or resizes. Both show the 800x600 frame as large as they
// allow, its shape kept, black bars where the shapes differ (draw/present.h),
// and read the pointer in the frame's own pixels.
//
// Under X11 the layer's SDL 2 asks the window manager for fullscreen. Without
// one that supports it (no window manager, or an older one) nothing makes the
// window larger, yet SDL 2 takes it for as large as the screen: the frame is
// letterboxed for a screen the window does not cover and the pointer is read
// wrongly. So there the game stays a window and says why, once.
#pragma once

struct WindowModes {
    bool refusalSaid; // the line saying fullscreen is not available was written
};

extern WindowModes windowModes;

// What the game writes on standard error, once, when fullscreen is refused.
constexpr const char* FullscreenRefusedLine =
    "quarvel-memory: no fullscreen: no window manager on this X display supports it; the "
    "game stays in its window\n";

// startUp for the launcher's --fullscreen, and switchFullscreen before going
// fullscreen: true when a fullscreen window would cover the screen (the X
// window manager says it supports fullscreen windows; or there is no X11 to
// ask). Else false, having written FullscreenRefusedLine if it never has.
// Where SDL 2 does not drive X11 windows (draw/sdl2_layer.h), fullscreen is
// SDL's alone and always tried.
bool fullscreenAllowed(WindowModes& m);

// startUp after the video mode, and switchFullscreen after each switch: lets
// the player maximise and resize the window (not while it is fullscreen, when
// SDL ignores it). The window manager gives the size back on restoring. Not
// asked for in the video mode: the layer ignores its window scaling (the
// launcher's --scale) for a window opened resizable. Only where SDL 2 drives
// X11 windows; elsewhere the window keeps its size.
void allowResizing();

// handleEvent on F11 or Alt+Enter: fullscreen, where allowed, from a window;
// a window from fullscreen. SDL's screen stays the same surface either way,
// and a pointer over the picture stays over the same pixel of it.
void switchFullscreen(WindowModes& m);
