/*
 * Checks the menus in three ways: button actions called directly, rounds of clicks played through
 * the main loop, and the scrolling background by itself. The direct tests set the shared globals
 * (buttons, appFlags, board, fader, AboutState) by hand, call one action and compare what it
 * wrote. The loop tests call beginMainLoop first and then count frames, because the frame in which
 * a slide ends is part of what they check. Actions write only states and flags; the frames run
 * afterwards do the moving and, after Exit, end the run.
 */
#include <gtest/gtest.h>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/main_loop.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "menu/menu_screen.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

// One array for each menu. Its buttons change state together, so a test compares a whole group
// with a single SlideState, and a state written to the wrong menu fails as well.
MenuButton* const mainFour[] = {&btnPlay, &btnHelp, &btnAbout, &btnExit};
MenuButton* const difficultyFour[] = {&btnEasy, &btnNormal, &btnHard, &btnBack};
MenuButton* const pauseThree[] = {&btnResume, &btnExitToMenu, &btnExitGame};

// The tests write to process-wide globals, so each one starts from a new world and reset state.
// Otherwise a raised exitRequested or a shifted button would upset the frame counts of the next
// test.
struct MenuTest : testing::Test {
    void SetUp() override {
        startTestWorld();
        resetProcessState();
    }
};

// The table holds two kinds of action. Those that fade to black leave exactly one pending flag
// raised: Help keeps pendingHelp, the three difficulties pendingGame, Exit to Menu pendingMenu.
// The others touch none of the three, so all stay true.
TEST_F(MenuTest, EachActionSetsItsSlidesFlagsAndFade) {
    struct Case {
        const char* name;
        MenuAction action;
        SlideState main, difficulty, pause;
        bool pendingMenu, pendingGame, pendingHelp;
        bool exitRequested, quitFromPause;
        Difficulty difficultyChosen;
        bool fades, pauseOpen;
    } cases[] = {
        {"Play", onPlay, SlideState::SlidingOut, SlideState::SlidingIn, SlideState::Resting, true,
         true, true, false, false, Difficulty::Unset, false, true},
        {"Help", onHelp, SlideState::SlidingOut, SlideState::Resting, SlideState::Resting, false,
         false, true, false, false, Difficulty::Unset, true, true},
        {"About", onAbout, SlideState::Resting, SlideState::Resting, SlideState::Resting, true,
         true, true, false, false, Difficulty::Unset, false, true},
        {"Exit", onExit, SlideState::SlidingOut, SlideState::Resting, SlideState::Resting, true,
         true, true, true, false, Difficulty::Unset, false, true},
        {"Easy", onEasy, SlideState::Resting, SlideState::SlidingOut, SlideState::Resting, false,
         true, false, false, false, Difficulty::Easy, true, true},
        {"Normal", onNormal, SlideState::Resting, SlideState::SlidingOut, SlideState::Resting,
         false, true, false, false, false, Difficulty::Normal, true, true},
        {"Hard", onHard, SlideState::Resting, SlideState::SlidingOut, SlideState::Resting, false,
         true, false, false, false, Difficulty::Hard, true, true},
        {"Back", onBack, SlideState::SlidingIn, SlideState::SlidingOut, SlideState::Resting, true,
         true, true, false, false, Difficulty::Unset, false, true},
        {"Resume", onResume, SlideState::Resting, SlideState::Resting, SlideState::SlidingOut, true,
         true, true, false, false, Difficulty::Unset, false, false},
        {"Exit to Menu", onExitToMenu, SlideState::Resting, SlideState::Resting,
         SlideState::SlidingOut, true, false, false, false, false, Difficulty::Unset, true, true},
        {"Exit Game", onExitGame, SlideState::Resting, SlideState::Resting, SlideState::SlidingOut,
         true, true, true, false, true, Difficulty::Unset, false, true},
    };
    for (const Case& c : cases) {
        // Every button resting off its home and every pending flag raised, so
        // whatever an action leaves alone shows as such.
        for (const MenuEntry& e : menuTable) {
            e.button->slideState = SlideState::Resting;
            // Not zero, so that an action which put the offset back to 0 would be noticed too.
            e.button->slideOffset = -30;
        }
        appFlags.pendingMenu = appFlags.pendingGame = appFlags.pendingHelp = true;
        // These start low, unlike the pending flags, because actions raise them: Exit sets
        // exitRequested and Exit Game sets quitFromPause.
        appFlags.exitRequested = appFlags.quitFromPause = false;
        difficulty = Difficulty::Unset;
        // Starts open because closing is the change to look for, and Resume alone makes it. The
        // two exits slide the pause buttons out but leave this true.
        board.pauseOpen = true;
        // Five steps of a five-frame fade end in Clear. That removes a fade left by the case
        // before, so a FadeOut seen later is this action's own doing.
        startFadeIn(fader, 5, FadeBlack);
        for (int i = 0; i < 5; i++) {
            stepFader(fader);
        }
        ASSERT_EQ(fader.state, FaderState::Clear);

        c.action();

        for (MenuButton* b : mainFour) {
            EXPECT_EQ(b->slideState, c.main) << c.name << ": " << b->label;
        }
        for (MenuButton* b : difficultyFour) {
            EXPECT_EQ(b->slideState, c.difficulty) << c.name << ": " << b->label;
        }
        for (MenuButton* b : pauseThree) {
            EXPECT_EQ(b->slideState, c.pause) << c.name << ": " << b->label;
        }
        for (const MenuEntry& e : menuTable) {
            EXPECT_EQ(e.button->slideOffset, -30) << c.name << " moved " << e.label;
        }
        EXPECT_EQ(appFlags.pendingMenu, c.pendingMenu) << c.name;
        EXPECT_EQ(appFlags.pendingGame, c.pendingGame) << c.name;
        EXPECT_EQ(appFlags.pendingHelp, c.pendingHelp) << c.name;
        EXPECT_EQ(appFlags.exitRequested, c.exitRequested) << c.name;
        EXPECT_EQ(appFlags.quitFromPause, c.quitFromPause) << c.name;
        EXPECT_EQ(difficulty, c.difficultyChosen) << c.name;
        EXPECT_EQ(board.pauseOpen, c.pauseOpen) << c.name;
        EXPECT_TRUE(appFlags.running) << c.name << ": no action ends the run itself";
        EXPECT_TRUE(appFlags.menuActive && !appFlags.gameActive && !appFlags.helpActive)
            << c.name << ": no action switches screens";
        if (c.fades) {
            EXPECT_EQ(fader.state, FaderState::FadeOut) << c.name;
            EXPECT_EQ(fader.duration, ScreenFadeFrames) << c.name;
            // Zero because the action only starts the fade; stepping it is left to later frames.
            EXPECT_EQ(fader.elapsed, 0) << c.name;
            EXPECT_EQ(fader.overlayColour, FadeBlack) << c.name;
        } else {
            EXPECT_EQ(fader.state, FaderState::Clear) << c.name;
        }
    }
}

