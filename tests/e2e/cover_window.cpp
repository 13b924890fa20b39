// Puts another window over part of the screen for a while and takes it away,
// as a player's other program would. Without a window manager or backing
// store the X server keeps nothing of what it covered: the window beneath
// must draw it again when told it was exposed.
//
// usage: cover_window X Y WIDTH HEIGHT MILLISECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: cover_window X Y WIDTH HEIGHT MILLISECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cover_window: cannot open the display\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // placed exactly, by nobody else
    attributes.background_pixel = 0xFF00FF;
    Window cover =
        XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[1]), std::atoi(argv[2]),
                      std::atoi(argv[3]), std::atoi(argv[4]), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    long ms = std::atol(argv[5]);
    timespec pause = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
