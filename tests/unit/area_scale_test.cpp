#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "draw/area_scale.h"
#include "support/colour_ramp.h"

namespace {

constexpr int FromW = 800, FromH = 600;

// A frame of every byte value, with sharp edges between neighbours.
std::vector<Uint32> testPicture() {
    std::vector<Uint32> p(static_cast<size_t>(FromW) * FromH);
    fillColourRamp(p.data(), p.size());
    return p;
}

struct Scaled {
    int w, h;
    std::vector<Uint32> pixels;
    Uint32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Scaled scale(const std::vector<Uint32>& from, int w, int h) {
    AreaScale s{};
    prepareAreaScale(s, FromW, FromH, w, h);
    Scaled out{w, h, std::vector<Uint32>(static_cast<size_t>(w) * h)};
    scaleArea(s, from.data(), FromW * 4, out.pixels.data(), w * 4);
    return out;
}

// How much of window pixel j's span, in frame pixels, frame pixel i covers.
double covered(int i, int j, int from, int to) {
    const double lo = double(j) * from / to, hi = double(j + 1) * from / to;
    return std::max(0.0, std::min(hi, i + 1.0) - std::max(lo, double(i)));
}

// The exact area average of one channel under window pixel (x, y).
double exactChannel(const std::vector<Uint32>& from, int w, int h, int x, int y, int channel) {
    const int x0 = x * FromW / w, x1 = std::min(FromW - 1, (x + 1) * FromW / w);
    const int y0 = y * FromH / h, y1 = std::min(FromH - 1, (y + 1) * FromH / h);
    double sum = 0;
    for (int j = y0; j <= y1; j++) {
        for (int i = x0; i <= x1; i++) {
            const Uint32 p = from[static_cast<size_t>(j) * FromW + i];
            sum += covered(i, x, FromW, w) * covered(j, y, FromH, h) * (p >> (8 * channel) & 0xFF);
        }
    }
    return sum / (double(FromW) / w * FromH / h);
}

// The sizes a player meets: a half-size window, the frame, the 1.5 window,
// fullscreen on 1080p, twice, fullscreen on 1440p and the 3.6 of 4K.
// Then resized windows whose widths leave 1, 2 and 3 pixels after the last
// four, which the scaling does apart, and a smaller one, three taps a pixel.
// Then pictures a few dozen pixels wide, where a window pixel covers dozens
// of frame pixels and weights in 256ths are coarse: within 3 levels there.
const double Factors[] = {0.5, 1, 1.5, 1.8, 2, 2.4, 3.6};
const int OddSizes[][2] = {{1203, 902}, {1202, 901}, {1199, 899}, {637, 479}};
const int SmallWidths[] = {1, 2, 3, 5, 6, 8, 9, 11, 12, 15, 16, 18, 21, 24, 27};

TEST(AreaScale, EveryChannelIsWithinTwoLevelsOfTheExactAverage) {
    const std::vector<Uint32> from = testPicture();
    struct Size {
        int w, h;
        double levels;
    };
    std::vector<Size> sizes;
    for (double f : Factors) {
        sizes.push_back({int(std::lround(FromW * f)), int(std::lround(FromH * f)), 2});
    }
    for (const auto& size : OddSizes) {
        sizes.push_back({size[0], size[1], 2});
    }
    for (int w : SmallWidths) {
        sizes.push_back({w, std::max(1, w * 3 / 4), 3});
    }
    for (const Size& size : sizes) {
        const int w = size.w, h = size.h; // a lambda may not take a structured binding
        const Scaled out = scale(from, w, h);
        double worst = 0;
        auto check = [&](int x, int y) {
            for (int c = 0; c < 4; c++) {
                const double exact = exactChannel(from, w, h, x, y, c);
                worst = std::max(worst, std::fabs((out.at(x, y) >> (8 * c) & 0xFF) - exact));
            }
        };
        // Every eleventh row whole and every eleventh column whole: 11 is
        // prime to the periods of the blends (3 at 1.5, 9 at 1.8, 12 at 2.4,
        // 18 at 3.6), so they meet every kind of window pixel, at a fraction
        // of the cost.
        for (int y = 0; y < h; y += 11) {
            for (int x = 0; x < w; x++) {
                check(x, y);
            }
        }
        for (int x = 0; x < w; x += 11) {
            for (int y = 0; y < h; y++) {
                check(x, y);
            }
        }
        EXPECT_LE(worst, size.levels) << "at " << w << "x" << h;
    }
}

// At a whole factor every window pixel is the frame pixel under it.
TEST(AreaScale, WholeFactorsRepeatEachPixel) {
    const std::vector<Uint32> from = testPicture();
    for (int f : {1, 2, 3}) {
        const Scaled out = scale(from, FromW * f, FromH * f);
        for (int y = 0; y < out.h; y++) {
            for (int x = 0; x < out.w; x++) {
                ASSERT_EQ(out.at(x, y), from[static_cast<size_t>(y / f) * FromW + x / f])
                    << "(" << x << ", " << y << ") at " << f;
            }
        }
    }
}

// At 1.5, 1.8 and 3.6 each frame pixel is a sharp block: of the window
// columns it covers, all but at most one on either edge show it alone.
// Checked on a picture whose columns all differ: a window column that shows
// one frame column alone equals it everywhere.
TEST(AreaScale, NotWholeFactorsBlendOnlyOneColumnAndRowAtAnEdge) {
    std::vector<Uint32> from(static_cast<size_t>(FromW) * FromH);
    for (int y = 0; y < FromH; y++) {
        for (int x = 0; x < FromW; x++) {
            // Columns by red and green, rows by blue: 0 and 255 side by side.
            from[static_cast<size_t>(y) * FromW + x] =
                Uint32(x % 2 * 255) << 16 | Uint32(x / 4 % 256) << 8 | Uint32(y % 2 * 255);
        }
    }
    for (double f : {1.5, 1.8, 3.6}) {
        const int w = int(std::lround(FromW * f)), h = int(std::lround(FromH * f));
        const Scaled out = scale(from, w, h);
        std::vector<int> blendedColumns(FromW), blendedRows(FromH);
        for (int x = 0; x < w; x++) {
            const Uint32 red = out.at(x, 0) >> 16 & 0xFF;
            if (red != 0 && red != 255) {
                blendedColumns[static_cast<size_t>(x * FromW / w)]++;
            }
        }
        for (int y = 0; y < h; y++) {
            const Uint32 blue = out.at(0, y) & 0xFF;
            if (blue != 0 && blue != 255) {
                blendedRows[static_cast<size_t>(y * FromH / h)]++;
            }
        }
        EXPECT_LE(*std::max_element(blendedColumns.begin(), blendedColumns.end()), 1) << f;
        EXPECT_LE(*std::max_element(blendedRows.begin(), blendedRows.end()), 1) << f;
        EXPECT_GT(std::count(blendedColumns.begin(), blendedColumns.end(), 1), 0)
            << f << ": the test sees a blended column when there is one";
    }
}

// A flat picture stays flat at any size, above or below the frame's: the
// weights of every pixel sum to one.
TEST(AreaScale, AFlatPictureStaysFlat) {
    const std::vector<Uint32> from(static_cast<size_t>(FromW) * FromH, 0xFF7F01FEu);
    for (int w : {1, 37, 400, 799, 801, 1013, 1441, 4000}) {
        const int h = w * 3 / 4 + 1;
        const Scaled out = scale(from, w, h);
        EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(),
                                [](Uint32 p) { return p == 0xFF7F01FEu; }))
            << w << "x" << h;
    }
}

} // namespace
