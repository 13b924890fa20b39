#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <chrono>

#include "app/about_panel.h"
#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

MenuButton* const mainFour[] = {&btnPlay, &btnHelp, &btnAbout, &btnExit};
MenuButton* const difficultyFour[] = {&btnEasy, &btnNormal, &btnHard, &btnBack};
MenuButton* const pauseThree[] = {&btnResume, &btnExitToMenu, &btnExitGame};

struct LoopTest : testing::Test {
    MainLoop loop;
    void SetUp() override {
        startTestWorld();
        resetProcessState();
        setMouse(0, 0, false);
        beginMainLoop(loop);
    }
};

TEST_F(LoopTest, StartsOnTheMenuFadingInOver48Frames) {
    EXPECT_EQ(loop.helpPage, 0);
    EXPECT_EQ(loop.aboutOffset, aboutHiddenOffset());
    EXPECT_EQ(fader.state, FaderState::FadeIn);
    EXPECT_EQ(fader.duration, FirstFadeInFrames);
    EXPECT_EQ(fader.elapsed, 0);

    clearScreen(255, 255, 255);
    runFrame(loop);
    EXPECT_EQ(loop.scroll.x, 641);
    EXPECT_EQ(loop.scroll.y, 641);
    EXPECT_EQ(loop.scroll.dx, 1);
    EXPECT_EQ(loop.scroll.dy, 1);
    EXPECT_TRUE(appFlags.menuActive);
    EXPECT_FALSE(appFlags.gameActive || appFlags.helpActive);
    EXPECT_TRUE(screenPixel(400, 300) == (Rgb8{0, 0, 0})) << "the first frame is all black";

    runFrames(loop, 46);
    EXPECT_EQ(fader.state, FaderState::FadeIn);
    runFrame(loop);
    EXPECT_EQ(fader.state, FaderState::Clear);
    EXPECT_TRUE(appFlags.menuActive) << "the first fade-in switches nothing";
}

void pushKey(SDLKey key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

TEST_F(LoopTest, EscapeOutsideAGameDoesNothing) {
    runFrames(loop, 15);
    pushKey(SDLK_ESCAPE);
    runFrame(loop);
    EXPECT_FALSE(board.pauseOpen);
    for (MenuButton* b : pauseThree) {
        EXPECT_EQ(b->slideState, SlideState::Gone) << b->label;
    }

    appFlags.menuActive = false;
    appFlags.helpActive = true;
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_ESCAPE);
    runFrame(loop);
    EXPECT_FALSE(board.pauseOpen);
    for (MenuButton* b : pauseThree) {
        EXPECT_EQ(b->slideState, SlideState::Gone) << b->label;
    }
    EXPECT_TRUE(appFlags.running);

    // In a game the same key opens the pause menu; other keys do nothing there.
    appFlags.helpActive = false;
    appFlags.gameActive = true;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    handleEvent(e);
    EXPECT_FALSE(board.pauseOpen);
    e.key.keysym.sym = SDLK_ESCAPE;
    handleEvent(e);
    EXPECT_TRUE(board.pauseOpen);
    for (MenuButton* b : pauseThree) {
        EXPECT_EQ(b->slideState, SlideState::SlidingIn) << b->label;
    }
}

