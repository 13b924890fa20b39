#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "support/colour_ramp.h"
#include "support/frame_driver.h"
#include "support/own_fader.h"
#include "support/test_world.h"

namespace {

struct FaderTest : OwnFaderTest {
    // SDL 1.2 keeps a surface's overall alpha in its pixel format, so this reads the value the
    // overlay was last given.
    int alpha() const { return f.overlay->format->alpha; }

    struct Step {
        FaderState state;
        int alpha;
    };
    // The alpha is read after the step, so each entry pairs the returned state with the alpha of
    // that same step.
    std::vector<Step> steps(int count) {
        std::vector<Step> out;
        for (int i = 0; i < count; i++) {
            FaderState state = stepFader(f);
            out.push_back({state, alpha()});
        }
        return out;
    }
};

// Integer forms of the per-step alphas, kept apart from the fader's floating
// point: a fade-out shows floor(255k/N), a fade-in floor(255 - 255k/N), which
// is 255 - ceil(255k/N) and not 255 - floor(255k/N).
int fadeOutAlpha(int k, int n) {
    // Multiplying first keeps the fraction until the division: k = 7 of 120 gives 1785 / 120 = 14,
    // and k = 8 gives exactly 17.
    return 255 * k / n;
}
int fadeInAlpha(int k, int n) {
    // Adding n - 1 rounds the division up. For k = 1 of 120, 374 / 120 = 3 and the alpha is 252;
    // rounding down would give 253.
    return 255 - (255 * k + n - 1) / n;
}

TEST_F(FaderTest, FadeOutOver120FramesEndsCoveredAt252) {
    startFadeOut(f, 120, 0);
    std::vector<Step> s = steps(120);
    const int head[] = {0, 2, 4, 6, 8, 10, 12, 14, 17, 19, 21, 23};
    for (int k = 0; k < 12; k++) {
        EXPECT_EQ(s[k].alpha, head[k]) << "step " << k + 1;
    }
    const int tail[] = {246, 248, 250, 252};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(s[116 + k].alpha, tail[k]) << "step " << 117 + k;
    }
    for (int k = 0; k < 120; k++) {
        EXPECT_EQ(s[k].alpha, fadeOutAlpha(k, 120)) << "step " << k + 1;
        // The state turns on step 120 itself, while the overlay is still at 252, not on the step
        // after it.
        EXPECT_EQ(s[k].state, k < 119 ? FaderState::FadeOut : FaderState::Covered)
            << "step " << k + 1;
    }

    // Covered stays covered and keeps drawing at the last alpha, never 255.
    for (int i = 0; i < 3; i++) {
        // White is painted again before each step, so the pixel read below shows one overlay draw
        // and not several piled up.
        clearScreen(255, 255, 255);
        EXPECT_EQ(stepFader(f), FaderState::Covered);
        EXPECT_EQ(alpha(), 252);
        Rgb8 p = screenPixel(400, 300);
        // Black at alpha 252 leaves about 3 of white's 255; the range from 1 to 6 allows for
        // rounding in the blend.
        EXPECT_LE(p.r, 6);
        EXPECT_GE(p.r, 1) << "a faint glimmer must remain under the cover";
    }
}

TEST_F(FaderTest, FadeInOver120FramesSubtractsBeforeTruncating) {
    startFadeIn(f, 120, 0);
    std::vector<Step> s = steps(120);
    const int head[] = {255, 252, 250, 248, 246, 244, 242, 240, 238, 235};
    for (int k = 0; k < 10; k++) {
        EXPECT_EQ(s[k].alpha, head[k]) << "step " << k + 1;
    }
    const int tail[] = {8, 6, 4, 2};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(s[116 + k].alpha, tail[k]) << "step " << 117 + k;
    }
    for (int k = 0; k < 120; k++) {
        EXPECT_EQ(s[k].alpha, fadeInAlpha(k, 120)) << "step " << k + 1;
        EXPECT_EQ(s[k].state, k < 119 ? FaderState::FadeIn : FaderState::Clear) << "step " << k + 1;
    }
}

