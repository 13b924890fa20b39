#include "draw/sdl2_layer.h"

#include <dlfcn.h>

#include <cstring>

Sdl2Layer sdl2;

namespace {

// The layer loads SDL 2 by this soname.
constexpr const char* Sdl2Library = "libSDL2-2.0.so.0";
// The only video driver the direct calls have been tried with.
constexpr const char* X11Driver = "x11";
constexpr const char* WaylandDriver = "wayland";
constexpr int HintOverride = 2; // SDL_HINT_OVERRIDE

template <typename Function> bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

bool findAll(Sdl2Layer& s, void* library) {
    const char* (*videoDriver)() = nullptr;
    return find(RTLD_DEFAULT, CompatLayerMark, s.getWindow) &&
           find(library, "SDL_GetCurrentVideoDriver", videoDriver) &&
           find(library, "SDL_GetRenderer", s.getRenderer) &&
           find(library, "SDL_GetRendererInfo", s.getRendererInfo) &&
           find(library, "SDL_RenderSetLogicalSize", s.renderSetLogicalSize) &&
           find(library, "SDL_GetWindowSurface", s.getWindowSurface) &&
           find(library, "SDL_UpdateWindowSurfaceRects", s.updateWindowSurfaceRects) &&
           find(library, "SDL_GetMouseState", s.getMouseState) &&
           find(library, "SDL_WarpMouseInWindow", s.warpMouseInWindow) &&
           find(library, "SDL_GetWindowPosition", s.getWindowPosition) &&
           find(library, "SDL_SetWindowResizable", s.setWindowResizable) &&
           find(library, "SDL_WaitEventTimeout", s.waitEventTimeout) && videoDriver() != nullptr &&
           std::strcmp(videoDriver(), X11Driver) == 0;
}

} // namespace

void letWaylandMakeItsFramebuffer() {
    char driver[32];
    if (SDL_VideoDriverName(driver, sizeof driver) == nullptr ||
        std::strcmp(driver, WaylandDriver) != 0) {
        return;
    }
    void* library = dlopen(Sdl2Library, RTLD_NOLOAD | RTLD_LAZY);
    SDL_bool (*setHint)(const char* name, const char* value, int priority) = nullptr;
    if (library != nullptr && find(library, "SDL_SetHintWithPriority", setHint)) {
        setHint("SDL_FRAMEBUFFER_ACCELERATION", "1", HintOverride); // over the environment's
    }
    if (library != nullptr) {
        dlclose(library);
    }
}

void findSdl2Layer(Sdl2Layer& s) {
    s = Sdl2Layer{};
    // The layer has this library loaded already, or it is not the layer's
    // SDL 2 and nothing here applies. The handle is let go at once: the
    // layer's own keeps the library, and with it the functions found here,
    // until SDL_Quit, after which none of them is called.
    void* library = dlopen(Sdl2Library, RTLD_NOLOAD | RTLD_LAZY);
    if (library == nullptr) {
        return;
    }
    const bool found = findAll(s, library);
    dlclose(library);
    if (!found) {
        s = Sdl2Layer{};
    }
    s.onX11 = found;
}
