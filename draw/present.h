// Putting the finished frame on the window, at whatever size the window is.
//
// Under the 1.2 compatibility layer SDL_Flip converts the whole screen into a
// texture, clears the window, stretches the texture into it (smoothing every
// size that is not a whole factor) and converts it back before the window
// system sees it. In an X11 window the game instead draws each frame on the
// window's own surface: `screen` is a surface over the window's pixels where
// the picture is shown, as large as the window allows with its shape kept,
// centred between black bars, and the frame is drawn there at that size
// (draw/primitives.h). Presenting tells the window system about the
// picture's rows only (whole rows: the X server copies them for much less
// than part rows); the bars are filled when the surface is new, and sent
// again when the window lost what it showed. Anywhere else (another video
// driver, a surface of an unexpected layout, a failed update) frames are
// drawn 800x600 and go through SDL_Flip for the rest of the run, as does
// every frame with QUARVEL_PRESENT=flip.
//
// The layer draws its texture on the window only from SDL_SetVideoMode,
// SDL_Flip / SDL_UpdateRects, and (for an update it put off) SDL_PollEvent
// and SDL_Delay; it puts nothing off while the game never calls
// SDL_UpdateRects. So nothing of the layer's shows over a frame put here.
//
// The pointer is read through the same rectangle (windowToFrame): the
// layer's own mapping of window to frame pixels is switched off, as SDL 2
// and SDL 3 read a window pixel at a factor like 1.8 unalike. A window pixel
// reads the frame pixel it shows.
#pragma once

#include <SDL/SDL.h>

#include "draw/sdl2_layer.h"

enum class PresentPath : Sint32 {
    ByFlip = 1, // SDL_Flip, the compatibility layer's own way
    Direct = 2, // into the window's SDL 2 surface, scaled by the game
};

// Across a switch between window and fullscreen, the frame pixel the
// pointer was over: the window grows or shrinks around a pointer that keeps
// its place on the screen, so once the window has its new size the pointer
// is put back over that pixel. Until SDL reads the pointer elsewhere (put
// back, or moved by the player), that pixel is read as the pointer, and
// every click lands on it: SDL reports clicks that came at once after the
// switch in the old window's pixels, or in the new one's before the pointer
// is back. Elsewhere both in the window and on the screen: as the window
// moves and changes size under a pointer that stays put, SDL's reading
// changes in one of the two (its place in the window when the pointer's
// crossing is told first, on the screen when the window's move is).
struct HeldPointer {
    bool on;
    int x, y;                 // the frame pixel
    int inWindowX, inWindowY; // where SDL read the pointer at the switch
    int onScreenX, onScreenY;
};

struct WindowPresenter {
    PresentPath path;
    // The window's surface as taken, its pixels and size. SDL makes new
    // pixels when the window changes size, freeing the old, in a new surface
    // that may well have the old one's address and pixels' address (both
    // reused) and size (resized away and back), and under SDL 3 in the old
    // surface, which keeps what the presenter put in its `userdata`. So a
    // surface is taken anew unless it is the one taken, marked so in its
    // `userdata`, with the same pixels and size, and no event since said the
    // window may have changed (`surfaceMayBeNew`).
    WindowSurface* surface;
    const void* pixels;
    int windowW, windowH;
    bool surfaceMayBeNew;
    Sdl2Rect picture; // where the frame is shown, in window pixels
    bool wholeWindow; // the window lost what it showed: the next present sends it all
    HeldPointer held;
    SDL_Surface* videoSurface; // SDL_SetVideoMode's screen: SDL_Flip and the window modes take it
    SDL_Surface* windowScreen; // `screen` while frames are drawn on the window's surface
    bool frameLost;            // the frame on show is gone with a surface: the next must be drawn
};

// The one presenter of the process.
extern WindowPresenter presenter;

// Setting this variable to "flip" keeps every frame on SDL_Flip: a way out
// should the direct path ever show something wrong, and how the tests
// compare the two.
constexpr const char* PresentPathVariable = "QUARVEL_PRESENT";

// startUp, right after the video mode is set (and findSdl2Layer): Direct when
// SDL 2 drives an X11 window drawn by its software renderer (no OpenGL) and
// the variable does not say flip; else ByFlip for the whole run.
void choosePresentPath(WindowPresenter& p);

// choosePresentPath, and switchFullscreen after each switch: on the direct
// path, switches off the layer's mapping of the pointer to the frame, which
// the layer sets up again with every switch.
void takeOverScaling(WindowPresenter& p);

// handleEvent, whenever the window may have lost what it showed (uncovered,
// restored, resized, switched): the surface is taken anew before the next
// frame, which the next present sends whole.
void windowNeedsRedraw(WindowPresenter& p);

// The main loop, each frame after the events and before the mouse and the
// drawing: takes a new window surface (draw/present.h's `surface`), so the
// frame is drawn on the pixels SDL has now. Taking one puts a held pointer
// back; leaving fullscreen, SDL may make one of the old size first, where
// the pointer goes to a place the shrunk window no longer has, and the hold
// lasts until the one of the window's final size puts it right.
void takeWindowSurface(WindowPresenter& p);

// The main loop, once per frame drawn, and again whenever the window has lost
// what it showed: puts `screen` on the window. `screen` keeps the frame until
// the next one is drawn, so a skipped frame can be presented again.
void presentFrame(WindowPresenter& p);

// shutDown, before SDL_Quit: `screen` is SDL's own again.
void stopDrawingInWindow(WindowPresenter& p);

// Where the frame lies in a window of w x h pixels: as large as fits, its
// shape kept, centred; the width and height are whole pixels, rounded down.
Sdl2Rect pictureInWindow(int w, int h);

// switchFullscreen, just before the switch, on the direct path: when SDL has
// the pointer over the picture, holds it over that frame pixel (HeldPointer).
void holdPointerThroughSwitch(WindowPresenter& p);

// sampleMouse, once a frame on the direct path: SDL 2's buttons, and the
// pointer in frame pixels (windowToFrame), or the held pixel while it is held.
Uint32 framePointer(WindowPresenter& p, int& x, int& y);

// queueButtonEvent, for each click: windowToFrame, or the held pixel while
// the pointer is held.
void clickToFrame(WindowPresenter& p, int& x, int& y);

// The mouse's sample and each click, on the direct path: the place (x, y) in
// window pixels becomes the frame pixel under the window pixel's centre,
// the one drawn there (screenX in draw/primitives.h is its inverse).
// Outside the picture it reads beyond the frame's edges. A new window
// surface is taken in first. Elsewhere SDL has read it in frame pixels
// already: unchanged.
void windowToFrame(WindowPresenter& p, int& x, int& y);
