#include <gtest/gtest.h>

#include "app/main_loop.h"

TEST(StatusLine, WritesTheOffsetAsAStreamWritesADouble) {
    EXPECT_EQ(statusLine(62, 412, 300, 2, -467.0f),
              "Quarvel Memory (C) | 62 Frames per Second | (412, 300) 2 | -467");
    EXPECT_EQ(statusLine(62, 412, 300, 4, -467.0f + 13.349999f),
              "Quarvel Memory (C) | 62 Frames per Second | (412, 300) 4 | -453.65");
    EXPECT_EQ(statusLine(0, -3, 0, 1, 0.0f),
              "Quarvel Memory (C) | 0 Frames per Second | (-3, 0) 1 | 0");
}

TEST(StatusLine, FramesPerSecondTruncatesAndNeverDividesByZero) {
    struct Case {
        Uint32 start, now;
        int fps;
    } cases[] = {{100, 116, 62}, {100, 117, 58},      {0, 20, 50}, {0, 1001, 0},
                 {50, 50, 1000}, {0xFFFFFFF8u, 8, 62}}; // the tick counter wrapping mid-frame
    for (const Case& c : cases) {
        EXPECT_EQ(framesPerSecond(c.start, c.now), c.fps) << c.start << " -> " << c.now;
    }
}
