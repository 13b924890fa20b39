#include <gtest/gtest.h>

#include "packaging/window_scale.h"

TEST(WindowScale, AutoIsTheLargestQuarterThatFitsWithRoomForPanels) {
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

// A factor stays as given while the window and its title bar fit; else it
// becomes the largest quarter that fits, never a larger one.
TEST(WindowScale, AGivenFactorShrinksToTheLargestQuarterWhoseWindowAndTitleBarFit) {
    struct Case {
        double factor;
        int width, height;
        double scale;
    } cases[] = {
        {2, 1920, 1080, 1.5},     // 1600x1200 is taller than the screen
        {1.75, 1920, 1080, 1.5},  // 1050 + the title bar is 1098
        {1.5, 1920, 1080, 1.5},   // 900 + 48: fits, unchanged
        {1.7, 1920, 1080, 1.7},   // 1020 + 48 = 1068: fits, not rounded to a quarter
        {1.72, 1920, 1080, 1.72}, // 1032 + 48: the screen's height exactly
        {1.73, 1920, 1080, 1.5},  // 1038 + 48 = 1086: a quarter step below
        {2, 1920, 1440, 2},       // the package test's screen: 1248 high
        {2, 1920, 1248, 2},       // the title bar's room exactly
        {2, 1920, 1247, 1.75},
        {2, 1615, 1440, 1.75}, // one pixel short of the frame's room in width
        {1, 1024, 600, 0.75},  // the game's own size on a netbook screen
        {8, 3840, 2160, 3.5},  // 4K: 2800x2100, and 2148 with the title bar
        {1, 100, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittedWindowScale(c.factor, c.width, c.height), c.scale)
            << c.factor << " on " << c.width << "x" << c.height;
    }
}

TEST(WindowScale, FullscreenDrawsAsLargeAsTheScreenAllowsInTheGamesShape) {
    EXPECT_EQ(fullscreenScale(1920, 1080), 1.8); // 1440x1080, bars of 240 on each side
    EXPECT_EQ(fullscreenScale(1600, 1200), 2);
    EXPECT_EQ(fullscreenScale(1280, 1024), 1.6); // 1280x960, bars above and below
    EXPECT_EQ(fullscreenScale(2400, 1800), 3);
    EXPECT_EQ(fullscreenScale(0, 0), 0);
}
