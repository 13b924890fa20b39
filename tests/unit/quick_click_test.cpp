// Clicks shorter than a frame: a press and its release that arrive together
// (a touchpad's tap) must act like a click held across frames. First the
// frame's sample as the click queue derives it, then whole frames fed through
// SDL's own event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_flags.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

constexpr Uint8 Left = SDL_BUTTON(1);

SDL_MouseButtonEvent buttonEvent(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_MouseButtonEvent e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button = button;
    e.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.x = static_cast<Uint16>(x);
    e.y = static_cast<Uint16>(y);
    return e;
}

// "x,y down" or "x,y up", with any bits beyond the left button's appended.
std::string show(const MouseSample& m) {
    std::string s = std::to_string(m.x) + "," + std::to_string(m.y) +
                    ((m.buttons & Left) != 0 ? " down" : " up");
    if ((m.buttons & ~Left) != 0) {
        s += " +" + std::to_string(m.buttons & ~Left);
    }
    return s;
}

struct Edge {
    bool down;
    int x, y;
    Uint8 button;
};

TEST(ClickQueue, EachFrameShowsTheNextEdgeThatChangesWhatWasShown) {
    const Edge pressA = {true, 10, 20, SDL_BUTTON_LEFT},
               releaseA = {false, 11, 21, SDL_BUTTON_LEFT};
    const Edge pressB = {true, 30, 40, SDL_BUTTON_LEFT},
               releaseB = {false, 31, 41, SDL_BUTTON_LEFT};
    const MouseSample up = {50, 60, 0}, down = {50, 60, Left};
    const MouseSample rightHeld = {50, 60, SDL_BUTTON(3)};
    struct Case {
        const char* what;
        bool shownDown;          // before the first frame
        std::vector<Edge> edges; // drained by the first frame
        MouseSample base;        // SDL's state in every frame
        std::vector<std::string> frames;
    } cases[] = {
        {"a tap: down at the press, up at the release, then SDL's state",
         false,
         {pressA, releaseA},
         up,
         {"10,20 down", "11,21 up", "50,60 up"}},
        {"two taps: down, up, down, up, in order, each at its place",
         false,
         {pressA, releaseA, pressB, releaseB},
         up,
         {"10,20 down", "11,21 up", "30,40 down", "31,41 up", "50,60 up"}},
        {"a press SDL still holds: at the press, then SDL's state",
         false,
         {pressA},
         down,
         {"10,20 down", "50,60 down", "50,60 down"}},
        {"a held button's release: up at the release, then SDL's state",
         true,
         {releaseA},
         up,
         {"11,21 up", "50,60 up"}},
        {"released and pressed again before the press came: up at the release",
         true,
         {releaseA},
         down,
         {"11,21 up", "50,60 down"}},
        {"releases while the button shows up: SDL's state",
         false,
         {releaseA, releaseB},
         up,
         {"50,60 up"}},
        {"a press while shown down is dropped, the release after it shows",
         true,
         {pressA, releaseA, pressB},
         down,
         {"11,21 up", "30,40 down", "50,60 down"}},
        {"other buttons held keep their bits",
         false,
         {pressA, releaseA},
         rightHeld,
         {"10,20 down +4", "11,21 up +4", "50,60 up +4"}},
        {"the right button and the wheel are ignored",
         false,
         {{true, 10, 20, SDL_BUTTON_RIGHT},
          {false, 10, 20, SDL_BUTTON_RIGHT},
          {true, 10, 20, SDL_BUTTON_WHEELUP},
          {false, 10, 20, SDL_BUTTON_WHEELDOWN}},
         up,
         {"50,60 up", "50,60 up"}},
    };
    for (const Case& c : cases) {
        ClickQueue q{};
        q.shownDown = c.shownDown;
        for (const Edge& e : c.edges) {
            queueButtonEvent(q, buttonEvent(e.down, e.x, e.y, e.button));
        }
        std::vector<std::string> got;
        for (size_t i = 0; i < c.frames.size(); i++) {
            got.push_back(show(frameMouse(q, c.base)));
        }
        EXPECT_EQ(got, c.frames) << c.what;
        EXPECT_EQ(q.count, 0) << c.what;
    }
}

