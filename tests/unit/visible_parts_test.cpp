#include <gtest/gtest.h>

#include <vector>

#include "app/assets.h"
#include "draw/primitives.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

// A screen whose every pixel differs from its neighbours, so any pixel a blit
// touches or skips wrongly shows up.
void paintPattern() {
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; x++) {
            row[x] = SDL_MapRGB(screen->format, Uint8(x * 7), Uint8(y * 13), Uint8(x ^ y));
        }
    }
    SDL_UnlockSurface(screen);
}

// Drawing only the visible parts must show exactly what drawing the whole
// picture shows, at any position, clipped or not.
void expectSameAsWholeBlit(SDL_Surface* picture, int x, int y) {
    std::vector<SDL_Rect> parts = visibleParts(picture);
    paintPattern();
    blitAt(x, y, picture);
    std::vector<Uint32> whole = screenSnapshot();
    paintPattern();
    blitPartsAt(x, y, picture, parts);
    EXPECT_TRUE(whole == screenSnapshot()) << "at (" << x << ", " << y << ")";
}

// The byte beside red, green and blue is the blitter's to fill as it likes;
// one bit of colour is a difference.
TEST(VisibleParts, ComparisonsSeeEveryColourBitAndNothingElse) {
    startTestWorld();
    const Uint32 unused = ~shownBits(screen->format);
    ASSERT_NE(unused, 0u) << "a 32-bit screen with no spare byte";
    paintPattern();
    std::vector<Uint32> before = screenSnapshot();
    Uint32* pixel = static_cast<Uint32*>(screen->pixels) + 123;
    *pixel ^= unused;
    EXPECT_TRUE(screenSnapshot() == before);
    *pixel ^= 1u << screen->format->Bshift;
    EXPECT_FALSE(screenSnapshot() == before);
}

TEST(VisibleParts, DrawTheFramePictureExactlyAsAWholeBlit) {
    startTestWorld();
    expectSameAsWholeBlit(assets.randenImage, 0, 0);
    expectSameAsWholeBlit(assets.randenImage, -37, 21);
}

TEST(VisibleParts, KeepScatteredTranslucentPixelsAndSkipClearOnes) {
    startTestWorld();
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SRCALPHA, 300, 40, 32, 0x00FF0000, 0x0000FF00,
                                            0x000000FF, 0xFF000000);
    SDL_Surface* picture = SDL_DisplayFormatAlpha(raw);
    SDL_FreeSurface(raw);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
    const struct {
        int x, y;
        Uint8 alpha;
    } dots[] = {{0, 0, 255}, {299, 39, 1}, {150, 20, 128}, {10, 39, 200}, {200, 0, 60}};
    for (const auto& d : dots) {
        SDL_Rect r = {Sint16(d.x), Sint16(d.y), 1, 1};
        SDL_FillRect(picture, &r, SDL_MapRGBA(picture->format, 250, 40, 90, d.alpha));
    }
    expectSameAsWholeBlit(picture, 100, 100);
    expectSameAsWholeBlit(picture, 790, 590);
    SDL_FreeSurface(picture);
}

} // namespace
