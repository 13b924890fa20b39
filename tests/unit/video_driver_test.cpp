#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/video_driver.h"

TEST(VideoDriver, RefusesADriverThatShowsNothingUnlessTheUserAskedForIt) {
    struct Case {
        const char* driver;
        const char* requested; // SDL_VIDEODRIVER, null when unset
        bool refused;
    } cases[] = {
        {"offscreen", nullptr, true}, // SDL 2's fall-back without a display
        {"dummy", nullptr, true},
        {"caca", nullptr, true}, // classic SDL's terminal drivers
        {"aalib", nullptr, true},
        {"offscreen", "x11", true}, // asked for another one
        {"offscreen", "", true},
        {"offscreen", "offscreenx", true},
        {"offscreen", "off", true},
        {"dummy", "dummy", false}, // every headless test
        {"dummy", "DUMMY", false},
        {"offscreen", "offscreen", false},
        {"offscreen", "x11,offscreen", false}, // SDL 2's list form
        {"dummy", "dummy,x11", false},
        {"caca", "caca", false},
        {"x11", nullptr, false}, // drivers that show a window
        {"wayland", nullptr, false},
        {"KMSDRM", nullptr, false},
        {"fbcon", nullptr, false},
        {"x11", "dummy", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUnseenFallbackDriver(c.driver, c.requested), c.refused)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
    }
}

TEST(VideoDriver, AsksForX11BeforeWaylandWhereBothAreThereAndThePlayerChoseNone) {
    const char* const Both = "x11,wayland";
    struct Case {
        const char* videoDriver;     // SDL_VIDEODRIVER
        const char* sdl3VideoDriver; // SDL_VIDEO_DRIVER
        const char* waylandDisplay;
        const char* display;
        const char* drivers; // null: SDL's own order
    } cases[] = {
        {nullptr, nullptr, "wayland-0", ":0", Both},       // a Wayland desktop with XWayland
        {"", "", "wayland-0", ":0", Both},                 // empty is unset to SDL
        {nullptr, nullptr, "wayland-0", nullptr, nullptr}, // Wayland alone
        {nullptr, nullptr, "wayland-0", "", nullptr},
        {nullptr, nullptr, nullptr, ":0", nullptr}, // X alone
        {nullptr, nullptr, "", ":0", nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"wayland", nullptr, "wayland-0", ":0", nullptr}, // the player's choice
        {"dummy", nullptr, "wayland-0", ":0", nullptr},
        {nullptr, "wayland", "wayland-0", ":0", nullptr}, // SDL 3's own variable
        {nullptr, "x11", "wayland-0", ":0", nullptr},
    };
    for (const Case& c : cases) {
        const char* drivers =
            videoDriversFor(c.videoDriver, c.sdl3VideoDriver, c.waylandDisplay, c.display);
        EXPECT_STREQ(drivers, c.drivers)
            << "SDL_VIDEODRIVER=" << (c.videoDriver ? c.videoDriver : "(unset)")
            << " SDL_VIDEO_DRIVER=" << (c.sdl3VideoDriver ? c.sdl3VideoDriver : "(unset)")
            << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)")
            << " DISPLAY=" << (c.display ? c.display : "(unset)");
    }
}

// Through the environment, as start-up and fit-scale meet it: the unit tests
// run on the compatibility layer, which passes SDL_VIDEODRIVER on.
TEST(VideoDriver, PutsTheDriversAskedForIntoSdlVideoDriver) {
    const char* const Names[] = {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER", "WAYLAND_DISPLAY",
                                 "DISPLAY"};
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : Names) {
        if (const char* value = std::getenv(name)) {
            saved.emplace_back(name, value);
        }
        unsetenv(name);
    }
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("DISPLAY", ":0", 1);
    EXPECT_STREQ(requestVideoDrivers(), "x11,wayland");
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11,wayland");
    setenv("SDL_VIDEODRIVER", "wayland", 1); // the player's own, kept
    EXPECT_EQ(requestVideoDrivers(), nullptr);
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "wayland");
    for (const char* name : Names) {
        unsetenv(name);
    }
    for (const auto& [name, value] : saved) {
        setenv(name, value.c_str(), 1);
    }
}