// Play, Help and Exit send the panel away even while it is still arriving, but a hidden panel
// stays hidden.
TEST_F(MenuTest, ActionsMoveTheAboutPanelByItsState) {
    // Columns: the state after the action from shown, hidden, leaving, arriving.
    const AboutPhase sentAway[4] = {AboutPhase::Leaving, AboutPhase::Hidden, AboutPhase::Leaving,
                                    AboutPhase::Leaving};
    // About acts only on a panel at rest: shown becomes Leaving and hidden becomes Arriving. While
    // the panel moves, in either direction, it changes nothing.
    const AboutPhase toggled[4] = {AboutPhase::Leaving, AboutPhase::Arriving, AboutPhase::Leaving,
                                   AboutPhase::Arriving};
    const AboutPhase untouched[4] = {AboutPhase::Shown, AboutPhase::Hidden, AboutPhase::Leaving,
                                     AboutPhase::Arriving};
    struct Case {
        const char* name;
        MenuAction action;
        const AboutPhase* after;
    } cases[] = {
        {"Play", onPlay, sentAway},           {"Help", onHelp, sentAway},
        {"Exit", onExit, sentAway},           {"About", onAbout, toggled},
        {"Easy", onEasy, untouched},          {"Normal", onNormal, untouched},
        {"Hard", onHard, untouched},          {"Back", onBack, untouched},
        {"Resume", onResume, untouched},      {"Exit to Menu", onExitToMenu, untouched},
        {"Exit Game", onExitGame, untouched},
    };
    const AboutPhase before[4] = {AboutPhase::Shown, AboutPhase::Hidden, AboutPhase::Leaving,
                                  AboutPhase::Arriving};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; i++) {
            AboutState = before[i];
            // Cleared for each state, because About from Hidden raises it and the next pass, from
            // Leaving, expects it to be false.
            appFlags.aboutSliding = false;
            c.action();
            EXPECT_EQ(AboutState, c.after[i]) << c.name << " from " << before[i];
            // Only bringing the panel in starts its motion; the rest leave the
            // flag to the panel, which clears it when it has gone.
            bool starts = c.action == onAbout && before[i] == AboutPhase::Hidden;
            EXPECT_EQ(appFlags.aboutSliding, starts) << c.name << " from " << before[i];
        }
    }
}

