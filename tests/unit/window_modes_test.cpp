// Fullscreen and resizing against an X server and an SDL 2 of the test's own.
// Xlib's calls from the game are wrapped in this binary (tests/CMakeLists.txt)
// and answered by FakeX: a root window, the windows that exist, their 32-bit
// properties and the atoms the server knows.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/window_modes.h"
#include "draw/primitives.h"
#include "draw/sdl2_layer.h"

namespace {

constexpr Window Root = 0x100;
constexpr Window CheckWindow = 0x200001; // the window manager's own

using Properties = std::map<std::string, std::vector<unsigned long>>;

struct FakeX {
    bool serverUp = false;          // XOpenDisplay connects
    std::vector<std::string> atoms; // interned, in order: atom N is atoms[N - 1]
    std::map<Window, Properties> windows;
    XErrorHandler handler = nullptr; // the one set; null is Xlib's default
    int opened = 0, closed = 0;
    int unfreed = 0;           // property data handed out and not freed yet
    int errorsCaught = 0;      // errors a handler took that let the process go on
    bool processEnded = false; // an error reached a handler that ends the process
};
FakeX fakeX;

Atom intern(FakeX& x, const std::string& name) {
    auto at = std::find(x.atoms.begin(), x.atoms.end(), name);
    if (at == x.atoms.end()) {
        x.atoms.push_back(name);
        at = x.atoms.end() - 1;
    }
    return static_cast<Atom>(at - x.atoms.begin() + 1);
}

// As Xlib's default handler does, and SDL 2's, which calls it.
int endsTheProcess(Display*, XErrorEvent*) {
    fakeX.processEnded = true;
    return 0;
}

// DefaultRootWindow reads the display's record itself.
std::remove_pointer_t<_XPrivDisplay> fakeDisplay;
Screen fakeScreen;

// A server a window manager that supports fullscreen runs on: the root names
// its check window, which names itself, and lists the fullscreen state among
// the hints it supports.
FakeX managedServer() {
    FakeX x;
    x.serverUp = true;
    x.handler = endsTheProcess;
    intern(x, "_NET_SUPPORTING_WM_CHECK");
    intern(x, "_NET_SUPPORTED");
    const Atom state = intern(x, "_NET_WM_STATE");
    const Atom fullscreen = intern(x, "_NET_WM_STATE_FULLSCREEN");
    const Atom maximised = intern(x, "_NET_WM_STATE_MAXIMIZED_VERT");
    x.windows[Root] = {{"_NET_SUPPORTING_WM_CHECK", {CheckWindow}},
                       {"_NET_SUPPORTED", {state, maximised, fullscreen}}};
    x.windows[CheckWindow] = {{"_NET_SUPPORTING_WM_CHECK", {CheckWindow}}};
    return x;
}

// A fresh X server that no window manager ever ran on.
FakeX bareServer() {
    FakeX x;
    x.serverUp = true;
    x.handler = endsTheProcess;
    x.windows[Root] = {};
    return x;
}

} // namespace

