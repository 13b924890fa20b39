#include <gtest/gtest.h>

#include "app/app_flags.h"
#include "app/main_loop.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/test_world.h"

namespace {

MenuButton* const pauseButtons[] = {&btnResume, &btnExitToMenu, &btnExitGame};

class PauseToggleTest : public testing::Test {
  protected:
    void SetUp() override {
        startTestWorld();
        enterGameScreen();
        dealBoard(board, Normal);
    }

    static void setPauseButtons(int resume, int others, int offset) {
        for (MenuButton* b : pauseButtons) {
            b->slideState = b == &btnResume ? resume : others;
            b->slideOffset = offset;
        }
    }

    static SDL_Event key(Uint8 type, SDLKey sym) {
        SDL_Event e = {};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        return e;
    }
};

} // namespace

TEST_F(PauseToggleTest, EscapeOpensClosesOrIsIgnoredWhileResumeSlidesOut) {
    struct Case {
        bool open;
        int resume, others;
        bool openAfter;
        int resumeAfter, othersAfter;
    } cases[] = {
        {false, Gone, Gone, true, SlidingIn, SlidingIn},
        {true, SlidingIn, SlidingIn, false, SlidingOut, SlidingOut},
        {true, Resting, Resting, false, SlidingOut, SlidingOut},
        // After Resume: the menu is closed and the buttons still leaving.
        {false, SlidingOut, SlidingOut, false, SlidingOut, SlidingOut},
        // After Exit to Menu or Exit Game: still open, buttons leaving.
        {true, SlidingOut, SlidingOut, true, SlidingOut, SlidingOut},
        // Only the Resume button's state decides.
        {false, SlidingOut, Resting, false, SlidingOut, Resting},
        {true, Resting, SlidingOut, false, SlidingOut, SlidingOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "open " << c.open << " resume " << c.resume << " others " << c.others);
        board.pauseOpen = c.open;
        setPauseButtons(c.resume, c.others, -40);
        togglePauseMenu();
        EXPECT_EQ(board.pauseOpen, c.openAfter);
        EXPECT_EQ(btnResume.slideState, c.resumeAfter);
        EXPECT_EQ(btnExitToMenu.slideState, c.othersAfter);
        EXPECT_EQ(btnExitGame.slideState, c.othersAfter);
        for (MenuButton* b : pauseButtons) {
            EXPECT_EQ(b->slideOffset, -40) << "the key only writes the slide state";
        }
    }
}

TEST_F(PauseToggleTest, OnlyAnEscapePressDuringAGameToggles) {
    struct Case {
        SDL_Event event;
        bool gameActive;
        bool toggles;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), true, true},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), false, false},
        {key(SDL_KEYUP, SDLK_ESCAPE), true, false},
        {key(SDL_KEYDOWN, SDLK_SPACE), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << int(c.event.type) << " key "
                                        << c.event.key.keysym.sym << " game " << c.gameActive);
        board.pauseOpen = false;
        setPauseButtons(Gone, Gone, 510);
        appFlags.gameActive = c.gameActive;
        handleEvent(c.event);
        EXPECT_EQ(board.pauseOpen, c.toggles);
        EXPECT_EQ(btnResume.slideState, c.toggles ? SlidingIn : Gone);
        EXPECT_TRUE(appFlags.running);
    }
}

TEST_F(PauseToggleTest, EscapesQueuedInOneFrameAllAct) {
    // Two presses in one frame open and close the menu in that frame; a third
    // finds the buttons sliding out and is ignored.
    struct Case {
        int presses;
        bool open;
        int slideState;
    } cases[] = {{1, true, SlidingIn}, {2, false, SlidingOut}, {3, false, SlidingOut}};
    scriptedMouse.active = true;
    scriptedMouse.sample = {90, 300, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        SetUp();
        MainLoop loop = {};
        runFrame(loop); // anything start-up left in the queue
        ASSERT_FALSE(board.pauseOpen);
        ASSERT_EQ(btnResume.slideState, Gone);
        for (int i = 0; i < c.presses; i++) {
            SDL_Event e = key(SDL_KEYDOWN, SDLK_ESCAPE);
            ASSERT_EQ(SDL_PushEvent(&e), 0);
        }
        runFrame(loop);
        EXPECT_EQ(board.pauseOpen, c.open);
        for (MenuButton* b : pauseButtons) {
            EXPECT_EQ(b->slideState, c.slideState);
        }
        EXPECT_TRUE(appFlags.gameActive);
    }
}
