// Puts another window over part of the screen until its standard input ends,
// then takes it away, as a player's other program would. Without a window
// manager or backing store the X server keeps nothing of what it covered:
// the window beneath must draw it again when told it was exposed. The test
// ends the input once it has seen the cover, however slow the machine.
//
// With `managed`, the window manager takes the window as any program's, at
// the place asked for, and gives it the focus: the game is then a window in
// the background. Its title is "cover_window", for the test to find it.
//
// usage: cover_window X Y WIDTH HEIGHT [managed]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool managed = argc == 6 && std::strcmp(argv[5], "managed") == 0;
    if (argc != 5 && !managed) {
        std::fprintf(stderr, "usage: cover_window X Y WIDTH HEIGHT [managed]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cover_window: cannot open the display\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    // Unmanaged, it is placed exactly, by nobody else.
    attributes.override_redirect = managed ? False : True;
    attributes.background_pixel = 0xFF00FF;
    Window cover =
        XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[1]), std::atoi(argv[2]),
                      std::atoi(argv[3]), std::atoi(argv[4]), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XStoreName(display, cover, "cover_window");
    XSizeHints place{};
    place.flags = USPosition; // a window manager honours a place the user asked for
    XSetWMNormalHints(display, cover, &place);
    XMapRaised(display, cover);
    XSync(display, False);
    while (std::fgetc(stdin) != EOF) {
    }
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
