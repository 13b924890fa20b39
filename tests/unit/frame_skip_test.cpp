// The rule that leaves out frames which cannot differ from the one on show,
// at its edges, through the main loop's own frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Over nothing on the game screen.
constexpr int RestX = 90, RestY = 300;

struct FrameSkipTest : testing::Test {
    MainLoop loop;
    void SetUp() override {
        startTestWorld();
        resetProcessState();
        setMouse(RestX, RestY, false);
        beginMainLoop(loop);
    }

    // The game screen with a fresh Normal deal and no fade running.
    void restOnTheGame() {
        enterGameScreen();
        dealBoard(board, Difficulty::Normal);
        fader.state = FaderState::Clear;
        fader.duration = fader.elapsed = ScreenFadeFrames;
    }

    // One frame through the main loop's step: "drawn" or "skipped".
    const char* step() {
        long drawn = loop.skip.drawn;
        advanceFrame(loop);
        return loop.skip.drawn > drawn ? "drawn" : "skipped";
    }

    // Frames with the input as it stands until one is skipped; how many were
    // drawn first (the button histories and looks take a frame or two to
    // catch up with a change), or -1 if none was skipped within ten.
    int settle() {
        for (int drawn = 0; drawn < 10; drawn++) {
            if (std::string(step()) == "skipped") {
                return drawn;
            }
        }
        return -1;
    }

    std::vector<std::string> steps(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; i++) {
            out.push_back(step());
        }
        return out;
    }
};

using Steps = std::vector<std::string>;

} // namespace

TEST_F(FrameSkipTest, AFrameIsSkippedOnlyAfterOneThatChangedNothing) {
    restOnTheGame();
    // The first frame has nothing to compare with.
    EXPECT_STREQ(step(), "drawn");
    EXPECT_GE(settle(), 0);
    EXPECT_EQ(steps(3), (Steps{"skipped", "skipped", "skipped"}));

    // A press turns a card: the frame after it, with the same input, is
    // still drawn (the last one changed the state), and so on until one
    // changes nothing.
    setMouse(CellCentreX, CellCentreY, true);
    EXPECT_STREQ(step(), "drawn");
    EXPECT_EQ(board.cells[0][0].state, CardState::Turned);
    EXPECT_STREQ(step(), "drawn");
    EXPECT_GE(settle(), 0);
}

TEST_F(FrameSkipTest, OnePixelOrOneButtonBitIsNewInput) {
    restOnTheGame();
    ASSERT_GE(settle(), 0);
    struct Case {
        const char* what;
        int x, y;
        Uint8 buttons;
    } cases[] = {
        {"one pixel right", RestX + 1, RestY, 0},
        {"one pixel down", RestX + 1, RestY + 1, 0},
        {"the right button", RestX + 1, RestY + 1, SDL_BUTTON(3)},
        {"the middle button too", RestX + 1, RestY + 1, SDL_BUTTON(3) | SDL_BUTTON(2)},
        {"both let go", RestX + 1, RestY + 1, 0},
    };
    for (const Case& c : cases) {
        scriptedMouse.sample = {c.x, c.y, c.buttons};
        EXPECT_STREQ(step(), "drawn") << c.what;
        EXPECT_GE(settle(), 0) << c.what << ", then held still";
    }
}

TEST_F(FrameSkipTest, AnimationsAtRestAreSkippedAndMovingOnesNever) {
    restOnTheGame();
    // The pause menu sliding in: every frame moves it.
    board.pauseOpen = true;
    setPauseButtonsSliding(SlideState::SlidingIn);
    int framesToRest = 0;
    while (btnResume.slideState != SlideState::Resting && framesToRest < 100) {
        EXPECT_STREQ(step(), "drawn") << "frame " << framesToRest << " of the slide";
        framesToRest++;
    }
    EXPECT_EQ(framesToRest, 25);
    // At rest, the paused board is a still picture.
    EXPECT_GE(settle(), 0);

    // A fade-out over it: each step darkens; the covered screen then holds
    // still although the fader goes on drawing its overlay.
    startFadeOut(fader, 5, FadeBlack);
    EXPECT_EQ(steps(5), (Steps{"drawn", "drawn", "drawn", "drawn", "drawn"}));
    EXPECT_EQ(fader.state, FaderState::Covered);
    EXPECT_GE(settle(), 0);
}

TEST_F(FrameSkipTest, EventsThatChangeStateAreDrawnAndUncoveringPresentsAgain) {
    restOnTheGame();
    ASSERT_GE(settle(), 0);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    EXPECT_STREQ(step(), "drawn") << "Escape opens the pause menu";
    EXPECT_TRUE(board.pauseOpen);

    setPauseButtonsSliding(SlideState::Resting);
    ASSERT_GE(settle(), 0);
    SDL_Event ignored{};
    ignored.type = SDL_KEYDOWN;
    ignored.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&ignored);
    EXPECT_TRUE(advanceFrame(loop) == false) << "a key the game ignores changes nothing";

    // What is shown again is the last frame drawn: nothing cleared it. A
    // switch to fullscreen and back (twice F11, twice Alt+Enter) shows it on
    // the new window each time.
    std::vector<Uint32> shown = screenSnapshot();
    struct Lost {
        Uint8 type;
        SDLKey key;
        SDLMod mod;
        bool fullscreenAfter;
    } lostEvents[] = {
        {SDL_VIDEOEXPOSE, SDLK_UNKNOWN, KMOD_NONE, false},
        {SDL_ACTIVEEVENT, SDLK_UNKNOWN, KMOD_NONE, false},
        {SDL_VIDEORESIZE, SDLK_UNKNOWN, KMOD_NONE, false},
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, true},
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, false},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, true},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, false},
    };
    for (const Lost& l : lostEvents) {
        SDL_Event lost{};
        lost.type = l.type;
        lost.key.keysym.sym = l.key;
        lost.key.keysym.mod = l.mod;
        SDL_PushEvent(&lost);
        long skipped = loop.skip.skipped;
        EXPECT_TRUE(advanceFrame(loop)) << "event " << int(l.type) << ": show the frame again";
        EXPECT_EQ(loop.skip.skipped, skipped + 1) << "but do not draw it again";
        EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, l.fullscreenAfter) << int(l.key);
    }
    EXPECT_TRUE(screenSnapshot() == shown);
    EXPECT_TRUE(board.pauseOpen) << "the keys leave the game as it was";
}

TEST_F(FrameSkipTest, VerifyModeComputesSkippedFramesAndCatchesADifference) {
    loop.skip.verify = true;
    beginMainLoop(loop);
    restOnTheGame();
    ASSERT_GE(settle(), 0);
    steps(3);
    EXPECT_EQ(loop.skip.skipped, 4) << "counted, though computed";
    EXPECT_EQ(loop.skip.mismatchFrame, 0);

    // Swap a picture behind the records' back: the state is the same, so the
    // rule would skip, but the computed frame shows otherwise.
    SDL_Surface* background = assets.cardBackgroundImage;
    assets.cardBackgroundImage = assets.helpPages[0];
    long frame = loop.skip.drawn + loop.skip.skipped + 1;
    step();
    assets.cardBackgroundImage = background;
    EXPECT_EQ(loop.skip.mismatchFrame, frame);
    EXPECT_STREQ(loop.skip.mismatch, "the pixels changed");
}
