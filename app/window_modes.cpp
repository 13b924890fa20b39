#include "app/window_modes.h"

#include <SDL/SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/sdl2_layer.h"

WindowModes windowModes;

namespace {

// More atoms than any window manager lists in _NET_SUPPORTED.
constexpr long MaxPropertyItems = 4096;

// A window manager that went away leaves its properties on the root window,
// naming a window that no longer exists; asking about that window is an
// error, which Xlib's default handler (and SDL's, which calls it) would end
// the process for.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// A property of 32-bit items (atoms, windows), or none when the window or
// the property is not there.
std::vector<unsigned long> readProperty(Display* display, Window window, const char* name) {
    std::vector<unsigned long> items;
    const Atom property = XInternAtom(display, name, True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, MaxPropertyItems, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        format == 32 && data != nullptr) {
        // Xlib hands 32-bit items out as longs.
        items.assign(reinterpret_cast<unsigned long*>(data),
                     reinterpret_cast<unsigned long*>(data) + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// The window manager's own word, as the desktop standard has it: the root
// window names a window that names itself, so the manager still runs, and the
// root's list of supported hints has the fullscreen state.
bool managerSupportsFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    std::vector<unsigned long> check = readProperty(display, root, "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1 || readProperty(display, check[0], "_NET_SUPPORTING_WM_CHECK") != check) {
        return false;
    }
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    for (unsigned long atom : readProperty(display, root, "_NET_SUPPORTED")) {
        if (fullscreen != None && atom == fullscreen) {
            return true;
        }
    }
    return false;
}

// Asks the X server SDL uses, through a connection of its own: true when the
// window manager supports fullscreen, and true too when there is no server
// to ask (SDL's X11 then goes on as it would).
bool x11FullscreenWorks() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return true;
    }
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    const bool works = managerSupportsFullscreen(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return works;
}

} // namespace

bool fullscreenAllowed(WindowModes& m) {
    if (!sdl2.onX11 || x11FullscreenWorks()) {
        return true;
    }
    if (!m.refusalSaid) {
        std::fputs(FullscreenRefusedLine, stderr);
        m.refusalSaid = true;
    }
    return false;
}

void allowResizing() {
    void* window = sdl2.onX11 ? sdl2.getWindow() : nullptr;
    if (window != nullptr) {
        sdl2.setWindowResizable(window, 1);
    }
}

void switchFullscreen(WindowModes& m) {
    if ((presenter.videoSurface->flags & SDL_FULLSCREEN) == 0 && !fullscreenAllowed(m)) {
        return;
    }
    holdPointerThroughSwitch(presenter);
    SDL_WM_ToggleFullScreen(presenter.videoSurface);
    allowResizing();
    takeOverScaling(presenter);
}