// A menu's first appearance comes to rest at x 500. Once it has been away, it rests at 490
// instead, and this holds for the main and the difficulty menu alike.
TEST_F(MenuTest, PlayThenBackBringsTheMainMenuBackTenPixelsLeft) {
    MainLoop loop;
    beginMainLoop(loop);
    // Parks the pointer in the corner, away from the buttons, until the first click.
    setMouse(0, 0, false);
    // Play is still moving after fourteen frames and rests on the fifteenth. Splitting the run
    // here catches a slide that is one frame too short or too long.
    runFrames(loop, 14);
    EXPECT_EQ(btnPlay.slideState, SlideState::SlidingIn);
    runFrame(loop);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::Resting) << b->label;
        EXPECT_EQ(b->x + b->slideOffset, 500) << b->label;
    }
    for (MenuButton* b : difficultyFour) {
        EXPECT_EQ(b->slideState, SlideState::Gone) << b->label;
        EXPECT_FALSE(isMenuButtonOnScreen(*b)) << b->label;
    }

    clickFrames(loop, homeX(btnPlay), homeY(btnPlay)); // Play
    runFrames(loop, 34);
    EXPECT_EQ(btnPlay.slideState, SlideState::SlidingOut)
        << "Play itself starts moving a frame later";
    // The buttons do not leave in step: one frame before the end Exit is gone while Play is still
    // moving. This lag matters in the exit test below, where the run lasts until Play has gone.
    EXPECT_EQ(btnExit.slideState, SlideState::Gone);
    runFrame(loop);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::Gone) << b->label;
    }
    for (MenuButton* b : difficultyFour) {
        EXPECT_EQ(b->slideState, SlideState::Resting) << b->label;
        EXPECT_EQ(b->x + b->slideOffset, 500) << b->label << ": first appearance";
    }

    clickFrames(loop, homeX(btnBack), homeY(btnBack)); // Back
    // The return rests on the sixteenth frame after the click, where the first appearance took
    // fifteen frames from the start of the loop.
    runFrames(loop, 15);
    EXPECT_EQ(btnPlay.slideState, SlideState::SlidingIn);
    runFrame(loop);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::Resting) << b->label;
        EXPECT_EQ(b->x + b->slideOffset, 490) << b->label;
    }

    // With the 16 frames above this makes 36 since Back, more than the 35 the main menu needed to
    // leave, so the difficulty menu has time to go before Play calls it in again.
    runFrames(loop, 20);
    clickFrames(loop, homeX(btnPlay) - 5, homeY(btnPlay)); // Play again, on the shifted button
    // Enough for the arriving difficulty menu to settle. The main menu needs longer to leave, so
    // its state is not looked at here.
    runFrames(loop, 16);
    for (MenuButton* b : difficultyFour) {
        EXPECT_EQ(b->slideState, SlideState::Resting) << b->label;
        EXPECT_EQ(b->x + b->slideOffset, 490) << b->label << ": every later appearance";
    }
    EXPECT_EQ(appFlags.menuActive, true);
    EXPECT_EQ(fader.state, FaderState::Clear);
}

