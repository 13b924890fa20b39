#include "draw/present.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "draw/primitives.h"

WindowPresenter presenter;

namespace {

constexpr const char* SoftwareRenderer = "software";

bool forcedToFlip() {
    const char* value = std::getenv(PresentPathVariable);
    return value != nullptr && std::strcmp(value, "flip") == 0;
}

// The screen's pixels mean the same there. That includes the alpha mask: the
// screen's top byte is unused and may hold anything, which a window with an
// alpha channel (a 32-bit visual under a compositor) would take for
// transparency, where SDL_Flip makes every pixel opaque. SDL 1.2 keeps a
// surface's pitch in 16 bits.
bool matchesScreen(const WindowPresenter& p, const WindowSurface* s) {
    const SDL_PixelFormat* f = p.videoSurface->format;
    return s->pixels != nullptr && s->w > 0 && s->h > 0 &&
           s->format->BytesPerPixel == f->BytesPerPixel && f->BytesPerPixel == 4 &&
           s->format->Rmask == f->Rmask && s->format->Gmask == f->Gmask &&
           s->format->Bmask == f->Bmask && s->format->Amask == f->Amask && s->pitch >= s->w * 4 &&
           s->pitch <= 0xFFFF;
}

void* softwareRenderer(void* window) {
    void* renderer = window != nullptr ? sdl2.getRenderer(window) : nullptr;
    Sdl2RendererInfo info = {};
    if (renderer == nullptr || sdl2.getRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strcmp(info.name, SoftwareRenderer) != 0) {
        return nullptr;
    }
    return renderer;
}

Uint8* pixelAt(const WindowSurface* s, int x, int y) {
    return static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
}

// Frames are drawn on SDL's own screen from now on. The window's surface
// they were drawn on may be gone already (SDL frees it when it makes one of
// a new size), and the frame with it: the next one must be drawn.
void drawOnVideoSurface(WindowPresenter& p) {
    if (p.windowScreen != nullptr) {
        SDL_FreeSurface(p.windowScreen);
        p.windowScreen = nullptr;
        screen = p.videoSurface;
        p.frameLost = true;
    }
}

// A surface the frame has not been put on yet: black all round the
// picture's place, and the frames drawn there from now on, at its size.
// False when no surface over the window's pixels can be made.
bool adoptSurface(WindowPresenter& p, WindowSurface* s) {
    drawOnVideoSurface(p);
    p.surface = s;
    s->userdata = &p;
    p.pixels = s->pixels;
    p.windowW = s->w;
    p.windowH = s->h;
    p.surfaceMayBeNew = false;
    p.picture = pictureInWindow(s->w, s->h);
    for (int y = 0; y < s->h; y++) {
        std::memset(pixelAt(s, 0, y), 0, static_cast<size_t>(s->w) * 4);
    }
    const SDL_PixelFormat* f = p.videoSurface->format;
    const Sdl2Rect& r = p.picture;
    p.windowScreen = SDL_CreateRGBSurfaceFrom(pixelAt(s, r.x, r.y), r.w, r.h, 32, s->pitch,
                                              f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (p.windowScreen == nullptr) {
        return false;
    }
    screen = p.windowScreen;
    p.frameLost = true;
    p.wholeWindow = true;
    const HeldPointer& h = p.held;
    if (h.on) {
        sdl2.warpMouseInWindow(sdl2.getWindow(), r.x + (2 * h.x + 1) * r.w / (2 * ScreenWidth),
                               r.y + (2 * h.y + 1) * r.h / (2 * ScreenHeight));
    }
    return true;
}

// For the rest of the run: SDL_Flip, with the layer scaling and reading the
// pointer again as it would have from the start.
void giveUpDirect(WindowPresenter& p) {
    p.path = PresentPath::ByFlip;
    drawOnVideoSurface(p);
    if (void* renderer = softwareRenderer(sdl2.getWindow())) {
        sdl2.renderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
    }
}

// The window's surface, adopted when it is new (the frame drawn on the old
// one is gone); null, having given up the direct path, when frames can't be
// drawn on it.
WindowSurface* currentSurface(WindowPresenter& p) {
    if (p.path != PresentPath::Direct) {
        return nullptr;
    }
    void* window = sdl2.getWindow();
    WindowSurface* s = window != nullptr ? sdl2.getWindowSurface(window) : nullptr;
    if (s != nullptr && s == p.surface && s->userdata == &p && s->pixels == p.pixels &&
        s->w == p.windowW && s->h == p.windowH && !p.surfaceMayBeNew) {
        return s;
    }
    if (s == nullptr || !matchesScreen(p, s) || !adoptSurface(p, s)) {
        giveUpDirect(p);
        return nullptr;
    }
    return s;
}

} // namespace

void choosePresentPath(WindowPresenter& p) {
    drawOnVideoSurface(p);
    p = WindowPresenter{};
    p.path = PresentPath::Direct;
    p.videoSurface = screen;
    if (screen == nullptr || forcedToFlip() || !sdl2.onX11 ||
        softwareRenderer(sdl2.getWindow()) == nullptr || currentSurface(p) == nullptr) {
        p.path = PresentPath::ByFlip;
        return;
    }
    takeOverScaling(p);
}

void takeOverScaling(WindowPresenter& p) {
    if (p.path != PresentPath::Direct) {
        return;
    }
    void* renderer = softwareRenderer(sdl2.getWindow());
    // No logical size: SDL hands the pointer and clicks on in window pixels.
    if (renderer == nullptr || sdl2.renderSetLogicalSize(renderer, 0, 0) != 0) {
        giveUpDirect(p);
    }
    p.wholeWindow = true;
}

void windowNeedsRedraw(WindowPresenter& p) {
    p.wholeWindow = true;
    p.surfaceMayBeNew = true;
}

void takeWindowSurface(WindowPresenter& p) {
    currentSurface(p);
}

void presentFrame(WindowPresenter& p) {
    if (p.path == PresentPath::ByFlip) {
        SDL_Flip(p.videoSurface);
        p.wholeWindow = false;
        return;
    }
    const SDL_Surface* drawnOn = screen;
    WindowSurface* s = currentSurface(p);
    if (s == nullptr || screen != drawnOn) {
        return; // given up, or a new surface: the next frame is drawn for it
    }
    // The picture's rows, the bars beside it too: the X server copies whole
    // rows of a window at memory speed, and part rows for more than that (on
    // 1920x1080, 1440 of 1920 columns cost it half as much again).
    const Sdl2Rect whole = {0, 0, s->w, s->h}, rows = {0, p.picture.y, s->w, p.picture.h};
    if (sdl2.updateWindowSurfaceRects(sdl2.getWindow(), p.wholeWindow ? &whole : &rows, 1) != 0) {
        giveUpDirect(p);
        return;
    }
    p.wholeWindow = false;
}

void stopDrawingInWindow(WindowPresenter& p) {
    drawOnVideoSurface(p);
    p.frameLost = false;
}

// Where SDL has the pointer on the screen, by the events it has read: its
// place in the window, (x, y), from the window's corner.
static void onScreen(int& x, int& y) {
    int left = 0, top = 0;
    sdl2.getWindowPosition(sdl2.getWindow(), &left, &top);
    x += left;
    y += top;
}

void holdPointerThroughSwitch(WindowPresenter& p) {
    if (p.path != PresentPath::Direct) {
        return;
    }
    int x = 0, y = 0;
    sdl2.getMouseState(&x, &y);
    int atX = x, atY = y;
    onScreen(atX, atY);
    const int inWindowX = x, inWindowY = y;
    windowToFrame(p, x, y);
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) {
        return;
    }
    p.held = {true, x, y, inWindowX, inWindowY, atX, atY};
}