extern "C" {
Display* __wrap_XOpenDisplay(const char*) {
    if (!fakeX.serverUp) {
        return nullptr;
    }
    fakeX.opened++;
    fakeScreen = Screen{};
    fakeScreen.root = Root;
    fakeDisplay = {};
    fakeDisplay.screens = &fakeScreen;
    return reinterpret_cast<Display*>(&fakeDisplay);
}
int __wrap_XCloseDisplay(Display*) {
    fakeX.closed++;
    return 0;
}
Atom __wrap_XInternAtom(Display*, const char* name, Bool onlyIfExists) {
    const bool known = std::find(fakeX.atoms.begin(), fakeX.atoms.end(), name) != fakeX.atoms.end();
    return known || !onlyIfExists ? intern(fakeX, name) : None;
}
XErrorHandler __wrap_XSetErrorHandler(XErrorHandler handler) {
    return std::exchange(fakeX.handler, handler);
}
int __wrap_XSync(Display*, Bool) {
    return 1;
}
int __wrap_XFree(void* data) {
    std::free(data);
    fakeX.unfreed--;
    return 1;
}
// Offsets other than 0 are not asked for.
int __wrap_XGetWindowProperty(Display* display, Window window, Atom property, long, long length,
                              Bool, Atom, Atom* type, int* format, unsigned long* count,
                              unsigned long* after, unsigned char** data) {
    *type = None;
    *format = 0;
    *count = *after = 0;
    *data = nullptr;
    auto w = fakeX.windows.find(window);
    if (w == fakeX.windows.end()) {
        // The reply is an error, handed to the handler before the call returns.
        XErrorEvent error{};
        error.display = display;
        error.resourceid = window;
        error.error_code = BadWindow;
        error.request_code = X_GetProperty;
        const XErrorHandler handler = fakeX.handler != nullptr ? fakeX.handler : endsTheProcess;
        handler(display, &error);
        fakeX.errorsCaught += handler != endsTheProcess ? 1 : 0;
        return BadWindow;
    }
    auto p = property == None || property > fakeX.atoms.size()
                 ? w->second.end()
                 : w->second.find(fakeX.atoms[property - 1]);
    if (p == w->second.end()) {
        return Success;
    }
    const size_t n = std::min(p->second.size(), static_cast<size_t>(length));
    // Xlib hands 32-bit items out as longs, with room for one byte more.
    auto* items = static_cast<unsigned long*>(std::malloc(n * sizeof(unsigned long) + 1));
    std::copy_n(p->second.begin(), n, items);
    fakeX.unfreed++;
    *type = p->first == "_NET_SUPPORTED" ? XA_ATOM : XA_WINDOW;
    *format = 32;
    *count = n;
    *after = (p->second.size() - n) * 4;
    *data = reinterpret_cast<unsigned char*>(items);
    return Success;
}
}

namespace {

// The layer's window and what SDL 2 was asked to make resizable.
int layerWindow;
std::vector<std::pair<void*, int>> resizableCalls;

void* fakeGetWindow() {
    return &layerWindow;
}
void* noWindow() {
    return nullptr;
}
void fakeSetResizable(void* window, int resizable) {
    resizableCalls.emplace_back(window, resizable);
}

bool fullscreen() {
    return (screen->flags & SDL_FULLSCREEN) != 0;
}

struct WindowModesTest : testing::Test {
    WindowModes modes{};

    void SetUp() override {
        fakeX = managedServer();
        resizableCalls.clear();
        sdl2.onX11 = true;
        sdl2.getWindow = fakeGetWindow;
        sdl2.setWindowResizable = fakeSetResizable;
    }

