#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <cstdio>
#include <vector>

#include "draw/primitives.h"
#include "support/colour_ramp.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

const Rgb8 Background = {10, 20, 30};
const Rgb8 Frame = {200, 0, 0};
const Rgb8 Inner = {0, 0, 200};

Uint32 mapped(Rgb8 c) {
    return SDL_MapRGB(screen->format, c.r, c.g, c.b);
}

// What a framed box must look like at one pixel, worked out from the pixel's
// distance to the box's edges rather than from the five fills.
Rgb8 expectedBoxPixel(int px, int py, int x, int y, int w, int h, int t) {
    if (px < x || px >= x + w || py < y || py >= y + h) {
        return Background;
    }
    bool inFrame = px < x + t || px >= x + w - t || py < y + t || py >= y + h - t;
    return inFrame ? Frame : Inner;
}

struct BoxCase {
    int x, y, w, h, t;
};

TEST(DrawFramedBox, TilesTheBoxWithAFrameAroundTheInterior) {
    startTestWorld();
    const BoxCase cases[] = {
        {10, 20, 100, 40, 3},   // bars (10,20,100,3) (10,57,100,3) (10,23,3,34) (107,23,3,34)
        {10, 20, 100, 40, 0},   // no frame: the interior covers the whole box
        {300, 200, 200, 60, 8}, // a menu button at home
        {50, 50, 6, 4, 2},      // exactly twice the thickness high: no interior rows
        {-5, -7, 30, 20, 4},    // clipped at the top-left corner
        {790, 590, 30, 30, 5},  // clipped at the bottom-right corner
        {100, 100, 5, 40, 4},   // narrower than twice the frame: no inside, nothing
        {100, 200, 40, 5, 4},   // lower than twice the frame: spills past the box
    };
    for (const BoxCase& c : cases) {
        clearScreen(Background.r, Background.g, Background.b);
        drawFramedBox(c.x, c.y, c.w, c.h, c.t, mapped(Frame), mapped(Inner));
        int mismatches = 0;
        for (int py = c.y - 2; py < c.y + c.h + 2; py++) {
            for (int px = c.x - 2; px < c.x + c.w + 2; px++) {
                if (px < 0 || py < 0 || px >= ScreenWidth || py >= ScreenHeight) {
                    continue;
                }
                Rgb8 want = expectedBoxPixel(px, py, c.x, c.y, c.w, c.h, c.t);
                if (!(screenPixel(px, py) == want) && ++mismatches <= 3) {
                    ADD_FAILURE() << "box " << c.x << "," << c.y << " " << c.w << "x" << c.h
                                  << " t=" << c.t << ": wrong colour at (" << px << ", " << py
                                  << ")";
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// The columns and rows a blit covered, found by scanning for its colour.
struct Extent {
    int left, top, right, bottom;
};

Extent paintedExtent(Rgb8 colour) {
    Extent e = {ScreenWidth, ScreenHeight, -1, -1};
    for (int y = 0; y < ScreenHeight; y++) {
        for (int x = 0; x < ScreenWidth; x++) {
            if (screenPixel(x, y) == colour) {
                e.left = x < e.left ? x : e.left;
                e.top = y < e.top ? y : e.top;
                e.right = x > e.right ? x : e.right;
                e.bottom = y > e.bottom ? y : e.bottom;
            }
        }
    }
    return e;
}

TEST(BlitCentred, HalvesRoundDownSoEvenSizesSitRightOfCentre) {
    startTestWorld();
    struct Case {
        int w, h, x, y;
        Extent covered;
    } cases[] = {
        {61, 61, 100, 100, {70, 70, 130, 130}}, {60, 60, 100, 100, {70, 70, 129, 129}},
        {61, 60, 100, 100, {70, 70, 130, 129}}, {60, 61, 100, 100, {70, 70, 129, 130}},
        {1, 1, 400, 300, {400, 300, 400, 300}}, {2, 2, 400, 300, {399, 299, 400, 300}},
        {40, 40, 5, 5, {0, 0, 24, 24}}, // partly off the top-left: clipped
    };
    const Rgb8 paint = {0, 255, 0};
    for (const Case& c : cases) {
        clearScreen(Background.r, Background.g, Background.b);
        SDL_Surface* s = solidSurface(c.w, c.h, paint.r, paint.g, paint.b);
        EXPECT_FALSE(blitCentred(c.x, c.y, s, screen));
        SDL_FreeSurface(s);
        Extent e = paintedExtent(paint);
        EXPECT_EQ(e.left, c.covered.left) << c.w << "x" << c.h;
        EXPECT_EQ(e.top, c.covered.top) << c.w << "x" << c.h;
        EXPECT_EQ(e.right, c.covered.right) << c.w << "x" << c.h;
        EXPECT_EQ(e.bottom, c.covered.bottom) << c.w << "x" << c.h;
    }
}

TEST(BlitAt, DrawsOnlyThePartOnTheScreen) {
    startTestWorld();
    struct Case {
        int x, y;
        Extent covered; // left > right: nothing visible
    } cases[] = {
        {100, 50, {100, 50, 119, 69}},
        {-10, -5, {0, 0, 9, 14}},
        {790, 590, {790, 590, 799, 599}},
        {800, 100, {ScreenWidth, ScreenHeight, -1, -1}},
        {-20, 100, {ScreenWidth, ScreenHeight, -1, -1}},
    };
    const Rgb8 paint = {255, 255, 0};
    SDL_Surface* s = solidSurface(20, 20, paint.r, paint.g, paint.b);
    for (const Case& c : cases) {
        clearScreen(Background.r, Background.g, Background.b);
        blitAt(c.x, c.y, s);
        Extent e = paintedExtent(paint);
        EXPECT_EQ(e.left, c.covered.left) << c.x << "," << c.y;
        EXPECT_EQ(e.top, c.covered.top) << c.x << "," << c.y;
        EXPECT_EQ(e.right, c.covered.right) << c.x << "," << c.y;
        EXPECT_EQ(e.bottom, c.covered.bottom) << c.x << "," << c.y;
    }
    SDL_FreeSurface(s);
}

// An opaque picture in the screen's layout is copied row by row: every byte
// as SDL's own blit writes it, clipped alike by the screen's edges and its
// clip rectangle.
TEST(BlitAt, CopiesAnOpaquePictureAsSdlBlitsIt) {
    startTestWorld();
    SDL_Surface* s = solidSurface(300, 200, 0, 0, 0);
    fillColourRamp(static_cast<Uint32*>(s->pixels), static_cast<size_t>(s->pitch / 4) * s->h);
    struct Case {
        int x, y;
        SDL_Rect clip;
    } cases[] = {
        {0, 0, {0, 0, ScreenWidth, ScreenHeight}},
        {-50, -30, {0, 0, ScreenWidth, ScreenHeight}},
        {650, 500, {0, 0, ScreenWidth, ScreenHeight}},
        {250, -199, {0, 0, ScreenWidth, ScreenHeight}},
        {50, 50, {100, 120, 90, 300}},
        {700, 10, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SDL_SetClipRect(screen, &c.clip);
        clearScreen(1, 2, 3);
        blitAt(c.x, c.y, s);
        const std::vector<Uint32> copied = screenWords();
        clearScreen(1, 2, 3);
        SDL_Rect at = {static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
        SDL_UpperBlit(s, nullptr, screen, &at);
        EXPECT_TRUE(copied == screenWords()) << c.x << "," << c.y;
    }
    SDL_SetClipRect(screen, nullptr);
    SDL_FreeSurface(s);
}

TEST(LoadImage, ConvertsAPictureToTheScreenFormatWithAlpha) {
    startTestWorld();
    SDL_Surface* logo = loadImage("Media/Images/Logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->format->BitsPerPixel, 32);
    EXPECT_NE(logo->format->Amask, 0u);
    SDL_FreeSurface(logo);
}

TEST(LoadImage, GivesNothingForAMissingOrUndecodableFile) {
    startTestWorld();
    EXPECT_EQ(loadImage("Media/Images/no-such-picture.png"), nullptr);

    const char* notAPicture = "load_image_test_not_a_picture.png";
    std::FILE* f = std::fopen(notAPicture, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is text, not a picture", f);
    std::fclose(f);
    EXPECT_EQ(loadImage(notAPicture), nullptr);
    std::remove(notAPicture);
}

} // namespace