TEST_F(FaderTest, FirstFadeInOver48FramesEndsAt5ThenDrawsNothing) {
    startFadeIn(f, 48, 0);
    // One step short of the full 48, so that the last one can be watched alone on a white screen.
    std::vector<Step> s = steps(47);
    const int head[] = {255, 249, 244, 239, 233, 228, 223, 217};
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(s[k].alpha, head[k]) << "step " << k + 1;
    }
    EXPECT_EQ(s[44].alpha, 21);
    EXPECT_EQ(s[45].alpha, 15);
    EXPECT_EQ(s[46].alpha, 10);
    for (int k = 0; k < 47; k++) {
        EXPECT_EQ(s[k].alpha, fadeInAlpha(k, 48)) << "step " << k + 1;
        EXPECT_EQ(s[k].state, FaderState::FadeIn) << "step " << k + 1;
    }

    // The 48th step still draws, faintly, and reports Clear.
    clearScreen(255, 255, 255);
    EXPECT_EQ(stepFader(f), FaderState::Clear);
    EXPECT_EQ(alpha(), 5);
    Rgb8 last = screenPixel(10, 10);
    // Black at alpha 5 takes white down to about 250, with 2 either way for rounding.
    EXPECT_GE(last.r, 248);
    EXPECT_LE(last.r, 252);

    for (int i = 0; i < 3; i++) {
        clearScreen(255, 255, 255);
        EXPECT_EQ(stepFader(f), FaderState::Clear);
        EXPECT_TRUE(screenPixel(10, 10) == (Rgb8{255, 255, 255})) << "Clear must draw nothing";
    }
}

TEST_F(FaderTest, DrawnOverlayDarkensTheFrameByItsAlpha) {
    startFadeOut(f, 4, 0); // alphas 0, 63, 127, 191
    const int expected[] = {0, 63, 127, 191};
    for (int a : expected) {
        clearScreen(255, 255, 255);
        stepFader(f);
        ASSERT_EQ(alpha(), a);
        // The far corner also shows that the overlay reaches the last column and row.
        Rgb8 p = screenPixel(799, 599);
        EXPECT_NEAR(p.g, 255 - a, 2) << "alpha " << a;
    }
}

TEST_F(FaderTest, AStartRestartsCountingEvenMidFade) {
    startFadeIn(f, 120, 0);
    // Stops a quarter of the way in, so a start that kept the old count would show an alpha other
    // than 0 below.
    steps(30);
    startFadeOut(f, 120, 0);
    EXPECT_EQ(stepFader(f), FaderState::FadeOut);
    EXPECT_EQ(alpha(), 0) << "a fade-out begins fully visible";
    EXPECT_EQ(f.elapsed, 1);

    steps(50);
    startFadeIn(f, 120, 0);
    EXPECT_EQ(stepFader(f), FaderState::FadeIn);
    EXPECT_EQ(alpha(), 255) << "a fade-in begins fully covered";

    // Restarting from the resting states works the same way.
    steps(119);
    // The fade-in had taken one step, so 119 more complete its 120.
    ASSERT_EQ(f.state, FaderState::Clear);
    startFadeOut(f, 2, 0);
    EXPECT_EQ(stepFader(f), FaderState::FadeOut);
    EXPECT_EQ(stepFader(f), FaderState::Covered);
    startFadeIn(f, 2, 0);
    EXPECT_EQ(stepFader(f), FaderState::FadeIn);
    EXPECT_EQ(alpha(), 255);
}

Uint32 overlayPixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    // The pitch is in bytes and a pixel takes four, so the row offset is divided by 4. The pitch
    // is used instead of the width because rows may be padded.
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_UnlockSurface(s);
    return p;
}

void setOverlayPixel(SDL_Surface* s, int x, int y, Uint32 p) {
    SDL_LockSurface(s);
    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = p;
    SDL_UnlockSurface(s);
}

TEST_F(FaderTest, RefillsTheOverlayOnlyForADifferentColour) {
    // Both colours are mapped through the overlay's own format, so they can be compared directly
    // with its raw pixels.
    Uint32 red = SDL_MapRGB(f.overlay->format, 255, 0, 0);
    Uint32 marker = SDL_MapRGB(f.overlay->format, 0, 255, 0);

    // Same colour as now: the pixels are left alone.
    setOverlayPixel(f.overlay, 5, 5, marker);
    startFadeOut(f, 120, 0);
    EXPECT_EQ(overlayPixel(f.overlay, 5, 5), marker);
    EXPECT_EQ(f.overlayColour, 0u);

    // A new colour fills every pixel and is remembered.
    startFadeIn(f, 120, red);
    EXPECT_EQ(f.overlayColour, red);
    EXPECT_EQ(overlayPixel(f.overlay, 5, 5), red);
    EXPECT_EQ(overlayPixel(f.overlay, 799, 599), red);

    // Planted again, because the refill with red wiped out the first marker.
    setOverlayPixel(f.overlay, 5, 5, marker);
    startFadeOut(f, 120, red);
    EXPECT_EQ(overlayPixel(f.overlay, 5, 5), marker);

    startFadeOut(f, 120, 0);
    EXPECT_EQ(overlayPixel(f.overlay, 5, 5), 0u);
    EXPECT_EQ(f.overlayColour, 0u);
}

