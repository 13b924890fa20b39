#include "draw/present.h"

#include <cstdlib>
#include <cstring>

#include "draw/primitives.h"

WindowPresenter presenter;

// The video drivers the direct path has been tried with.
constexpr const char* DirectDrivers[] = {"x11"};
constexpr const char* SoftwareRenderer = "software";

// The screen's pixels mean the same there. That includes the alpha mask: the
// screen's top byte is unused and may hold anything, which a window with an
// alpha channel (a 32-bit visual under a compositor) would take for
// transparency, where SDL_Flip makes every pixel opaque.
static bool matchesScreen(const WindowSurface* s) {
    const SDL_PixelFormat* f = screen->format;
    return s->w == screen->w && s->h == screen->h && s->pixels != nullptr &&
           s->format->BytesPerPixel == f->BytesPerPixel && s->format->Rmask == f->Rmask &&
           s->format->Gmask == f->Gmask && s->format->Bmask == f->Bmask &&
           s->format->Amask == f->Amask && s->pitch >= screen->w * f->BytesPerPixel;
}

static bool forcedToFlip() {
    const char* value = std::getenv(PresentPathVariable);
    return value != nullptr && std::strcmp(value, "flip") == 0;
}

static bool isDirectDriver(const char* driver) {
    for (const char* known : DirectDrivers) {
        if (driver != nullptr && std::strcmp(driver, known) == 0) {
            return true;
        }
    }
    return false;
}

// Everything choosePresentPath checks that needs SDL 2.
static bool canPresentDirectly(WindowPresenter& p, void* sdl2) {
    const char* (*videoDriver)() = nullptr;
    return findFunction(RTLD_DEFAULT, "SDL12COMPAT_GetWindow", p.getWindow) &&
           findFunction(sdl2, "SDL_GetCurrentVideoDriver", videoDriver) &&
           findFunction(sdl2, "SDL_GetRenderer", p.getRenderer) &&
           findFunction(sdl2, "SDL_GetRendererInfo", p.getRendererInfo) &&
           findFunction(sdl2, "SDL_GetWindowSurface", p.getWindowSurface) &&
           findFunction(sdl2, "SDL_UpdateWindowSurface", p.updateWindowSurface) &&
           isDirectDriver(videoDriver());
}

void choosePresentPath(WindowPresenter& p) {
    p = WindowPresenter{};
    p.path = PresentPath::ByFlip;
    if (screen == nullptr || forcedToFlip()) {
        return;
    }
    // The layer has this library loaded already, or it is not the layer's
    // SDL 2 and nothing here applies. The handle is let go at once: the
    // layer's own keeps the library, and with it the functions found here,
    // until SDL_Quit, after which nothing is presented.
    void* sdl2 = dlopen(Sdl2Library, RTLD_NOLOAD | RTLD_LAZY);
    if (sdl2 == nullptr) {
        return;
    }
    bool direct = canPresentDirectly(p, sdl2);
    dlclose(sdl2);
    if (!direct) {
        p = WindowPresenter{};
    }
    p.path = direct ? PresentPath::Direct : PresentPath::ByFlip;
}

// The window's surface, when the one copy into it shows the frame as SDL_Flip
// would; else null. Asks for the surface only once the renderer is known to be
// the software one: on a window that OpenGL draws, that call would make a
// second framebuffer.
static WindowSurface* directTarget(WindowPresenter& p, void*& window) {
    window = p.getWindow();
    if (window == nullptr) {
        return nullptr;
    }
    void* renderer = p.getRenderer(window);
    Sdl2RendererInfo info = {};
    if (renderer == nullptr || p.getRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strcmp(info.name, SoftwareRenderer) != 0) {
        return nullptr;
    }
    WindowSurface* surface = p.getWindowSurface(window);
    return surface != nullptr && matchesScreen(surface) ? surface : nullptr;
}

// One copy of `screen` into the window's surface and an update of the
// window. False, having shown nothing, when that would not show the frame.
static bool presentDirectly(WindowPresenter& p) {
    void* window = nullptr;
    WindowSurface* target = directTarget(p, window);
    if (target == nullptr) {
        return false;
    }
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        return false;
    }
    const Uint8* from = static_cast<const Uint8*>(screen->pixels);
    Uint8* to = static_cast<Uint8*>(target->pixels);
    const size_t rowBytes = static_cast<size_t>(screen->w) * screen->format->BytesPerPixel;
    if (target->pitch == screen->pitch && screen->pitch == static_cast<int>(rowBytes)) {
        std::memcpy(to, from, rowBytes * static_cast<size_t>(screen->h));
    } else {
        for (int y = 0; y < screen->h; y++) {
            std::memcpy(to + y * target->pitch, from + y * screen->pitch, rowBytes);
        }
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
    if (p.updateWindowSurface(window) != 0) {
        p.path = PresentPath::ByFlip;
        return false;
    }
    return true;
}

void presentScreen(WindowPresenter& p) {
    if (p.path == PresentPath::Direct && presentDirectly(p)) {
        return;
    }
    SDL_Flip(screen);
}
