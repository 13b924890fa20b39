#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "draw/darken.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "support/frame_driver.h"
#include "support/own_fader.h"
#include "support/test_world.h"

namespace {

// The fade alphas at and around the edges: the first step of a fade-out (0)
// and of a fade-in (255), the end of a 120-frame fade-out (252), the middle,
// where SDL takes a route of its own (128), and their neighbours.
const int EdgeAlphas[] = {0, 1, 127, 128, 129, 252, 254, 255};

struct DarkenTest : OwnFaderTest {
    // Some cases narrow the screen's clip rectangle.
    void TearDown() override {
        SDL_SetClipRect(screen, nullptr);
        OwnFaderTest::TearDown();
    }
};

// A surface in the screen's layout holding `pixels` row by row.
SDL_Surface* surfaceOf(const std::vector<Uint32>& pixels, int w, int h) {
    SDL_PixelFormat* sf = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, sf->Rmask, sf->Gmask, sf->Bmask, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; y++) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; x++) {
            row[x] = pixels[static_cast<size_t>(y * w + x)];
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
    std::vector<Uint32> out(static_cast<size_t>(s->w * s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            out[static_cast<size_t>(y * s->w + x)] = row[x];
        }
    }
    SDL_UnlockSurface(s);
    return out;
}

// What SDL's blit of the overlay at `alpha` makes of `pixels` (at most one
// screen's worth: the overlay is the screen's size).
std::vector<Uint32> sdlBlend(SDL_Surface* overlay, const std::vector<Uint32>& pixels, int w,
                             Uint8 alpha) {
    int h = static_cast<int>(pixels.size()) / w;
    SDL_Surface* target = surfaceOf(pixels, w, h);
    SDL_SetAlpha(overlay, SDL_SRCALPHA, alpha);
    EXPECT_EQ(SDL_BlitSurface(overlay, nullptr, target, nullptr), 0);
    std::vector<Uint32> out = pixelsOf(target);
    SDL_FreeSurface(target);
    return out;
}