    // fullscreenAllowed, and what it wrote on standard error.
    bool allowed(std::string& said) {
        testing::internal::CaptureStderr();
        const bool yes = fullscreenAllowed(modes);
        said = testing::internal::GetCapturedStderr();
        return yes;
    }
};

// The window manager's word, with every way it can be missing or stale.
// However the server answers, the game's connection is closed again, every
// property freed, SDL's error handler put back, and an X error about a
// window that is gone does not end the process.
TEST_F(WindowModesTest, FullscreenOnlyOnTheWordOfARunningWindowManager) {
    struct Case {
        const char* what;
        FakeX (*server)();
        void (*change)(FakeX&);
        bool allowed;
        bool asksAMissingWindow;
    } cases[] = {
        {"a manager that supports fullscreen", managedServer, [](FakeX&) {}, true, false},
        {"a manager that lacks it", managedServer,
         [](FakeX& x) {
             auto& hints = x.windows[Root]["_NET_SUPPORTED"];
             hints.erase(
                 std::find(hints.begin(), hints.end(), intern(x, "_NET_WM_STATE_FULLSCREEN")));
         },
         false, false},
        {"a manager that went away: its check window is gone", managedServer,
         [](FakeX& x) { x.windows.erase(CheckWindow); }, false, true},
        {"a manager that went away: its window's id names another window now", managedServer,
         [](FakeX& x) { x.windows[CheckWindow].clear(); }, false, false},
        {"a check window that names another", managedServer,
         [](FakeX& x) { x.windows[CheckWindow]["_NET_SUPPORTING_WM_CHECK"] = {CheckWindow + 1}; },
         false, false},
        {"hints left on the root without a check window", managedServer,
         [](FakeX& x) { x.windows[Root].erase("_NET_SUPPORTING_WM_CHECK"); }, false, false},
        {"a manager that cleaned up after itself", managedServer,
         [](FakeX& x) {
             x.windows = {{Root, {}}};
         },
         false, false},
        {"a server no manager ever ran on", bareServer, [](FakeX&) {}, false, false},
    };
    for (const Case& c : cases) {
        fakeX = c.server();
        c.change(fakeX);
        modes = WindowModes{};
        std::string said;
        EXPECT_EQ(allowed(said), c.allowed) << c.what;
        EXPECT_EQ(said, c.allowed ? "" : FullscreenRefusedLine) << c.what;
        EXPECT_EQ(fakeX.opened, 1) << c.what;
        EXPECT_EQ(fakeX.closed, 1) << c.what << ": the connection left open";
        EXPECT_EQ(fakeX.unfreed, 0) << c.what << ": property data not freed";
        EXPECT_EQ(fakeX.handler, endsTheProcess) << c.what << ": SDL's error handler not put back";
        EXPECT_FALSE(fakeX.processEnded) << c.what << ": an X error would have ended the game";
        EXPECT_EQ(fakeX.errorsCaught, c.asksAMissingWindow ? 1 : 0) << c.what;
    }
}

// SDL then goes on as it would without the game's question.
TEST_F(WindowModesTest, WithNoXDisplayToAskFullscreenIsTried) {
    fakeX = FakeX{};
    std::string said;
    EXPECT_TRUE(allowed(said));
    EXPECT_EQ(said, "");
}

// Wayland, the dummy driver, classic SDL 1.2: fullscreen is SDL's alone, and
// there is no layer's window to make resizable.
TEST_F(WindowModesTest, WhereSdl2DoesNotDriveX11NothingIsAsked) {
    fakeX = bareServer();
    sdl2.onX11 = false;
    std::string said;
    EXPECT_TRUE(allowed(said));
    EXPECT_EQ(said, "");
    allowResizing();
    EXPECT_EQ(fakeX.opened, 0);
    EXPECT_TRUE(resizableCalls.empty());
}

// Once however often it is refused: by the launcher's --fullscreen, then F11
// and Alt+Enter, each of which leaves the window as it was.
TEST_F(WindowModesTest, TheRefusalIsSaidOnce) {
    fakeX = bareServer();
    std::string said, all;
    EXPECT_FALSE(allowed(said));
    all += said;
    for (int key = 0; key < 3; key++) {
        testing::internal::CaptureStderr();
        switchFullscreen(modes);
        all += testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fullscreen());
    }
    EXPECT_FALSE(allowed(said));
    all += said;
    EXPECT_EQ(all, FullscreenRefusedLine);
    EXPECT_TRUE(resizableCalls.empty()) << "nothing switched";
}

// The manager is asked only on the way in: a window stays to be had however
// the manager has changed meanwhile. After each switch the layer's window is
// made resizable, so a window the player gets back can be maximised again.
TEST_F(WindowModesTest, SwitchingAsksTheManagerGoingInAndMakesTheWindowResizable) {
    using Calls = std::vector<std::pair<void*, int>>;
    switchFullscreen(modes);
    EXPECT_TRUE(fullscreen());
    EXPECT_EQ(resizableCalls, (Calls{{&layerWindow, 1}}));
    fakeX.windows.erase(CheckWindow);
    switchFullscreen(modes);
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(resizableCalls, (Calls{{&layerWindow, 1}, {&layerWindow, 1}}));
    EXPECT_EQ(fakeX.opened, 1);

    resizableCalls.clear();
    allowResizing();
    EXPECT_EQ(resizableCalls, (Calls{{&layerWindow, 1}}));
    sdl2.getWindow = noWindow;
    allowResizing();
    EXPECT_EQ(resizableCalls.size(), 1u) << "no window to make resizable";
}

} // namespace
