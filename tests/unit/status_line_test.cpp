/*
 * Checks the status line's text against literal lines and against a stream's output for the same
 * offset, and the frame rate for pairs of tick counts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/main_loop.h"

TEST(StatusLine, WritesTheOffsetAsAStreamWritesADouble) {
    EXPECT_EQ(statusLine(62, 412, 300, 2, -467.0f),
              "Quarvel Memory (C) | 62 Frames per Second | (412, 300) 2 | -467");
    EXPECT_EQ(statusLine(62, 412, 300, 4, -467.0f + 13.349999f),
              "Quarvel Memory (C) | 62 Frames per Second | (412, 300) 4 | -453.65");
    EXPECT_EQ(statusLine(0, -3, 0, 1, 0.0f),
              "Quarvel Memory (C) | 0 Frames per Second | (-3, 0) 1 | 0");
}

// The line is built with printf; it must read as a stream would write it.
TEST(StatusLine, TheOffsetReadsAsAStreamWritesIt) {
    // These values make a stream round or change notation: 1e-5 reads 1e-05, 1234567 reads
    // 1.23457e+06, 599.99994 reads 600, and negative zero keeps its sign.
    for (float offset :
         {-467.0f, -453.65f, 0.5f, -0.0f, 1e-5f, 123456.7f, 1234567.0f, -3.25e9f, 599.99994f}) {
        std::ostringstream stream;
        stream << static_cast<double>(offset);
        std::string line = statusLine(62, 1, 2, 3, offset);
        EXPECT_EQ(line.substr(line.rfind(" | ") + 3), stream.str()) << offset;
    }
}

TEST(StatusLine, FramesPerSecondTruncatesAndNeverDividesByZero) {
    // The rate is 1000 over the elapsed ticks, rounded down: 16 gives 62 and 1001 gives 0. Equal
    // ticks count as one, and unsigned subtraction across the wrap still gives 16.
    struct Case {
        Uint32 start, now;
        int fps;
    } cases[] = {{100, 116, 62}, {100, 117, 58},      {0, 20, 50}, {0, 1001, 0},
                 {50, 50, 1000}, {0xFFFFFFF8u, 8, 62}}; // the tick counter wrapping mid-frame
    for (const Case& c : cases) {
        EXPECT_EQ(framesPerSecond(c.start, c.now), c.fps) << c.start << " -> " << c.now;
    }
}