TEST(ClickQueue, AFullQueueDropsWhatComesAndSDLsStateHealsTheRest) {
    ClickQueue q{};
    const int taps = MaxQueuedEdges; // twice as many edges as fit
    for (int i = 0; i < taps; i++) {
        queueButtonEvent(q, buttonEvent(true, i, 0));
        queueButtonEvent(q, buttonEvent(false, i, 0));
    }
    ASSERT_EQ(q.count, MaxQueuedEdges);
    // The first half of the taps, in order, each press at its own place.
    const MouseSample base = {500, 500, 0};
    for (int i = 0; i < MaxQueuedEdges / 2; i++) {
        EXPECT_EQ(show(frameMouse(q, base)), std::to_string(i) + ",0 down") << "tap " << i;
        EXPECT_EQ(show(frameMouse(q, base)), std::to_string(i) + ",0 up") << "tap " << i;
    }
    EXPECT_EQ(show(frameMouse(q, base)), "500,500 up");

    // Shown down, and the release that would end the queue dropped: the
    // last press that got in shows, then SDL's state lets the button go.
    ClickQueue held{};
    held.shownDown = true;
    for (int i = 0; i < MaxQueuedEdges + 1; i++) {
        queueButtonEvent(held, buttonEvent(i % 2 == 1, 7, 7));
    }
    ASSERT_EQ(held.count, MaxQueuedEdges);
    for (int i = 0; i < MaxQueuedEdges; i++) {
        EXPECT_EQ(show(frameMouse(held, base)), i % 2 == 1 ? "7,7 down" : "7,7 up") << "edge " << i;
    }
    EXPECT_EQ(show(frameMouse(held, base)), "500,500 up");
}

// Whole frames through the main loop's own step, the events pushed into SDL's
// queue before a frame the way a touchpad delivers a tap.
struct QuickClickTest : testing::Test {
    MainLoop loop;
    void SetUp() override {
        startTestWorld();
        resetProcessState();
        setMouse(Away.x, Away.y, false);
        beginMainLoop(loop);
    }

    // Over nothing on any screen: the menu background, the game's side panel.
    static constexpr MouseSample Away = {90, 300, 0};

    static void push(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.button = buttonEvent(down, x, y, button);
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    static void pushTap(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        push(true, x, y, button);
        push(false, x, y, button);
    }
    static void pushMotion(int x, int y) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }

    // Frames through the skip rule, so a frame it wrongly left out loses the click.
    void frames(int n) {
        for (int i = 0; i < n; i++) {
            advanceFrame(loop);
        }
    }

    void restOnHelp() {
        appFlags.menuActive = false;
        appFlags.helpActive = true;
        fader.state = FaderState::Clear;
        frames(3);
    }

    void restOnTheGame() {
        enterGameScreen();
        dealBoard(board, Difficulty::Normal);
        fader.state = FaderState::Clear;
        frames(3);
    }

    void restOnTheMainMenu() {
        fader.state = FaderState::Clear;
        frames(16);
        ASSERT_EQ(btnHelp.slideState, SlideState::Resting);
    }
};

// Well inside "Next", whatever the font makes of its width.
constexpr int NextX = NextRight - 10, LinkY = HelpLinkTop + 15;

int cellX(int col) {
    return CellCentreX + CellPitch * col;
}

TEST_F(QuickClickTest, ATapTurnsAHelpPageWhereItHappenedInItsOwnFrame) {
    restOnHelp();
    ASSERT_GT(loop.skip.skipped, 0) << "the page at rest is skipped";
    pushTap(NextX, LinkY);
    frames(1);
    EXPECT_EQ(loop.helpPage, 1) << "the pointer is elsewhere; the press was on Next";
    EXPECT_EQ(loop.mouse.x, NextX);
    frames(5);
    EXPECT_EQ(loop.helpPage, 1) << "one tap, one page";
    EXPECT_EQ(loop.mouse.x, Away.x) << "SDL's state again once the tap is shown";

    pushTap(NextX, LinkY);
    pushTap(NextX, LinkY);
    pushTap(NextX, LinkY);
    frames(8);
    EXPECT_EQ(loop.helpPage, 4) << "three taps in one frame, three pages";

    pushTap(NextX, LinkY, SDL_BUTTON_RIGHT);
    pushTap(NextX, LinkY, SDL_BUTTON_MIDDLE);
    frames(4);
    EXPECT_EQ(loop.helpPage, 4) << "other buttons do nothing";
}