TEST_F(FaderTest, TheFirstColourIsReadWithRedInTheLowestByte) {
    ScreenFader tinted{};
    initScreenFader(tinted, 0x000000FFu); // red in the set-up layout
    // Setting up only keeps the colour; the surface exists once createFaderOverlay has run.
    EXPECT_EQ(tinted.overlay, nullptr);
    createFaderOverlay(tinted);
    ASSERT_NE(tinted.overlay, nullptr);
    EXPECT_EQ(tinted.overlay->w, ScreenWidth);
    EXPECT_EQ(tinted.overlay->h, ScreenHeight);
    Uint8 r, g, b;
    // Reading back through the overlay's format gives the true red, green and blue whatever order
    // its masks use, so a swapped red and blue would show here.
    SDL_GetRGB(overlayPixel(tinted.overlay, 400, 300), tinted.overlay->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    freeFaderOverlay(tinted);
    EXPECT_EQ(tinted.overlay, nullptr);
}

TEST_F(FaderTest, ADurationBelowOneGivesAOneStepFade) {
    for (int duration : {0, -1, -120}) {
        startFadeOut(f, duration, 0);
        // The only step shows the alpha for zero frames counted, which is 0 going out and 255
        // coming in, and already returns the resting state.
        EXPECT_EQ(stepFader(f), FaderState::Covered) << duration;
        EXPECT_EQ(alpha(), 0) << duration;
        EXPECT_EQ(stepFader(f), FaderState::Covered) << duration;

        startFadeIn(f, duration, 0);
        EXPECT_EQ(stepFader(f), FaderState::Clear) << duration;
        EXPECT_EQ(alpha(), 255) << duration;
        EXPECT_EQ(stepFader(f), FaderState::Clear) << duration;
    }
}

TEST_F(FaderTest, ANeverStartedFaderDrawsNothing) {
    clearScreen(255, 255, 255);
    // Before any start call the state is Unset, and stepping neither changes it nor draws the
    // overlay.
    EXPECT_EQ(stepFader(f), FaderState::Unset);
    EXPECT_TRUE(screenPixel(400, 300) == (Rgb8{255, 255, 255}));
}

// The black overlay is drawn by darkening the screen in place, at every
// alpha under the SDL we run on: a darkening that SDL's blend does not
// confirm would leave the fade to SDL's blend, which draws right too, so
// only this tells. Then, at every alpha, every pixel's colours are what
// SDL's own blend of the overlay writes, on a frame of every byte value
// (the divisor was checked on a strip of 1024 pixels only); and for a
// tinted overlay, which SDL still blends.
TEST_F(FaderTest, DrawsEveryAlphaAsSdlBlendsTheOverlay) {
    SDL_Surface* frame = SDL_DisplayFormat(screen);
    ASSERT_NE(frame, nullptr);
    fillColourRamp(static_cast<Uint32*>(frame->pixels),
                   static_cast<size_t>(frame->pitch / 4) * frame->h);
    EXPECT_TRUE(f.darkenBy == 256 || f.darkenBy == 255)
        << "darkened in place at every alpha, not " << f.darkenBy;
    ScreenFader tinted{};
    initScreenFader(tinted, 0x00336699u);
    createFaderOverlay(tinted);
    for (ScreenFader* fader : {&f, &tinted}) {
        for (int a = 0; a < 256; a++) {
            SDL_SetAlpha(fader->overlay, SDL_SRCALPHA, static_cast<Uint8>(a));
            SDL_BlitSurface(frame, nullptr, screen, nullptr);
            SDL_BlitSurface(fader->overlay, nullptr, screen, nullptr);
            const std::vector<Uint32> blended = screenSnapshot();
            SDL_BlitSurface(frame, nullptr, screen, nullptr);
            fader->state = FaderState::Covered; // draws at the alpha it has
            stepFader(*fader);
            ASSERT_TRUE(screenSnapshot() == blended)
                << "alpha " << a << (fader == &f ? "" : ", tinted");
        }
    }
    freeFaderOverlay(tinted);
    SDL_FreeSurface(frame);
}

} // namespace
