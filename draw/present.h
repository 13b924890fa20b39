// Putting the finished frame on the window. SDL_Flip under the 1.2
// compatibility layer converts the whole screen into a texture of another
// pixel format, clears the window's surface, converts the texture back into
// it and only then hands it to the window system. Where the window's own
// surface is in the screen's layout and of its size, one copy into it and an
// update of the window give the same pixels for about a fifth of the CPU
// time. Anywhere else, or when anything looks different from what was
// checked, the frame goes through SDL_Flip as before.
//
// The layer draws its texture on the window only from SDL_SetVideoMode,
// SDL_UpdateRects / SDL_Flip, and (for an update it put off) SDL_PollEvent
// and SDL_Delay; it puts nothing off while the game never calls
// SDL_UpdateRects for part of the screen. So nothing shows its stale texture
// over a frame copied here. What the window loses to another window covering
// it, only presenting again brings back.
#pragma once

#include <SDL/SDL.h>
#include <dlfcn.h>

// The layer's library names the SDL 2 it loads by this soname.
constexpr const char* Sdl2Library = "libSDL2-2.0.so.0";

// Start-up, for the functions the game calls in libraries SDL loaded on its
// own: true when `library` has `name`, which is then in `out`.
template <typename Function> bool findFunction(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

enum class PresentPath : Sint32 {
    ByFlip = 1, // SDL_Flip, the compatibility layer's own way
    Direct = 2, // one copy into the window's SDL 2 surface
};

// The few SDL 2 records read here, declared by hand: SDL 2's headers can't be
// included beside SDL 1.2's (the same names mean other things). SDL 2 keeps
// its ABI stable across the whole 2.x series, and these are public records
// whose leading fields have never changed; only the fields up to the last
// one read are declared, and SDL 2 only ever hands out pointers to them.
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

// What the direct path calls, found in the libraries at start-up.
struct WindowPresenter {
    PresentPath path;     // Direct: the one copy is tried at each present
    void* (*getWindow)(); // the layer's SDL12COMPAT_GetWindow
    void* (*getRenderer)(void* window);
    int (*getRendererInfo)(void* renderer, Sdl2RendererInfo* info);
    WindowSurface* (*getWindowSurface)(void* window);
    int (*updateWindowSurface)(void* window);
};

// The one presenter of the process.
extern WindowPresenter presenter;

// Setting this variable to "flip" keeps every frame on SDL_Flip: a way out
// should the direct path ever show something wrong, and how the tests
// compare the two.
constexpr const char* PresentPathVariable = "QUARVEL_PRESENT";

// startUp, right after the video mode is set. PresentPath::Direct when SDL 1.2
// is the compatibility layer (it exports SDL12COMPAT_GetWindow) over an SDL 2
// library it has loaded, found by its name, and that SDL 2 drives X11 windows
// (no dummy driver, nothing untried); else PresentPath::ByFlip for the whole
// run.
void choosePresentPath(WindowPresenter& p);

// The main loop, once per frame shown, and again whenever the window has
// lost what it showed: puts `screen` on the window. On the direct path the
// window is looked up anew each time, since the layer makes a new one on a new
// video mode, and the one copy is made only while
//   - there is a window, drawn by SDL 2's software renderer (no OpenGL), and
//   - its surface is exactly the size and pixel layout of `screen` (not a
//     scaled or fullscreen window, whose surface the layer remakes);
// otherwise the frame goes through SDL_Flip, which scales and letterboxes it.
// A failed window update keeps SDL_Flip for the rest of the run. `screen` is
// left as it was.
void presentScreen(WindowPresenter& p);
