/*
 * Draws text links against a fixed right edge and top, then checks both the returned button state
 * and the pixels on the screen. A separate rendering of the same label supplies its size and one
 * sample pixel each of text and background, from which the link's left edge and the points to
 * probe follow. The pointer and button are passed as plain arguments, so no mouse events are
 * needed. The tests take the hot area first, then colours and results, then a label that gives no
 * rendering.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include "app/assets.h"
#include "draw/text_link.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

const Rgb8 Backdrop = {0, 0, 255};
const Rgb8 Red = {255, 0, 0};
const Rgb8 Orange = {255, 165, 0};
const Rgb8 DarkGreen = {0, 100, 0};

// The text ends one column before this, at 529, but the hot area includes column 530 itself.
constexpr int Right = 530;
constexpr int Top = 510;

// The link's own rendering, made again here to know its size and which of
// its pixels are text (palette entry 1) and which are background (entry 0).
struct Rendering {
    int w = 0, h = 0;
    int inkX = -1, inkY = -1;     // a text pixel
    int paperX = -1, paperY = -1; // a background pixel
};

Rendering renderingOf(const char* label, TTF_Font* font) {
    SDL_Color red = {255, 0, 0, 0};
    SDL_Surface* s = TTF_RenderText_Solid(font, label, red);
    Rendering r;
    // The zero size and the -1 positions tell the caller that nothing was rendered; the assertions
    // in the tests stop there before using them.
    if (s == nullptr) {
        return r;
    }
    r.w = s->w;
    r.h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        for (int x = 0; x < s->w; x++) {
            // A solid rendering is an 8-bit palette surface, so each pixel is one byte and the
            // pitch can be used as it is.
            Uint8 index = static_cast<Uint8*>(s->pixels)[y * s->pitch + x];
            // The position stays at -1 until the first match, so the first pixel of each kind in
            // row order is kept.
            if (index == 1 && r.inkX < 0) {
                r.inkX = x;
                r.inkY = y;
            } else if (index == 0 && r.paperX < 0) {
                r.paperX = x;
                r.paperY = y;
            }
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return r;
}

TEST(TextLink, HotAreaTakesOneMoreColumnAndRowThanTheText) {
    startTestWorld();
    Rendering r = renderingOf("Next", assets.font30);
    ASSERT_GT(r.w, 0);
    // Columns left to Right inclusive make w + 1, and rows Top to bottom inclusive make h + 1. The
    // cases test the corners of that area and points one pixel outside it.
    int left = Right - r.w;
    int bottom = Top + r.h; // one row below the text
    int midX = left + r.w / 2;
    int midY = Top + r.h / 2;
    struct Case {
        int x, y;
        ButtonState result;
    } cases[] = {
        {left, Top, ButtonState::Hovered},          {Right, bottom, ButtonState::Hovered},
        {Right, Top, ButtonState::Hovered},         {left, bottom, ButtonState::Hovered},
        {midX, midY, ButtonState::Hovered},         {left - 1, midY, ButtonState::Idle},
        {Right + 1, midY, ButtonState::Idle},       {midX, Top - 1, ButtonState::Idle},
        {midX, bottom + 1, ButtonState::Idle},      {left - 1, Top - 1, ButtonState::Idle},
        {Right + 1, bottom + 1, ButtonState::Idle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawTextLink("Next", Right, Top, c.x, c.y, false, assets.font30, false), c.result)
            << "mouse at (" << c.x << ", " << c.y << ")";
        // A press is reported only inside the same area.
        EXPECT_EQ(drawTextLink("Next", Right, Top, c.x, c.y, true, assets.font30, true),
                  c.result == ButtonState::Hovered ? ButtonState::Pressed : ButtonState::Idle)
            << "press at (" << c.x << ", " << c.y << ")";
    }
}

TEST(TextLink, ColourAndResultFollowTheMouse) {
    startTestWorld();
    Rendering r = renderingOf("Previous", assets.font30);
    ASSERT_GE(r.inkX, 0);
    ASSERT_GE(r.paperX, 0);
    int left = Right - r.w;
    int overX = left + r.w / 2, overY = Top + r.h / 2;
    int awayX = 100, awayY = 100;
    struct Case {
        const char* what;
        // The two button flags differ after the first frame of a press: pressedNow marks the
        // moment of going down, buttonDown the whole hold. The colour follows buttonDown and the
        // result follows pressedNow, so a held link is green but only Hovered.
        bool over, pressedNow, buttonDown;
        Rgb8 colour;
        ButtonState result;
    } cases[] = {
        {"away, button up", false, false, false, Red, ButtonState::Idle},
        {"away, button held", false, false, true, Red, ButtonState::Idle},
        {"away, pressed now", false, true, true, Red, ButtonState::Idle},
        {"over, button up", true, false, false, Orange, ButtonState::Hovered},
        {"over, pressed now", true, true, true, DarkGreen, ButtonState::Pressed},
        {"over, held since earlier", true, false, true, DarkGreen, ButtonState::Hovered},
    };
    for (const Case& c : cases) {
        // Blue matches none of the link's colours, so both missing text and a filled background
        // can be told apart from a correct draw.
        clearScreen(Backdrop.r, Backdrop.g, Backdrop.b);
        int mx = c.over ? overX : awayX, my = c.over ? overY : awayY;
        EXPECT_EQ(
            drawTextLink("Previous", Right, Top, mx, my, c.pressedNow, assets.font30, c.buttonDown),
            c.result)
            << c.what;
        Rgb8 ink = screenPixel(left + r.inkX, Top + r.inkY);
        EXPECT_TRUE(ink == c.colour) << c.what << ": text drawn in (" << int(ink.r) << ", "
                                     << int(ink.g) << ", " << int(ink.b) << ")";
        EXPECT_TRUE(screenPixel(left + r.paperX, Top + r.paperY) == Backdrop)
            << c.what << ": the text's background must stay transparent";
        EXPECT_TRUE(screenPixel(Right, Top + r.inkY) == Backdrop)
            << c.what << ": nothing is drawn at or right of the right edge";
    }
}

TEST(TextLink, ALabelThatCannotBeRenderedDrawsNothing) {
    startTestWorld();
    clearScreen(Backdrop.r, Backdrop.g, Backdrop.b);
    // The whole screen is compared, since a label without a rendering has no area of its own to
    // probe.
    std::vector<Uint32> before = screenSnapshot();
    // The pointer sits on the right edge, which any rendering would cover.
    EXPECT_EQ(drawTextLink("", Right, Top, Right, Top, true, assets.font30, true),
              ButtonState::Idle);
    EXPECT_TRUE(screenSnapshot() == before);
}

} // namespace
