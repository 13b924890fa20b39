#include "app/window_modes.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/present.h"
#include "draw/primitives.h"

WindowModes windowModes;

namespace {

// SDL 2 loads Xlib by this soname for its X11 driver.
constexpr const char* XlibLibrary = "libX11.so.6";
constexpr const char* X11Driver = "x11";

// The few Xlib calls made here, declared by hand so the game needs neither
// Xlib's headers nor a link to it: Xlib's ABI has not changed in decades.
// Display pointers and error events are only ever passed through.
using XWindow = unsigned long;
using XAtom = unsigned long;
using XErrorHandler = int (*)(void* display, void* error);
constexpr int XSuccess = 0;
constexpr XAtom XAnyPropertyType = 0;
// More atoms than any window manager lists in _NET_SUPPORTED.
constexpr long MaxPropertyItems = 4096;

struct Xlib {
    void* (*openDisplay)(const char* name);
    int (*closeDisplay)(void* display);
    XAtom (*internAtom)(void* display, const char* name, int onlyIfExists);
    XWindow (*defaultRootWindow)(void* display);
    int (*getWindowProperty)(void* display, XWindow window, XAtom property, long offset,
                             long length, int remove, XAtom type, XAtom* actualType,
                             int* actualFormat, unsigned long* items, unsigned long* bytesAfter,
                             unsigned char** data);
    int (*free)(void* data);
    XErrorHandler (*setErrorHandler)(XErrorHandler handler);
    int (*sync)(void* display, int discard);
};

bool findXlib(void* library, Xlib& x) {
    return findFunction(library, "XOpenDisplay", x.openDisplay) &&
           findFunction(library, "XCloseDisplay", x.closeDisplay) &&
           findFunction(library, "XInternAtom", x.internAtom) &&
           findFunction(library, "XDefaultRootWindow", x.defaultRootWindow) &&
           findFunction(library, "XGetWindowProperty", x.getWindowProperty) &&
           findFunction(library, "XFree", x.free) &&
           findFunction(library, "XSetErrorHandler", x.setErrorHandler) &&
           findFunction(library, "XSync", x.sync);
}

// A window manager that went away leaves its properties on the root window,
// naming a window that no longer exists; asking about that window is an
// error, which Xlib's default handler (and SDL's, which calls it) would end
// the process for.
int ignoreXError(void*, void*) {
    return 0;
}

// A property of 32-bit items (atoms, windows), or none when the window or
// the property is not there.
std::vector<unsigned long> readProperty(const Xlib& x, void* display, XWindow window,
                                        const char* name) {
    std::vector<unsigned long> items;
    const XAtom property = x.internAtom(display, name, 1);
    XAtom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (property != 0 &&
        x.getWindowProperty(display, window, property, 0, MaxPropertyItems, 0, XAnyPropertyType,
                            &type, &format, &count, &after, &data) == XSuccess &&
        format == 32 && data != nullptr) {
        // Xlib hands 32-bit items out as longs.
        items.resize(count);
        std::memcpy(items.data(), data, count * sizeof(unsigned long));
    }
    if (data != nullptr) {
        x.free(data);
    }
    return items;
}

// The window manager's own word, as the desktop standard has it: the root
// window names a window that names itself, so the manager still runs, and
// the root's list of supported hints has the fullscreen state.
bool managerSupportsFullscreen(const Xlib& x, void* display) {
    const XWindow root = x.defaultRootWindow(display);
    std::vector<unsigned long> check = readProperty(x, display, root, "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1 ||
        readProperty(x, display, check[0], "_NET_SUPPORTING_WM_CHECK") != check) {
        return false;
    }
    const XAtom fullscreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", 1);
    for (unsigned long atom : readProperty(x, display, root, "_NET_SUPPORTED")) {
        if (fullscreen != 0 && atom == fullscreen) {
            return true;
        }
    }
    return false;
}

// Asks the X server SDL uses, through a connection of its own: true when
// the window manager supports fullscreen, and true too when there is nothing
// to ask (SDL's X11 then goes on as it would).
bool x11FullscreenWorks() {
    void* library = dlopen(XlibLibrary, RTLD_NOLOAD | RTLD_LAZY);
    Xlib x{};
    if (library == nullptr || !findXlib(library, x)) {
        if (library != nullptr) {
            dlclose(library);
        }
        return true;
    }
    bool works = true;
    if (void* display = x.openDisplay(nullptr)) {
        XErrorHandler previous = x.setErrorHandler(ignoreXError);
        works = managerSupportsFullscreen(x, display);
        x.sync(display, 0);
        x.setErrorHandler(previous);
        x.closeDisplay(display);
    }
    dlclose(library);
    return works;
}

} // namespace

void findWindowModes(WindowModes& m) {
    m = WindowModes{};
    void* sdl2 = dlopen(Sdl2Library, RTLD_NOLOAD | RTLD_LAZY);
    if (sdl2 == nullptr) {
        return;
    }
    // As in choosePresentPath: the layer's own handle keeps the library.
    const char* (*videoDriver)() = nullptr;
    m.layerOnX11 = findFunction(RTLD_DEFAULT, "SDL12COMPAT_GetWindow", m.getWindow) &&
                   findFunction(sdl2, "SDL_SetWindowResizable", m.setWindowResizable) &&
                   findFunction(sdl2, "SDL_GetCurrentVideoDriver", videoDriver) &&
                   videoDriver() != nullptr && std::strcmp(videoDriver(), X11Driver) == 0;
    dlclose(sdl2);
    if (!m.layerOnX11) {
        m = WindowModes{};
    }
}

bool fullscreenAllowed(WindowModes& m) {
    if (!m.layerOnX11 || x11FullscreenWorks()) {
        return true;
    }
    if (!m.refusalSaid) {
        std::fputs(FullscreenRefusedLine, stderr);
        m.refusalSaid = true;
    }
    return false;
}

void allowResizing(WindowModes& m) {
    void* window = m.layerOnX11 ? m.getWindow() : nullptr;
    if (window != nullptr) {
        m.setWindowResizable(window, 1);
    }
}

void switchFullscreen(WindowModes& m) {
    if ((screen->flags & SDL_FULLSCREEN) == 0 && !fullscreenAllowed(m)) {
        return;
    }
    SDL_WM_ToggleFullScreen(screen);
    allowResizing(m);
}