Uint32 framePointer(WindowPresenter& p, int& x, int& y) {
    const Uint32 buttons = sdl2.getMouseState(&x, &y);
    HeldPointer& h = p.held;
    if (h.on) {
        int atX = x, atY = y;
        onScreen(atX, atY);
        h.on = (x == h.inWindowX && y == h.inWindowY) || (atX == h.onScreenX && atY == h.onScreenY);
    }
    clickToFrame(p, x, y);
    return buttons;
}

void clickToFrame(WindowPresenter& p, int& x, int& y) {
    if (p.held.on) {
        x = p.held.x;
        y = p.held.y;
    } else {
        windowToFrame(p, x, y);
    }
}

Sdl2Rect pictureInWindow(int w, int h) {
    Sdl2Rect r;
    if (static_cast<long>(w) * ScreenHeight <= static_cast<long>(h) * ScreenWidth) {
        r.w = w;
        r.h = static_cast<int>(static_cast<long>(w) * ScreenHeight / ScreenWidth);
    } else {
        r.h = h;
        r.w = static_cast<int>(static_cast<long>(h) * ScreenWidth / ScreenHeight);
    }
    r.w = r.w < 1 ? 1 : r.w;
    r.h = r.h < 1 ? 1 : r.h;
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

void windowToFrame(WindowPresenter& p, int& x, int& y) {
    if (currentSurface(p) == nullptr) {
        return;
    }
    // At the pixel's centre, in halves of a window pixel.
    x = static_cast<int>(floorDiv((2L * (x - p.picture.x) + 1) * ScreenWidth, 2L * p.picture.w));
    y = static_cast<int>(floorDiv((2L * (y - p.picture.y) + 1) * ScreenHeight, 2L * p.picture.h));
}
