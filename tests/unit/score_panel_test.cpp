/*
 * Draws the score panel for several pairs of scores and compares the screen with the same strings
 * rendered separately in red on white. Expected positions are worked out from the rendered size of
 * each string, so the checks follow the font's real metrics instead of fixed widths. The screen is
 * cleared to green before each draw, so a stray write into the board area shows up as a pixel that
 * is no longer green.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/assets.h"
#include "game/score_panel.h"
#include "support/screen_compare.h"
#include "support/test_world.h"

namespace {

const SDL_Color Red = {255, 0, 0, 0};
const SDL_Color White = {255, 255, 255, 0};

// The size of the box the panel draws for `text`.
SDL_Rect rendered(TTF_Font* font, const std::string& text) {
    SDL_Surface* s = TTF_RenderText_Shaded(font, text.c_str(), Red, White);
    EXPECT_NE(s, nullptr) << text;
    // A failed rendering gives a 0 by 0 box, so the failure is reported above without a crash;
    // SDL_FreeSurface accepts null.
    SDL_Rect r = {0, 0, static_cast<Uint16>(s ? s->w : 0), static_cast<Uint16>(s ? s->h : 0)};
    SDL_FreeSurface(s);
    return r;
}

int textWidth(TTF_Font* font, const std::string& text) {
    return rendered(font, text).w;
}

int textHeight(TTF_Font* font, const std::string& text) {
    return rendered(font, text).h;
}

void expectShaded(const std::string& text, TTF_Font* font, int x, int y, int fromY = 0) {
    ScreenMatch m = compareShadedText(text.c_str(), font, Red, White, x, y, fromY);
    EXPECT_TRUE(m.shown()) << "\"" << text << "\" at " << x << "," << y << ": " << m.differing
                           << " of " << m.compared << " pixels differ";
}

} // namespace

TEST(ScorePanel, PlayerOneLeftAlignedPlayerTwoAndHeadingEndAt180) {
    startTestWorld();
    struct Case {
        int p1, p2;
        std::string one, two;
    } cases[] = {
        {0, 0, "0", "0"},       {3, 10, "3", "10"},     {-5, -5, "-5", "-5"},
        {12, -15, "12", "-15"}, {-100, 7, "-100", "7"},
    };
    // The names' boxes are drawn later and cover the scores' top rows.
    const int belowNames = NameTop + textHeight(assets.font20, "Player 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " vs " << c.p2);
        clearScreen(0, 128, 0);
        drawScorePanel(c.p1, c.p2);

        expectShaded(c.one, assets.font40, 0, ScoreTop, belowNames);
        expectShaded(c.two, assets.font40, SidePanelWidth - textWidth(assets.font40, c.two),
                     ScoreTop, belowNames);
        expectShaded("Player 1", assets.font20, 0, NameTop);
        expectShaded("Player 2", assets.font20,
                     SidePanelWidth - textWidth(assets.font20, "Player 2"), NameTop);
        int h = textHeight(assets.font30, "Stats");
        int top =
            HeadingCentreY - (h + 1) / 2; // centre - h/2 rounded down: 486 for 35 rows, 487 for 34
        expectShaded("Stats", assets.font30, 180 - textWidth(assets.font30, "Stats"), top);

        // Nothing reaches into the board area.
        for (int y = 440; y < 600; y++) {
            // The columns from 180 to 200 are checked one by one, since text running past the
            // panel's edge would land there first; beyond that every 50th column is enough.
            for (int x = 180; x < 800; x += (x < 200 ? 1 : 50)) {
                ASSERT_EQ(screenPixel(x, y), (Rgb8{0, 128, 0})) << x << "," << y;
            }
        }
    }
}
