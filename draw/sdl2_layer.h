// What SDL 2 beneath the 1.2 compatibility layer offers the game, found once
// at start-up: presenting, the pointer, waiting and the window modes use it.
//
// SDL 2's headers can't be included beside SDL 1.2's (the same names mean
// other things), so the few records read here are declared by hand. SDL 2
// keeps its ABI stable across the whole 2.x series (sdl2-compat over SDL 3
// keeps it too), and these are public records whose leading fields have
// never changed; only the fields up to the last one read are declared, and
// SDL 2 only ever hands out pointers to them.
#pragma once

#include <SDL/SDL.h>

struct Sdl2PixelFormat { // SDL_PixelFormat
    Uint32 format;
    void* palette;
    Uint8 BitsPerPixel;
    Uint8 BytesPerPixel;
    Uint8 padding[2];
    Uint32 Rmask;
    Uint32 Gmask;
    Uint32 Bmask;
    Uint32 Amask;
};

struct WindowSurface { // SDL_Surface, the one SDL_GetWindowSurface returns
    Uint32 flags;
    Sdl2PixelFormat* format;
    int w, h;
    int pitch;
    void* pixels;
    void* userdata; // the application's: SDL makes each surface with none
};

// Written whole by SDL_GetRendererInfo, so declared whole.
struct Sdl2RendererInfo { // SDL_RendererInfo
    const char* name;
    Uint32 flags;
    Uint32 numTextureFormats;
    Uint32 textureFormats[16];
    int maxTextureWidth;
    int maxTextureHeight;
};

struct Sdl2Rect { // SDL_Rect: ints, not SDL 1.2's 16-bit fields
    int x, y, w, h;
};

// A function only the 1.2 compatibility layer exports: how the game tells it
// from classic SDL 1.2, before SDL_Init too.
constexpr const char* CompatLayerMark = "SDL12COMPAT_GetWindow";

// The window's surface (getWindowSurface) is one SDL's headers say not to
// use on a window the renderer draws: the layer's renderer draws this one.
// It is safe here as the renderer is SDL's software one, which draws
// through that same surface, and it draws only when the game asks it to
// (draw/present.h says when): the game's present and the layer's never run
// at once. A renderer of another kind (OpenGL, whose frames never go through
// the surface: choosePresentPath keeps SDL_Flip there), or a layer that
// renders of its own accord, would break it.
struct Sdl2Layer {
    // SDL 1.2 is the compatibility layer (it exports CompatLayerMark)
    // over an SDL 2 it has loaded, that SDL 2 drives X11 windows, and every
    // function below was found. Elsewhere (Wayland, the dummy driver,
    // classic SDL 1.2) the game keeps to SDL 1.2's own calls.
    bool onX11;
    void* (*getWindow)(); // the layer's window; a new video mode makes a new one
    void* (*getRenderer)(void* window);
    int (*getRendererInfo)(void* renderer, Sdl2RendererInfo* info);
    int (*renderSetLogicalSize)(void* renderer, int w, int h);
    WindowSurface* (*getWindowSurface)(void* window);
    int (*updateWindowSurfaceRects)(void* window, const Sdl2Rect* rects, int count);
    Uint32 (*getMouseState)(int* x, int* y); // in window pixels
    void (*warpMouseInWindow)(void* window, int x, int y);
    void (*getWindowPosition)(void* window, int* x, int* y); // on the screen, as events told
    void (*setWindowResizable)(void* window, int resizable);
    int (*waitEventTimeout)(void* event, int milliseconds);
};

// The one record of the process.
extern Sdl2Layer sdl2;

// startUp, right after SDL_Init.
void findSdl2Layer(Sdl2Layer& s);

// startUp, right after SDL_Init, when it was the game that kept the window's
// framebuffer off OpenGL (SDL_FRAMEBUFFER_ACCELERATION=0, which spares a
// software GL stack): under Wayland SDL 3 has no framebuffer but one made so,
// and would open no window at all. There, where the game does not draw its
// own frames anyway, SDL may use what it has.
void letWaylandMakeItsFramebuffer();
