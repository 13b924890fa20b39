#include "draw/sdl2_layer.h"

#include <dlfcn.h>

#include <cstring>

Sdl2Layer sdl2;

namespace {

// The layer loads SDL 2 by this soname.
constexpr const char* Sdl2Library = "libSDL2-2.0.so.0";
// The only video driver the direct calls have been tried with.
constexpr const char* X11Driver = "x11";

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

// SDL 2 gives an X11 window its framebuffer through OpenGL unless told not
// to, which costs a software GL stack on most desktops for a picture the game
// draws itself; X11's own shared memory serves. Told so under Wayland, SDL 3
// would open no window at all: it has no framebuffer there but one made so.
// A player's SDL_FRAMEBUFFER_ACCELERATION still wins over the hint.
void keepFramebufferOffOpenGl(void* library) {
    SDL_bool (*setHint)(const char* name, const char* value) = nullptr;
    if (find(library, "SDL_SetHint", setHint)) {
        setHint("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
}

} // namespace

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
    if (found) {
        keepFramebufferOffOpenGl(library);
    }
    dlclose(library);
    if (!found) {
        s = Sdl2Layer{};
    }
    s.onX11 = found;
}