// The first pixel at which two runs differ, for a readable failure.
testing::AssertionResult samePixels(const std::vector<Uint32>& input,
                                    const std::vector<Uint32>& expected,
                                    const std::vector<Uint32>& actual) {
    for (size_t i = 0; i < expected.size(); i++) {
        if (expected[i] != actual[i]) {
            char text[120];
            std::snprintf(text, sizeof text, "pixel %zu: %08x became %08x, SDL makes %08x", i,
                          input[i], actual[i], expected[i]);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

// Every value of every byte: the shared ramp over a whole screen's worth
// (1875 blocks, each byte in a different order in each), and each colour
// byte alone from 0 to 255 with the other bytes at 0 or 255 and the top
// byte running the other way.
std::vector<Uint32> colourRamps() {
    std::vector<Uint32> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    fillDarkeningRamp(pixels.data(), pixels.size());
    size_t at = 0;
    for (int shift : {16, 8, 0}) {
        for (Uint32 rest : {0x000000u, 0xFFFFFFu}) {
            for (Uint32 v = 0; v < 256; v++) {
                Uint32 others = rest & ~(0xFFu << shift);
                pixels[at++] = (255 - v) << 24 | others | v << shift;
            }
        }
    }
    return pixels;
}

using Darkener = std::function<void(std::vector<Uint32>&, Uint8)>;

struct Variant {
    const char* name;
    Darkener darken;
};

const Variant Variants[] = {
    {"darkenPixels", [](std::vector<Uint32>& p, Uint8 a) { darkenPixels(p.data(), p.size(), a); }},
    {"darkenPixelsScalar",
     [](std::vector<Uint32>& p, Uint8 a) { darkenPixelsScalar(p.data(), p.size(), a); }},
    {"darkenedPixel",
     [](std::vector<Uint32>& p, Uint8 a) {
         for (Uint32& pixel : p) {
             pixel = darkenedPixel(pixel, a);
         }
     }},
};

TEST_F(DarkenTest, EqualsSdlsBlendOfTheBlackOverlayOverColourRamps) {
    const std::vector<Uint32> ramps = colourRamps();
    for (int alpha : EdgeAlphas) {
        std::vector<Uint32> expected = sdlBlend(f.overlay, ramps, ScreenWidth, Uint8(alpha));
        for (const Variant& v : Variants) {
            std::vector<Uint32> ours = ramps;
            v.darken(ours, Uint8(alpha));
            EXPECT_TRUE(samePixels(ramps, expected, ours)) << v.name << ", alpha " << alpha;
        }
    }
}

// Four pixels at a time with the rest one by one: every length up to a few
// blocks, at every offset from an aligned start, darkens exactly its pixels.
TEST_F(DarkenTest, DarkensExactlyTheGivenPixelsAtAnyLengthAndOffset) {
    std::vector<Uint32> ramp(64);
    fillDarkeningRamp(ramp.data(), ramp.size());
    for (int alpha : {1, 128, 255}) {
        std::vector<Uint32> expected = sdlBlend(f.overlay, ramp, 64, Uint8(alpha));
        for (size_t start = 0; start < 4; start++) {
            for (size_t count = 0; start + count <= 20; count++) {
                std::vector<Uint32> ours = ramp;
                darkenPixels(ours.data() + start, count, Uint8(alpha));
                for (size_t i = 0; i < ours.size(); i++) {
                    bool inside = i >= start && i < start + count;
                    ASSERT_EQ(ours[i], inside ? expected[i] : ramp[i])
                        << "alpha " << alpha << ", start " << start << ", count " << count
                        << ", pixel " << i;
                }
            }
        }
    }
}

// Rows padded beyond their pixels, as SDL allows: the padding stays as it was.
TEST_F(DarkenTest, DarkensASurfaceRowByRowWhenItsRowsArePadded) {
    const int w = 7, h = 5, pitchPixels = 9;
    std::vector<Uint32> memory(static_cast<size_t>(pitchPixels * h));
    fillDarkeningRamp(memory.data(), memory.size());
    const std::vector<Uint32> before = memory;
    SDL_PixelFormat* sf = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(memory.data(), w, h, 32, pitchPixels * 4, sf->Rmask,
                                              sf->Gmask, sf->Bmask, 0);
    ASSERT_NE(s, nullptr);
    darkenSurface(s, 129);
    SDL_FreeSurface(s);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < pitchPixels; x++) {
            size_t i = static_cast<size_t>(y * pitchPixels + x);
            EXPECT_EQ(memory[i], x < w ? darkenedPixel(before[i], 129) : before[i])
                << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(DarkenTest, TheFaderDarkensInPlaceOnlyInThePlainLayoutSdlBlendsAlike) {
    EXPECT_TRUE(f.darkensInPlace) << "this SDL blends the black overlay as the darkening does";
    EXPECT_TRUE(blendsLikeDarkening(f.overlay->format, screen->format));

    // Another layout on either side: SDL's blit, whatever it does.
    SDL_Surface* bgr = SDL_CreateRGBSurface(0, 4, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_Surface* rgba = SDL_CreateRGBSurface(0, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_Surface* rgb24 = SDL_CreateRGBSurface(0, 4, 4, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    for (SDL_Surface* other : {bgr, rgba, rgb24}) {
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(isPlainXrgb(other->format));
        EXPECT_FALSE(blendsLikeDarkening(other->format, screen->format));
        EXPECT_FALSE(blendsLikeDarkening(f.overlay->format, other->format));
        SDL_FreeSurface(other);
    }
}

// A whole fade over a frame that holds every colour: each step leaves the
// screen exactly as SDL's blit of the overlay at that step's alpha would.
struct StepCase {
    const char* what;
    Uint32 colour;        // the overlay's, in the screen's format
    const SDL_Rect* clip; // the screen's clipping, or none
    std::function<void(ScreenFader&)> start;
    int steps; // the whole fade and a few steps beyond it
};

void expectStepsEqualSdlsBlit(ScreenFader& f, const StepCase& c) {
    std::vector<Uint32> frame(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    fillDarkeningRamp(frame.data(), frame.size());
    SDL_Surface* source = surfaceOf(frame, ScreenWidth, ScreenHeight);
    SDL_Surface* reference = surfaceOf(frame, ScreenWidth, ScreenHeight);
    c.start(f);
    for (int k = 0; k < c.steps; k++) {
        for (SDL_Surface* s : {screen, reference}) {
            SDL_SetClipRect(s, nullptr);
            SDL_BlitSurface(source, nullptr, s, nullptr);
            SDL_SetClipRect(s, c.clip);
        }
        bool draws = f.state == FaderState::FadeIn || f.state == FaderState::FadeOut ||
                     f.state == FaderState::Covered;
        stepFader(f);
        if (draws) {
            SDL_BlitSurface(f.overlay, nullptr, reference, nullptr); // at the step's alpha
        }
        ASSERT_TRUE(samePixels(frame, pixelsOf(reference), screenSnapshot()))
            << c.what << ", step " << k + 1 << ", alpha " << int(f.overlay->format->alpha);
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(reference);
    SDL_SetClipRect(screen, nullptr);
}

TEST_F(DarkenTest, EveryFadeStepDrawsWhatSdlsBlitDraws) {
    ASSERT_TRUE(f.darkensInPlace);
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    const SDL_Rect corner = {100, 50, 300, 200};
    const StepCase cases[] = {
        {"black fade-out over 120 frames, then covered", 0, nullptr,
         [](ScreenFader& fd) { startFadeOut(fd, 120, 0); }, 124},
        {"black fade-in over 48 frames", 0, nullptr,
         [](ScreenFader& fd) { startFadeIn(fd, 48, 0); }, 50},
        {"red: SDL's blit", red, nullptr, [red](ScreenFader& fd) { startFadeOut(fd, 12, red); },
         14},
        {"black, but the screen clipped: SDL's blit", 0, &corner,
         [](ScreenFader& fd) { startFadeIn(fd, 12, 0); }, 14},
    };
    for (const StepCase& c : cases) {
        expectStepsEqualSdlsBlit(f, c);
        EXPECT_EQ(f.overlayColour, c.colour) << c.what;
    }
}

} // namespace