// A slide in moves left, just as a slide out does, so it cannot bring back buttons that are
// already left of their place. Back turns them to SlidingIn, and the next frame takes one more
// step and puts them to rest there.
TEST_F(MenuTest, BackDuringTheSlideOutStopsTheMainMenuWhereItStands) {
    MainLoop loop;
    beginMainLoop(loop);
    setMouse(0, 0, false);
    runFrames(loop, 15);
    clickFrames(loop, homeX(btnPlay), homeY(btnPlay)); // Play
    runFrames(loop, 14);
    ASSERT_EQ(btnBack.slideState, SlideState::Resting);
    ASSERT_EQ(btnPlay.slideState, SlideState::SlidingOut);

    clickFrames(loop, homeX(btnBack), homeY(btnBack)); // Back, with the main menu half way out
    int before[4];
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(mainFour[i]->slideState, SlideState::SlidingIn);
        // Read after the click, since the frames of the click may move the buttons too. Only the
        // single frame below is measured.
        before[i] = mainFour[i]->slideOffset;
    }
    setMouse(0, 0, false);
    runFrame(loop);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(mainFour[i]->slideState, SlideState::Resting) << mainFour[i]->label;
        // One step is 20 pixels. A button with x 500 and offset -300 would go to -320 and rest at
        // 180, under the limit of 200 checked next.
        EXPECT_EQ(mainFour[i]->slideOffset, before[i] - 20) << mainFour[i]->label;
        EXPECT_LT(mainFour[i]->x + mainFour[i]->slideOffset, 200) << mainFour[i]->label;
    }

    // Resting there they work, and one more round trip brings them to -10.
    int playCentre = btnPlay.x + btnPlay.slideOffset + 100;
    runFrames(loop, 35); // the difficulty menu must be gone before Back shows again
    // Play is not at its usual place, so the click goes to where it stands now instead of to
    // homeX.
    clickFrames(loop, playCentre, homeY(btnPlay));
    EXPECT_EQ(btnPlay.slideState, SlideState::SlidingOut);
    // Lets the main menu leave completely. This time Back starts the slide from Gone and not from
    // half way, which is why it ends at -10.
    runFrames(loop, 35);
    ASSERT_EQ(btnBack.slideState, SlideState::Resting);
    clickFrames(loop, homeX(btnBack), homeY(btnBack));
    setMouse(0, 0, false);
    runFrames(loop, 16);
    for (MenuButton* b : mainFour) {
        EXPECT_EQ(b->slideState, SlideState::Resting) << b->label;
        EXPECT_EQ(b->slideOffset, -10) << b->label;
    }
}

TEST_F(MenuTest, ExitEndsTheRunWhenPlayHasLeftThirtyFiveFramesLater) {
    MainLoop loop;
    beginMainLoop(loop);
    setMouse(0, 0, false);
    runFrames(loop, 15);
    clickFrames(loop, homeX(btnAbout), homeY(btnAbout)); // About: the panel starts to come down
    ASSERT_EQ(AboutState, AboutPhase::Arriving);
    runFrames(loop, 3);

    // The panel is caught while arriving and turned round, so it is still on its way out when the
    // run ends.
    clickFrames(loop, homeX(btnExit), homeY(btnExit)); // Exit
    EXPECT_TRUE(appFlags.exitRequested);
    EXPECT_EQ(AboutState, AboutPhase::Leaving);
    // The click only raises a request. The run goes on for 34 frames while Play slides away, and
    // ends in the same frame in which Play becomes Gone.
    for (int frame = 1; frame <= 34; frame++) {
        runFrame(loop);
        ASSERT_TRUE(appFlags.running) << "ended early, " << frame << " frames after the click";
        ASSERT_EQ(btnPlay.slideState, SlideState::SlidingOut) << frame;
        ASSERT_TRUE(isMenuButtonOnScreen(btnPlay)) << frame;
    }
    runFrame(loop);
    EXPECT_FALSE(appFlags.running);
    EXPECT_EQ(btnPlay.slideState, SlideState::Gone);
    EXPECT_EQ(AboutState, AboutPhase::Leaving) << "the run does not wait for the panel";
}

