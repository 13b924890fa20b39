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
// transparency, where SDL_Flip makes every pixel opaque.
bool matchesScreen(const WindowSurface* s) {
    const SDL_PixelFormat* f = screen->format;
    return s->pixels != nullptr && s->w > 0 && s->h > 0 &&
           s->format->BytesPerPixel == f->BytesPerPixel && f->BytesPerPixel == 4 &&
           s->format->Rmask == f->Rmask && s->format->Gmask == f->Gmask &&
           s->format->Bmask == f->Bmask && s->format->Amask == f->Amask && s->pitch >= s->w * 4;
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

// An 800x600 frame's rows, to `to` and the rows `pitch` bytes after it.
void copyFrame(const SDL_Surface* from, Uint8* to, int pitch) {
    for (int y = 0; y < ScreenHeight; y++) {
        std::memcpy(to + y * pitch, static_cast<const Uint8*>(from->pixels) + y * from->pitch,
                    ScreenWidth * 4);
    }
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

// A picture of the frame's own size: frames are drawn straight on the
// window's surface there, which saves copying each one, the last frame
// copied over.
void drawInWindow(WindowPresenter& p, WindowSurface* s) {
    const SDL_PixelFormat* f = p.videoSurface->format;
    Uint8* at = pixelAt(s, p.picture.x, p.picture.y);
    p.windowScreen = SDL_CreateRGBSurfaceFrom(at, ScreenWidth, ScreenHeight, 32, s->pitch, f->Rmask,
                                              f->Gmask, f->Bmask, f->Amask);
    if (p.windowScreen == nullptr || SDL_MUSTLOCK(p.videoSurface)) {
        return;
    }
    copyFrame(p.videoSurface, at, s->pitch);
    screen = p.windowScreen;
}

// A surface the frame has not been put on yet: black all round the
// picture's place, and the frame drawn there from now on, or its scale.
void adoptSurface(WindowPresenter& p, WindowSurface* s) {
    drawOnVideoSurface(p);
    p.surface = s;
    s->userdata = &p;
    p.picture = pictureInWindow(s->w, s->h);
    for (int y = 0; y < s->h; y++) {
        std::memset(pixelAt(s, 0, y), 0, static_cast<size_t>(s->w) * 4);
    }
    if (p.picture.w == ScreenWidth && p.picture.h == ScreenHeight) {
        drawInWindow(p, s);
    } else {
        prepareAreaScale(p.scale, ScreenWidth, ScreenHeight, p.picture.w, p.picture.h);
    }
    p.wholeWindow = true;
    const HeldPointer& h = p.held;
    if (h.on) {
        const Sdl2Rect& r = p.picture;
        sdl2.warpMouseInWindow(sdl2.getWindow(), r.x + (2 * h.x + 1) * r.w / (2 * ScreenWidth),
                               r.y + (2 * h.y + 1) * r.h / (2 * ScreenHeight));
    }
}

// The window's surface, adopted when it is new; null when the frame can't
// be put on it.
WindowSurface* currentSurface(WindowPresenter& p, void* window) {
    WindowSurface* s = window != nullptr ? sdl2.getWindowSurface(window) : nullptr;
    if (s == nullptr || !matchesScreen(s)) {
        return nullptr;
    }
    if (s != p.surface || s->userdata != &p) {
        adoptSurface(p, s);
    }
    return s;
}

// The frame into the picture's rectangle and the window told of it. False,
// having shown nothing, when that would not show the frame.
bool presentDirectly(WindowPresenter& p) {
    void* window = sdl2.getWindow();
    WindowSurface* s = currentSurface(p, window);
    if (s == nullptr || (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)) {
        return false;
    }
    const Sdl2Rect& r = p.picture;
    Uint8* to = pixelAt(s, r.x, r.y);
    if (screen == p.windowScreen) {
        // Drawn there already.
    } else if (r.w == ScreenWidth && r.h == ScreenHeight) { // had no surface over the window
        copyFrame(screen, to, s->pitch);
    } else {
        scaleArea(p.scale, static_cast<const Uint32*>(screen->pixels), screen->pitch,
                  reinterpret_cast<Uint32*>(to), s->pitch);
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
    // The picture's rows, the bars beside it too: the X server copies whole
    // rows of a window at memory speed, and part rows for more than that
    // (on 1920x1080, 1440 of 1920 columns cost it half as much again).
    const Sdl2Rect whole = {0, 0, s->w, s->h}, rows = {0, r.y, s->w, r.h};
    if (sdl2.updateWindowSurfaceRects(window, p.wholeWindow ? &whole : &rows, 1) != 0) {
        return false;
    }
    p.wholeWindow = false;
    return true;
}

// For the rest of the run: SDL_Flip, with the layer scaling and reading the
// pointer again as it would have from the start.
void giveUpDirect(WindowPresenter& p) {
    p.path = PresentPath::ByFlip;
    drawOnVideoSurface(p);
    if (void* renderer = softwareRenderer(sdl2.getWindow())) {
        sdl2.renderSetLogicalSize(renderer, screen->w, screen->h);
    }
}

} // namespace

void choosePresentPath(WindowPresenter& p) {
    drawOnVideoSurface(p);
    p = WindowPresenter{};
    p.path = PresentPath::ByFlip;
    p.videoSurface = screen;
    if (screen != nullptr && !forcedToFlip() && sdl2.onX11 &&
        softwareRenderer(sdl2.getWindow()) != nullptr &&
        currentSurface(p, sdl2.getWindow()) != nullptr) {
        p.path = PresentPath::Direct;
        takeOverScaling(p);
    }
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
}

void presentFrame(WindowPresenter& p) {
    if (p.path == PresentPath::Direct) {
        if (presentDirectly(p)) {
            return;
        }
        giveUpDirect(p);
    }
    SDL_Flip(p.videoSurface);
    p.wholeWindow = false;
}

void stopDrawingInWindow(WindowPresenter& p) {
    drawOnVideoSurface(p);
    p.frameLost = false;
}

void holdPointerThroughSwitch(WindowPresenter& p) {
    if (p.path != PresentPath::Direct) {
        return;
    }
    int x = 0, y = 0;
    sdl2.getMouseState(&x, &y);
    const int fromX = x, fromY = y;
    windowToFrame(p, x, y);
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) {
        return;
    }
    p.held = {true, x, y, fromX, fromY};
}

Uint32 framePointer(WindowPresenter& p, int& x, int& y) {
    // A new surface first: taking it puts a held pointer back.
    currentSurface(p, sdl2.getWindow());
    const Uint32 buttons = sdl2.getMouseState(&x, &y);
    HeldPointer& h = p.held;
    h.on = h.on && x == h.fromX && y == h.fromY;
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

// Rounds down, below 0 too.
static int floorDiv(long a, long b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

void windowToFrame(WindowPresenter& p, int& x, int& y) {
    if (p.path != PresentPath::Direct || currentSurface(p, sdl2.getWindow()) == nullptr) {
        return;
    }
    // At the pixel's centre, in halves of a window pixel.
    x = floorDiv((2L * (x - p.picture.x) + 1) * ScreenWidth, 2L * p.picture.w);
    y = floorDiv((2L * (y - p.picture.y) + 1) * ScreenHeight, 2L * p.picture.h);
}
