// The cases of a suite share one process: each must still find every shared
// record as a fresh start leaves it. Both cases below check that and then
// spoil everything, so whichever runs second fails if the reset before each
// case misses a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/mouse_input.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/test_world.h"

namespace {

// The buttons expected to be sliding in after a fresh start; each other entry of menuTable is
// expected to be Gone.
MenuButton* const mainFour[] = {&btnPlay, &btnHelp, &btnAbout, &btnExit};

// Checking also changes things: the poll takes an event off the queue and the rand check reseeds
// the generator. An ASSERT that fails returns from this function only, so the calling case still
// goes on to spoil the records.
void expectFreshRecords() {
    // A default-built AppFlags is the reference, so a changed default needs no edit here. The
    // fields are compared one by one, though: a new flag goes unchecked until it gets its own
    // line.
    const AppFlags fresh;
    EXPECT_EQ(appFlags.running, fresh.running);
    EXPECT_EQ(appFlags.pendingMenu, fresh.pendingMenu);
    EXPECT_EQ(appFlags.menuActive, fresh.menuActive);
    EXPECT_EQ(appFlags.pendingGame, fresh.pendingGame);
    EXPECT_EQ(appFlags.pendingHelp, fresh.pendingHelp);
    EXPECT_EQ(appFlags.gameActive, fresh.gameActive);
    EXPECT_EQ(appFlags.helpActive, fresh.helpActive);
    EXPECT_EQ(appFlags.aboutSliding, fresh.aboutSliding);
    EXPECT_EQ(appFlags.quitFromPause, fresh.quitFromPause);
    EXPECT_EQ(appFlags.exitRequested, fresh.exitRequested);
    EXPECT_EQ(AboutState, AboutPhase::Hidden);
    EXPECT_EQ(difficulty, Difficulty::Unset);

    for (const MenuEntry& e : menuTable) {
        const MenuButton& b = *e.button;
        SCOPED_TRACE(e.label);
        bool main =
            std::find(std::begin(mainFour), std::end(mainFour), e.button) != std::end(mainFour);
        EXPECT_EQ(b.state, ButtonState::Unset);
        EXPECT_EQ(b.prevState, ButtonState::Unset);
        EXPECT_EQ(b.slideState, main ? SlideState::SlidingIn : SlideState::Gone);
        EXPECT_EQ(b.slideOffset, ScreenWidth - e.x);
        EXPECT_EQ(b.x, e.x);
        EXPECT_EQ(b.label, e.label);
        ASSERT_NE(b.labelSurface, nullptr);
        EXPECT_GT(b.labelSurface->w, 0);
    }

    EXPECT_EQ(fader.state, FaderState::Unset);
    EXPECT_EQ(fader.duration, 0);
    EXPECT_EQ(fader.elapsed, 0);
    EXPECT_EQ(fader.overlayColour, FadeBlack);
    ASSERT_NE(fader.overlay, nullptr);
    EXPECT_TRUE(surfacePixel(fader.overlay, 400, 300) == (Rgb8{0, 0, 0}));

    EXPECT_EQ(board.phase, TurnPhase::Undealt);
    EXPECT_FALSE(board.pauseOpen);
    EXPECT_EQ(board.matchCount, 0);
    for (const auto& column : board.cells) {
        for (const CardCell& cell : column) {
            EXPECT_FALSE(cell.inPlay);
        }
    }

    EXPECT_FALSE(scriptedMouse.active);
    EXPECT_EQ(clickQueue.count, 0);
    EXPECT_FALSE(clickQueue.shownDown);
    SDL_Event event;
    EXPECT_EQ(SDL_PollEvent(&event), 0) << "an event was left in the queue";

    // The seed cannot be read back, so the next number is compared with the first one after
    // srand(1). A number drawn anywhere between the reset and this line would fail the check too.
    int first = std::rand();
    std::srand(1);
    EXPECT_EQ(first, std::rand()) << "rand is not seeded with 1";

    const SDL_Rect& clip = screen->clip_rect;
    EXPECT_TRUE(clip.x == 0 && clip.y == 0 && clip.w == ScreenWidth && clip.h == ScreenHeight);
    // Samples every 41st column and 37th row: a reset that blackened only a leftover 10 by 10 clip
    // corner would pass at (0, 0) and fail at (41, 0).
    for (int y = 0; y < ScreenHeight; y += 37) {
        for (int x = 0; x < ScreenWidth; x += 41) {
            ASSERT_TRUE(screenPixel(x, y) == (Rgb8{0, 0, 0})) << "at (" << x << ", " << y << ")";
        }
    }
}

// What a case may leave behind.
void spoilRecords() {
    // A record spoiled here needs its check in expectFreshRecords, and the value must differ from
    // the fresh one, or a missed reset passes unnoticed.
    appFlags.running = appFlags.menuActive = appFlags.pendingMenu = false;
    appFlags.gameActive = appFlags.helpActive = appFlags.pendingGame = appFlags.pendingHelp = true;
    appFlags.aboutSliding = appFlags.quitFromPause = appFlags.exitRequested = true;
    AboutState = AboutPhase::Leaving;
    difficulty = Difficulty::Hard;
    for (const MenuEntry& e : menuTable) {
        e.button->state = ButtonState::Pressed;
        e.button->prevState = ButtonState::Pressed;
        e.button->slideState = SlideState::SlidingOut;
        e.button->slideOffset = -123;
        e.button->x = 7;
    }
    startFadeOut(fader, 9, SDL_MapRGB(screen->format, 255, 0, 0));
    // Set after the call, because a fade that has just started has elapsed 0, the same as a fresh
    // fader.
    fader.elapsed = 5;
    std::srand(4);
    dealBoard(board, Difficulty::Normal);
    board.pauseOpen = true;
    scriptedMouse.active = true;
    scriptedMouse.sample = {5, 6, SDL_BUTTON(1)};
    clickQueue.count = 3;
    clickQueue.shownDown = true;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::rand();
    // The fill comes before the clip is narrowed: SDL_FillRect keeps to the clip rectangle, so the
    // other order would whiten only the 10 by 10 corner.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Rect corner = {0, 0, 10, 10};
    SDL_SetClipRect(screen, &corner);
}

TEST(FreshWorld, TheFirstCaseFindsFreshRecords) {
    expectFreshRecords();
    spoilRecords();
}

TEST(FreshWorld, TheNextCaseFindsThemFreshToo) {
    expectFreshRecords();
    spoilRecords();
}

} // namespace
