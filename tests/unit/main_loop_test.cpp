#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "app/about_panel.h"
#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "draw/present.h"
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

} // namespace

// The clock the pace reads and sleeps on, as the tests below drive it:
// microseconds that move only when the pace sleeps (or looks: each look
// costs one, so a loop that never sleeps still ends, and shows in `looks`).
// SDL_GetTicks, SDL_Delay, nanosleep and SDL_WM_SetCaption are wrapped in
// this binary (tests/CMakeLists.txt); with the clock off they pass through.
struct FakeClock {
    bool on = false;
    Uint64 micros = 0;
    std::deque<int> delayErrors; // how late each next SDL_Delay wakes (< 0: early); then on time
    int sleepLateMicros = 0;     // how late every short sleep wakes
    int looks = 0;
    std::vector<Uint32> sleepTicks; // the ticks when each sleep began
    std::vector<std::string> titles;
};
FakeClock fakeClock;

extern "C" {
Uint32 __real_SDL_GetTicks();
void __real_SDL_Delay(Uint32 ms);
int __real_nanosleep(const timespec* request, timespec* remaining);
void __real_SDL_WM_SetCaption(const char* title, const char* icon);

Uint32 __wrap_SDL_GetTicks() {
    if (!fakeClock.on) {
        return __real_SDL_GetTicks();
    }
    fakeClock.looks++;
    fakeClock.micros++;
    return static_cast<Uint32>(fakeClock.micros / 1000);
}
void __wrap_SDL_Delay(Uint32 ms) {
    if (!fakeClock.on) {
        __real_SDL_Delay(ms);
        return;
    }
    fakeClock.sleepTicks.push_back(static_cast<Uint32>(fakeClock.micros / 1000));
    Sint64 error = 0;
    if (!fakeClock.delayErrors.empty()) {
        error = fakeClock.delayErrors.front();
        fakeClock.delayErrors.pop_front();
    }
    fakeClock.micros += static_cast<Uint64>(std::max<Sint64>(0, Sint64{ms} * 1000 + error));
}
int __wrap_nanosleep(const timespec* request, timespec* remaining) {
    if (!fakeClock.on) {
        return __real_nanosleep(request, remaining);
    }
    fakeClock.sleepTicks.push_back(static_cast<Uint32>(fakeClock.micros / 1000));
    fakeClock.micros += static_cast<Uint64>(request->tv_sec * 1000000 + request->tv_nsec / 1000 +
                                            fakeClock.sleepLateMicros);
    return 0;
}
void __wrap_SDL_WM_SetCaption(const char* title, const char* icon) {
    if (fakeClock.on) {
        fakeClock.titles.push_back(title);
    }
    __real_SDL_WM_SetCaption(title, icon);
}
}

namespace {

struct FakeClockTest : LoopTest {
    void SetUp() override {
        LoopTest::SetUp();
        fakeClock = FakeClock{};
        fakeClock.on = true;
    }
    void TearDown() override { fakeClock.on = false; }
};

// The pace ends the frame at the first look that shows 16 ms since its start,
// whether SDL_Delay wakes early, on time or late, and across the wrap of the
// 32-bit ticks; it never sleeps once the ticks show 16, and looks once a sleep.
// Only a delay that wakes past 16 by itself ends the frame later.
TEST_F(FakeClockTest, ThePaceEndsTheFrameWhenTheTicksShow16) {
    constexpr Uint32 WrapsAt16 = 0xFFFFFFF0u, WrapsAt2 = 0xFFFFFFFEu; // ms into the frame
    struct Case {
        const char* what;
        Uint32 startTicks;
        int phase; // microseconds into the frame's first tick when it starts
        int took;  // microseconds the frame took before the pace
        int delayError, sleepLate;
        Sint32 end; // ticks since the start when the pace returns
    } cases[] = {
        {"done at once, SDL_Delay on time", 1000, 700, 0, 0, 0, 16},
        {"done at 3, SDL_Delay 0.8 ms early", 1000, 700, 3000, -800, 0, 16},
        {"done at 3, SDL_Delay 0.6 ms late", 1000, 700, 3000, 600, 0, 16},
        {"started early in its tick, SDL_Delay 1.2 ms late", 1000, 100, 3000, 1200, 0, 16},
        {"SDL_Delay 5 ms late on a busy machine", 1000, 700, 3000, 5000, 0, 20},
        {"done at 14, short sleeps 0.4 ms late", 1000, 700, 14000, 0, 400, 16},
        {"done at 15: short sleeps only", 1000, 200, 15000, 0, 0, 16},
        {"done at 16: no wait", 1000, 700, 16000, 0, 0, 16},
        {"done at 30: no wait", 1000, 700, 30000, 0, 0, 30},
        {"the ticks wrap at 16, SDL_Delay on time", WrapsAt16, 700, 3000, 0, 0, 16},
        {"the ticks wrap at 16, SDL_Delay 0.8 ms early", WrapsAt16, 700, 3000, -800, 0, 16},
        {"the ticks wrap at 2, SDL_Delay 0.6 ms late", WrapsAt2, 700, 3000, 600, 0, 16},
    };
    for (const Case& c : cases) {
        fakeClock = FakeClock{};
        fakeClock.on = true;
        fakeClock.micros = Uint64{c.startTicks} * 1000 + static_cast<Uint64>(c.phase);
        fakeClock.delayErrors = {c.delayError};
        fakeClock.sleepLateMicros = c.sleepLate;
        const Uint32 start = SDL_GetTicks();
        fakeClock.micros += static_cast<Uint64>(c.took);
        const Uint32 end = SDL_GetTicks();
        fakeClock.looks = 0;

        paceFrame(start, end);

        const auto since = [&](Uint32 ticks) { return static_cast<Sint32>(ticks - start); };
        EXPECT_EQ(since(static_cast<Uint32>(fakeClock.micros / 1000)), c.end) << c.what;
        for (Uint32 t : fakeClock.sleepTicks) {
            EXPECT_LT(since(t), FrameMillis) << c.what << ": a sleep began at " << since(t);
        }
        EXPECT_LE(fakeClock.looks, static_cast<int>(fakeClock.sleepTicks.size()) + 1)
            << c.what << ": looks at the ticks without sleeping";
    }
}

// At rest the title is written only when its text changes: once while every
// frame takes 16 ms, then for a frame a busy machine wakes 3 ms late, and
// again when the next frame is on time.
TEST_F(FakeClockTest, TheTitleIsWrittenOnlyWhenItsTextChanges) {
    restAndExit();
    // runMainLoop keeps the title it last wrote for the whole process: a
    // pointer of this run's own makes its first title a new one.
    static int run = 0;
    const int x = 300 + run++;
    setMouse(x, 7, false);
    fakeClock.micros = 5000700;
    fakeClock.delayErrors = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3000};