TEST_F(LoopTest, ClosingTheWindowStillFinishesTheFrame) {
    runFrames(loop, 3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    int x = loop.scroll.x, steps = fader.elapsed;
    runFrame(loop);
    EXPECT_FALSE(appFlags.running);
    EXPECT_EQ(loop.scroll.x, x + 1) << "the menu was still drawn";
    EXPECT_EQ(fader.elapsed, steps + 1) << "the fader was still stepped";
}

TEST_F(LoopTest, ACoveredScreenSwitchesToTheFirstPendingOne) {
    struct Case {
        const char* what;
        bool fromMenu, fromGame, fromHelp;
        bool pendingMenu, pendingGame, pendingHelp;
        bool toMenu, toGame, toHelp;
    } cases[] = {
        {"menu to game", true, false, false, false, true, false, false, true, false},
        {"menu to help", true, false, false, false, false, true, false, false, true},
        {"help to menu", false, false, true, true, false, false, true, false, false},
        {"game to menu", false, true, false, true, false, false, true, false, false},
        {"game before the others", true, false, false, true, true, true, false, true, false},
        {"menu before help", false, false, true, true, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        resetProcessState();
        beginMainLoop(loop);
        dealBoard(board, Difficulty::Normal);
        board.pauseOpen = true;
        difficulty = Difficulty::Hard;
        AboutState = AboutPhase::Shown;
        loop.helpPage = 4;
        for (const MenuEntry& e : menuTable) {
            e.button->slideState = SlideState::Resting;
            e.button->slideOffset = 0;
        }
        appFlags.menuActive = c.fromMenu;
        appFlags.gameActive = c.fromGame;
        appFlags.helpActive = c.fromHelp;
        appFlags.pendingMenu = c.pendingMenu;
        appFlags.pendingGame = c.pendingGame;
        appFlags.pendingHelp = c.pendingHelp;
        startFadeOut(fader, 1, FadeBlack); // covered at this frame's step

        runFrame(loop);

        EXPECT_EQ(appFlags.menuActive, c.toMenu) << c.what;
        EXPECT_EQ(appFlags.gameActive, c.toGame) << c.what;
        EXPECT_EQ(appFlags.helpActive, c.toHelp) << c.what;
        EXPECT_FALSE(appFlags.pendingMenu || appFlags.pendingGame || appFlags.pendingHelp)
            << c.what;
        EXPECT_EQ(fader.state, FaderState::FadeIn) << c.what;
        EXPECT_EQ(fader.duration, ScreenFadeFrames) << c.what;
        EXPECT_EQ(fader.elapsed, 0) << c.what;
        EXPECT_EQ(AboutState, AboutPhase::Shown) << c.what;
        for (MenuButton* b : difficultyFour) {
            EXPECT_EQ(b->slideState, SlideState::Resting) << c.what;
        }
        for (MenuButton* b : pauseThree) {
            EXPECT_EQ(b->slideState, SlideState::Resting) << c.what;
        }
        if (c.toMenu) {
            EXPECT_EQ(loop.helpPage, 0) << c.what;
            for (MenuButton* b : mainFour) {
                EXPECT_EQ(b->slideState, SlideState::SlidingIn) << c.what;
                EXPECT_EQ(b->slideOffset, 0) << c.what;
            }
            EXPECT_TRUE(board.pauseOpen) << c.what << ": the board is left alone";
        }
        if (c.toGame) {
            EXPECT_EQ(board.phase, TurnPhase::P1PicksFirst) << c.what;
            EXPECT_FALSE(board.pauseOpen) << c.what << ": the new deal closes the pause menu";
            for (MenuButton* b : mainFour) {
                EXPECT_EQ(b->slideState, SlideState::Resting) << c.what;
            }
        }
    }
}

TEST_F(LoopTest, AFadeOutWithNothingPendingStaysCovered) {
    runFrames(loop, 48);
    appFlags.pendingMenu = appFlags.pendingGame = appFlags.pendingHelp = false;
    startFadeOut(fader, 3, FadeBlack);
    runFrames(loop, 3);
    EXPECT_EQ(fader.state, FaderState::Covered);
    int x = loop.scroll.x;
    runFrames(loop, 10);
    EXPECT_EQ(fader.state, FaderState::Covered);
    EXPECT_TRUE(appFlags.menuActive);
    EXPECT_FALSE(appFlags.gameActive || appFlags.helpActive);
    EXPECT_EQ(loop.scroll.x, x + 10) << "the menu goes on running under the cover";
}

// The main menu at rest with Exit just chosen: the real loop runs until Play
// has slid off the screen, a fixed number of frames.
void restAndExit() {
    for (MenuButton* b : mainFour) {
        b->slideState = SlideState::Resting;
        b->slideOffset = 0;
    }
    onExit();
}

// However fast a frame is done, the real loop waits out the rest of its 16 ms,
// as measured by two reads of SDL's millisecond ticks, each of which may be
// off by less than one: every frame lasts more than 14 ms. A lower bound
// only; a slow machine may take longer, never less.
TEST_F(LoopTest, TheRealLoopWaitsOutEveryFrame) {
    restAndExit();
    int frames = 0;
    while (appFlags.running) {
        runFrame(loop);
        frames++;
    }
    ASSERT_EQ(frames, 35) << "Play slides 700 pixels, 20 per frame";

    resetProcessState();
    restAndExit();
    auto start = std::chrono::steady_clock::now();
    runMainLoop();
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(appFlags.running);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(),
              frames * (FrameMillis - 2))
        << frames << " frames ended sooner than the pace allows";
}

// The wait ends by the tick counter: whatever part of the 16 ms a frame took,
// the ticks show at least 16 since its start once paceFrame returns, however
// the part left to short sleeps falls.
TEST(PaceFrame, EndsOnlyOnceTheTicksShow16SinceTheFrameStarted) {
    for (Uint32 tookMillis : {0u, 5u, 13u, 14u, 15u, 16u, 30u}) {
        const Uint32 now = SDL_GetTicks();
        const Uint32 start = now - tookMillis;
        paceFrame(start, now);
        EXPECT_GE(SDL_GetTicks() - start, static_cast<Uint32>(FrameMillis))
            << "a frame done at " << tookMillis;
    }
}

// Where the help viewer's links are clicked.
int helpLinkX(const char* label, int right) {
    int w = 0, h = 0;
    TTF_SizeText(assets.font30, label, &w, &h);
    return right - w / 2;
}
constexpr int HelpLinkY = HelpLinkTop + 15;

TEST_F(LoopTest, HelpAndBackGoThroughFadesAndStartAgainAtTheFirstPage) {
    const int nextX = helpLinkX("Next", NextRight), backX = helpLinkX("Back", BackRight);
    runFrames(loop, 15);

    clickFrames(loop, homeX(btnHelp),
                homeY(btnHelp)); // Help; the release frame is the fade's first step
    EXPECT_TRUE(appFlags.pendingHelp);
    setMouse(0, 0, false);
    runFrames(loop, 118);
    EXPECT_TRUE(appFlags.menuActive) << "the menu runs on under the fade-out";
    EXPECT_FALSE(appFlags.helpActive);
    runFrame(loop);
    EXPECT_TRUE(appFlags.helpActive);
    EXPECT_FALSE(appFlags.menuActive);
    EXPECT_EQ(loop.helpPage, 0);
    EXPECT_EQ(fader.state, FaderState::FadeIn);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::Gone) << b->label;
    }

    clickFrames(loop, nextX, HelpLinkY);
    clickFrames(loop, nextX, HelpLinkY);
    EXPECT_EQ(loop.helpPage, 2);

    clickFrames(loop, backX, HelpLinkY);
    EXPECT_TRUE(appFlags.pendingMenu);
    EXPECT_EQ(fader.state, FaderState::FadeOut);
    setMouse(0, 0, false);
    runFrames(loop, 20);
    clickFrames(loop, nextX, HelpLinkY);
    EXPECT_EQ(loop.helpPage, 3) << "the links work under the fade-out";

    // Links act on the press, so the fade-out restarts in the press frame and
    // has taken two steps once the button is up again.
    clickFrames(loop, backX, HelpLinkY);
    EXPECT_EQ(fader.elapsed, 2);
    setMouse(0, 0, false);
    runFrames(loop, 117);
    EXPECT_TRUE(appFlags.helpActive);
    runFrame(loop);
    EXPECT_TRUE(appFlags.menuActive);
    EXPECT_FALSE(appFlags.helpActive || appFlags.gameActive);
    EXPECT_EQ(loop.helpPage, 0);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::SlidingIn) << b->label;
    }

    runFrames(loop, 16);
    EXPECT_EQ(btnHelp.slideState, SlideState::Resting);
    EXPECT_EQ(btnHelp.x + btnHelp.slideOffset, 490);
    clickFrames(loop, homeX(btnHelp), homeY(btnHelp));
    setMouse(0, 0, false);
    runFrames(loop, 119);
    EXPECT_TRUE(appFlags.helpActive);
    EXPECT_EQ(loop.helpPage, 0) << "the second visit starts at the first page too";
}

} // namespace
