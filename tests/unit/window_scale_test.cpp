#include <gtest/gtest.h>

#include "app/window_scale.h"

TEST(WindowScale, LargestQuarterThatFitsWithRoomForPanels) {
    struct Case {
        int width, height;
        double scale;
    } cases[] = {
        {1920, 1080, 1.5},  // 1200x900
        {1920, 1200, 1.75}, // 1400x1050
        {2560, 1440, 2},    // 1320 of height left: exactly 2, no rounding down past it
        {1920, 1440, 2},    // the package test's virtual screen
        {3840, 2160, 3.25}, // 4K: 2600x1950
        {1366, 768, 1},     {1280, 720, 1},    // 600 of height left: exactly 1
        {1280, 719, 0.75},  {1280, 1024, 1.5}, // 1216 of width left: 1.5 is 1200
        {1263, 1440, 1.25},                    // one pixel short of 1.5 in width
        {3840, 1080, 1.5},                     // two screens side by side: height decides
        {1024, 600, 0.75}, // smaller than the game: the launcher applies its floor
        {200, 150, 0},      {0, 0, 0},         {-5, 900, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittingWindowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}