    runMainLoop();

    const auto title = [&](int fps) {
        return statusLine(fps, x, 7, static_cast<int>(AboutPhase::Hidden), aboutHiddenOffset());
    };
    EXPECT_EQ(fakeClock.titles, (std::vector<std::string>{title(62), title(1000 / 18), title(62)}));
}

// An iconified window, for as many looks at SDL's app state as asked, and
// SDL_WaitEvent returning at once, counted. Wrapped in this binary like the
// clock above.
struct FakeHiding {
    bool on = false;
    int hiddenLooks = 0;
    int waits = 0;
};
FakeHiding fakeHiding;

} // namespace

extern "C" {
Uint8 __real_SDL_GetAppState();
int __real_SDL_WaitEvent(SDL_Event* event);

Uint8 __wrap_SDL_GetAppState() {
    if (fakeHiding.hiddenLooks > 0) {
        fakeHiding.hiddenLooks--;
        return SDL_APPMOUSEFOCUS;
    }
    return __real_SDL_GetAppState();
}
int __wrap_SDL_WaitEvent(SDL_Event* event) {
    if (fakeHiding.on) {
        fakeHiding.waits++;
        return 1;
    }
    return __real_SDL_WaitEvent(event);
}
}

namespace {

void pushEvent(Uint8 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_ACTIVEEVENT) {
        e.active = {SDL_ACTIVEEVENT, 1, SDL_APPACTIVE};
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// While the window is iconified no frame runs: the loop waits, handling the
// events. Shown again, the frame on show goes out whole though nothing moved
// (the restore was handled during the wait, not by a frame); a close ends the
// wait at once.
TEST_F(LoopTest, AnIconifiedWindowWaitsWithoutFrames) {
    // A frame as the real loop runs it: true when it had to be presented.
    auto frameShown = [&] {
        const bool shown = advanceFrame(loop);
        if (shown) {
            presentFrame(presenter);
        }
        return shown;
    };
    appFlags.menuActive = false;
    appFlags.helpActive = true;
    runFrames(loop, 200); // help page 1 at rest
    EXPECT_TRUE(frameShown()) << "the first frame the skip rule sees is drawn";
    EXPECT_FALSE(frameShown()) << "at rest: nothing to present";
    std::vector<unsigned char> before, after;
    captureFrameState(loop, before);

    fakeHiding = FakeHiding{true, 3, 0};
    pushEvent(SDL_ACTIVEEVENT);
    waitWhileHidden();
    EXPECT_EQ(fakeHiding.waits, 3);
    captureFrameState(loop, after);
    EXPECT_TRUE(before == after) << "nothing moved while hidden";
    EXPECT_TRUE(frameShown()) << "shown again: the frame goes out";
    EXPECT_FALSE(frameShown());

    fakeHiding = FakeHiding{true, 1000, 0};
    pushEvent(SDL_QUIT);
    waitWhileHidden();
    EXPECT_FALSE(appFlags.running);
    EXPECT_EQ(fakeHiding.waits, 1);
    fakeHiding = FakeHiding{};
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