// The other half of the exit rule: Play being gone ends the run only if exitRequested is set. Both
// ways to get there are tried, first set by hand and then reached by sliding.
TEST_F(MenuTest, WithoutExitTheMenuNeverEndsTheRun) {
    MainLoop loop;
    beginMainLoop(loop);
    setMouse(0, 0, false);
    btnPlay.slideState = SlideState::Gone;
    // Makes x + slideOffset equal to GoneLeftEdge, so the position agrees with the state set
    // above.
    btnPlay.slideOffset = GoneLeftEdge - btnPlay.x;
    runFrame(loop);
    EXPECT_TRUE(appFlags.running);
    btnPlay.slideState = SlideState::SlidingOut;
    runFrames(loop, 60); // across the screen and gone again
    EXPECT_EQ(btnPlay.slideState, SlideState::Gone);
    EXPECT_TRUE(appFlags.running);
}

Rgb8 backgroundPixel(int x, int y) {
    return surfacePixel(assets.backgroundImage, x, y);
}

// Each case takes two steps. A step adds the direction to the position and, on reaching a limit,
// reverses the direction at once: 1119 + 1 gives 1120 with dx already -1, so the next step is back
// at 1119. The axes turn independently, as the third case shows.
TEST_F(MenuTest, BackgroundBouncesShowingEachLimitForOneFrame) {
    struct Case {
        BackgroundScroll from, next, after;
    } cases[] = {
        {{1119, 1319, 1, 1}, {1120, 1320, -1, -1}, {1119, 1319, -1, -1}},
        {{1, 1, -1, -1}, {0, 0, 1, 1}, {1, 1, 1, 1}},
        {{1119, 1, 1, -1}, {1120, 0, -1, 1}, {1119, 1, -1, 1}},
        {{640, 640, 1, 1}, {641, 641, 1, 1}, {642, 642, 1, 1}},
        {{500, 900, -1, 1}, {499, 901, -1, 1}, {498, 902, -1, 1}},
    };
    // At the far limits the screen's last pixel shows 1120 + 799 and 1320 + 599, both 1919, the
    // last column and row of a 1920 by 1920 picture. With a smaller one the samples below would
    // fall outside it.
    ASSERT_GE(assets.backgroundImage->w, 1920);
    ASSERT_GE(assets.backgroundImage->h, 1920);
    for (const Case& c : cases) {
        BackgroundScroll s = c.from;
        // White first, so that pixels drawn for the case before cannot pass for this one's.
        clearScreen(255, 255, 255);
        scrollMenuBackground(s);
        EXPECT_EQ(s.x, c.next.x);
        EXPECT_EQ(s.y, c.next.y);
        EXPECT_EQ(s.dx, c.next.dx);
        EXPECT_EQ(s.dy, c.next.dy);
        // The picture is drawn shifted left by x and up by y.
        EXPECT_TRUE(screenPixel(0, 0) == backgroundPixel(s.x, s.y));
        // s has already been stepped here: the scroll moves first and then draws at the new
        // position.
        EXPECT_TRUE(screenPixel(799, 599) == backgroundPixel(s.x + 799, s.y + 599));
        EXPECT_TRUE(screenPixel(321, 123) == backgroundPixel(s.x + 321, s.y + 123));
        scrollMenuBackground(s);
        EXPECT_EQ(s.x, c.after.x);
        EXPECT_EQ(s.y, c.after.y);
        EXPECT_EQ(s.dx, c.after.dx);
        EXPECT_EQ(s.dy, c.after.dy);
    }
}

// From 640, x needs 480 frames to reach 1120 and y needs 680 to reach 1320. For the last 200
// frames x is on its way back, which gives 1120 - 200 = 920.
TEST_F(MenuTest, BackgroundReachesItsFarLimitsAfter480And680Frames) {
    BackgroundScroll s = {640, 640, 1, 1};
    for (int frame = 1; frame <= 680; frame++) {
        scrollMenuBackground(s);
        if (frame == 479) {
            EXPECT_EQ(s.x, 1119);
        }
        if (frame == 480) {
            EXPECT_EQ(s.x, 1120);
            EXPECT_EQ(s.dx, -1);
        }
    }
    EXPECT_EQ(s.y, 1320);
    EXPECT_EQ(s.dy, -1);
    EXPECT_EQ(s.x, 920);
}

} // namespace
