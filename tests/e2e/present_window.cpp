// Presenting in a real window, both ways, read back from the X server. Run by
// present.sh on an X server of its own, from the build folder with Media:
//
//   1  start-up picks the direct path in a plain X11 window;
//   2  what the window shows after each present is exactly `screen`, whether
//      the frame went the direct way or through SDL_Flip, in either order;
//   3  after a direct present, nothing the game calls between frames (events,
//      caption, delay) puts the layer's older texture back on the window;
//   4  a window laid over the game's and taken away again brings an expose
//      event, and presenting again shows the frame whole;
//   5  QUARVEL_PRESENT=flip keeps SDL_Flip.
//
// Prints what it checks; exits 1 at the first failure.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/assets.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "tests/support/colour_ramp.h"

static Display* xDisplay = nullptr;
static Window gameWindow = 0;

[[noreturn]] static void fail(const char* what) {
    std::printf("FAIL: %s\n", what);
    std::exit(1);
}

static void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
    std::printf("ok: %s\n", what);
}

// 0xRRGGBB per pixel, row by row.
using Picture = std::vector<Uint32>;

static Picture screenPicture() {
    Picture out;
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], screen->format, &r, &g, &b);
            out.push_back(Uint32(r) << 16 | Uint32(g) << 8 | b);
        }
    }
    SDL_UnlockSurface(screen);
    return out;
}

static int maskShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

// What the X server holds for the game's window now.
static Picture windowPicture() {
    XSync(xDisplay, False);
    XImage* image =
        XGetImage(xDisplay, gameWindow, 0, 0, ScreenWidth, ScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        fail("XGetImage of the game's window");
    }
    Picture out;
    for (int y = 0; y < ScreenHeight; y++) {
        for (int x = 0; x < ScreenWidth; x++) {
            unsigned long p = XGetPixel(image, x, y);
            Uint32 r = (p & image->red_mask) >> maskShift(image->red_mask);
            Uint32 g = (p & image->green_mask) >> maskShift(image->green_mask);
            Uint32 b = (p & image->blue_mask) >> maskShift(image->blue_mask);
            out.push_back(r << 16 | g << 8 | b);
        }
    }
    XDestroyImage(image);
    return out;
}

static int differing(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i++) {
        n += a[i] != b[i];
    }
    return n;
}

static void expectWindowShowsScreen(const char* what) {
    int bad = differing(windowPicture(), screenPicture());
    if (bad != 0) {
        std::printf("  %d pixels differ\n", bad);
    }
    check(bad == 0, what);
}

// The game keeps one way for the whole run; the check takes turns. In an
// 800x600 window the frame is drawn straight on the window's surface, so
// SDL_Flip is handed a copy of it on SDL's own screen.
static void presentBy(PresentPath path) {
    presenter.path = path;
    if (path == PresentPath::ByFlip && screen != presenter.videoSurface) {
        SDL_BlitSurface(screen, nullptr, presenter.videoSurface, nullptr);
    }
    presentFrame(presenter);
}

static MainLoop loop;

// Real frames of the game, drawn and not presented.
static void drawFrames(int count) {
    for (int i = 0; i < count; i++) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        runFrame(loop);
    }
}

// Everything the game calls between two frames but presenting.
static void betweenFrames(std::vector<int>* eventTypes = nullptr) {
    for (int i = 0; i < 10; i++) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (eventTypes != nullptr) {
                eventTypes->push_back(e.type);
            }
        }
        SDL_WM_SetCaption("Quarvel Memory (C) | between frames", nullptr);
        SDL_Delay(20);
    }
}

static bool contains(const std::vector<int>& v, int value) {
    for (int x : v) {
        if (x == value) {
            return true;
        }
    }
    return false;
}

// A plain X window over the game's, mapped and taken away again.
static void coverAndUncover() {
    XWindowAttributes at;
    XGetWindowAttributes(xDisplay, gameWindow, &at);
    Window root = DefaultRootWindow(xDisplay), child;
    int x, y;
    XTranslateCoordinates(xDisplay, gameWindow, root, 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(xDisplay, DefaultScreen(xDisplay));
    Window cover =
        XCreateWindow(xDisplay, root, x + 100, y + 100, 500, 300, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(xDisplay, cover);
    XSync(xDisplay, False);
    SDL_Delay(200);
    XDestroyWindow(xDisplay, cover);
    XSync(xDisplay, False);
}

int main() {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv(PresentPathVariable);
    initProcessRecords();
    if (int code = startUp()) {
        std::printf("FAIL: start-up ended with %d; run from the build folder that holds Media\n",
                    code);
        return 1;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    xDisplay = XOpenDisplay(nullptr);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || xDisplay == nullptr) {
        fail("the game's window is an X11 window we can read");
    }
    gameWindow = info.info.x11.window;
    scriptedMouse.active = true;
    scriptedMouse.sample = {90, 300, 0};
    beginMainLoop(loop);

    // 1
    check(presenter.path == PresentPath::Direct, "start-up picks the direct path in an X11 window");
    check(screen != presenter.videoSurface, "an 800x600 window's frames are drawn on its surface");

    // 2: every colour value and a real frame, each way.
    fillColourRamp(static_cast<Uint32*>(screen->pixels),
                   static_cast<size_t>(screen->w) * static_cast<size_t>(screen->h));
    presentBy(PresentPath::Direct);
    expectWindowShowsScreen("a ramp of every colour value, presented directly, is on the window");
    Picture direct = windowPicture();
    presentBy(PresentPath::ByFlip);
    expectWindowShowsScreen("the same ramp through SDL_Flip is on the window");
    check(differing(direct, windowPicture()) == 0, "both ways show the ramp alike");

    drawFrames(60); // the menu, faded in
    presentBy(PresentPath::ByFlip);
    expectWindowShowsScreen("a menu frame through SDL_Flip is on the window");
    presenter.path = PresentPath::Direct; // as a frame of the direct path begins
    drawFrames(30);                       // the background has drifted
    presentBy(PresentPath::Direct);
    expectWindowShowsScreen("a later menu frame, presented directly, is on the window");

    // 3: the layer's texture still holds the older frame.
    betweenFrames();
    expectWindowShowsScreen("events, caption and delays put nothing older on the window");

    // 4
    coverAndUncover();
    std::vector<int> events;
    betweenFrames(&events);
    int lost = differing(windowPicture(), screenPicture());
    std::printf("  after another window covered it, %d pixels of the window differ from the "
                "frame\n",
                lost);
    check(contains(events, SDL_VIDEOEXPOSE), "uncovering the window brings SDL_VIDEOEXPOSE");
    drawFrames(1); // the frame the game draws next, on the surface taken anew
    presentBy(PresentPath::Direct);
    expectWindowShowsScreen("presenting again shows the whole frame");

    // 5
    setenv(PresentPathVariable, "flip", 1);
    choosePresentPath(presenter);
    check(presenter.path == PresentPath::ByFlip, "QUARVEL_PRESENT=flip keeps SDL_Flip");
    unsetenv(PresentPathVariable);
    choosePresentPath(presenter);
    check(presenter.path == PresentPath::Direct, "without it the direct path is picked again");

    XCloseDisplay(xDisplay);
    shutDown();
    std::printf("all present checks passed\n");
    return 0;
}