TEST_F(QuickClickTest, TwoTapsOnTwoCardsPickBothInOrder) {
    restOnTheGame();
    pushTap(cellX(2), CellCentreY);
    pushTap(cellX(5), CellCentreY + CellPitch);
    frames(1);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
    EXPECT_EQ(board.firstCol, 2);
    EXPECT_EQ(board.firstRow, 0);
    frames(3);
    EXPECT_EQ(board.phase, TurnPhase::P1Verdict);
    EXPECT_EQ(board.secondCol, 5);
    EXPECT_EQ(board.secondRow, 1);
}

// A menu button acts when the button is released over it, and a tap's
// release was, wherever SDL's pointer is by the frame that shows it.
TEST_F(QuickClickTest, ATapOnAMenuButtonRunsItsActionOnTheFrameAfter) {
    const MouseSample onHelp = {homeX(btnHelp), homeY(btnHelp), 0};
    struct Case {
        const char* what;
        MouseSample before, after; // SDL's pointer before and after the tap
    } cases[] = {
        {"the pointer stays where it tapped", onHelp, onHelp},
        {"SDL's pointer elsewhere all along", Away, Away},
        {"the pointer moves on in the tap's own events", onHelp, Away},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        setMouse(c.before.x, c.before.y, false);
        beginMainLoop(loop);
        restOnTheMainMenu();
        pushTap(onHelp.x, onHelp.y);
        if (c.after.x != c.before.x || c.after.y != c.before.y) {
            pushMotion(c.after.x, c.after.y);
        }
        setMouse(c.after.x, c.after.y, false);
        frames(1);
        EXPECT_EQ(btnHelp.state, ButtonState::Pressed);
        EXPECT_FALSE(appFlags.pendingHelp);
        frames(1);
        EXPECT_TRUE(appFlags.pendingHelp);
        EXPECT_EQ(fader.state, FaderState::FadeOut);
        EXPECT_EQ(fader.elapsed, 1) << "the fade-out started in this frame";
        frames(3);
        EXPECT_EQ(fader.elapsed, 4) << "Help acted once: a second action restarts the fade";
    }
}

TEST_F(QuickClickTest, APressAloneIsHeldAndActsOnceAndAReleaseAloneDoesNothing) {
    restOnTheGame();
    // SDL's state shows the press too: the button is still held.
    push(true, cellX(0), CellCentreY);
    setMouse(cellX(0), CellCentreY, true);
    frames(1);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
    setMouse(cellX(1), CellCentreY, true); // dragged onto another card
    frames(5);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond) << "a held button never clicks again";
    push(false, cellX(1), CellCentreY);
    setMouse(cellX(1), CellCentreY, false);
    frames(3);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond) << "a release picks nothing";

    // A release with nothing shown down, on a resting menu button: no action.
    resetProcessState();
    beginMainLoop(loop);
    restOnTheMainMenu();
    setMouse(homeX(btnHelp), homeY(btnHelp), false);
    push(false, homeX(btnHelp), homeY(btnHelp));
    frames(3);
    EXPECT_FALSE(appFlags.pendingHelp);

    // A press alone on it shows the pressed look and acts once, on release.
    push(true, homeX(btnHelp), homeY(btnHelp));
    setMouse(homeX(btnHelp), homeY(btnHelp), true);
    frames(4);
    EXPECT_EQ(btnHelp.state, ButtonState::Pressed);
    EXPECT_FALSE(appFlags.pendingHelp);
    push(false, homeX(btnHelp), homeY(btnHelp));
    setMouse(homeX(btnHelp), homeY(btnHelp), false);
    frames(1);
    EXPECT_TRUE(appFlags.pendingHelp);
}

} // namespace
