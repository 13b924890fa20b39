#include <gtest/gtest.h>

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
