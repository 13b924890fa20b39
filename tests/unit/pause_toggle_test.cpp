/*
 * Checks the Escape key of the pause menu from the inside out: togglePauseMenu called directly,
 * then handleEvent with one event, then whole frames fed through SDL's event queue. The result
 * shows in board.pauseOpen and the slide states of the three pause buttons, while
 * appFlags.gameActive decides whether Escape counts at all. The fixture enters the game screen and
 * deals a board before each of these tests. The last test needs none of that and only asks
 * isFullscreenKey about pairs of key and modifiers.
 */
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
        dealBoard(board, Difficulty::Normal);
    }

    // Resume gets a state of its own because the toggle looks at that button alone; the other two
    // share one.
    static void setPauseButtons(SlideState resume, SlideState others, int offset) {
        for (MenuButton* b : pauseButtons) {
            b->slideState = b == &btnResume ? resume : others;
            b->slideOffset = offset;
        }
    }

    // type and key.type name the same byte of the SDL_Event union. The state is set to agree with
    // it, as in an event from SDL itself.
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

// While Resume is SlidingOut nothing is written, not even to the other two buttons. Otherwise an
// open menu closes and all three slide out, or a closed one opens and all three slide in.
TEST_F(PauseToggleTest, EscapeOpensClosesOrIsIgnoredWhileResumeSlidesOut) {
    struct Case {
        bool open;
        SlideState resume, others;
        bool openAfter;
        SlideState resumeAfter, othersAfter;
    } cases[] = {
        {false, SlideState::Gone, SlideState::Gone, true, SlideState::SlidingIn,
         SlideState::SlidingIn},
        {true, SlideState::SlidingIn, SlideState::SlidingIn, false, SlideState::SlidingOut,
         SlideState::SlidingOut},
        {true, SlideState::Resting, SlideState::Resting, false, SlideState::SlidingOut,
         SlideState::SlidingOut},
        // After Resume: the menu is closed and the buttons still leaving.
        {false, SlideState::SlidingOut, SlideState::SlidingOut, false, SlideState::SlidingOut,
         SlideState::SlidingOut},
        // After Exit to Menu or Exit Game: still open, buttons leaving.
        {true, SlideState::SlidingOut, SlideState::SlidingOut, true, SlideState::SlidingOut,
         SlideState::SlidingOut},
        // Only the Resume button's state decides.
        {false, SlideState::SlidingOut, SlideState::Resting, false, SlideState::SlidingOut,
         SlideState::Resting},
        {true, SlideState::Resting, SlideState::SlidingOut, false, SlideState::SlidingOut,
         SlideState::SlidingOut},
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

// Three things must hold at once: a key press, the Escape key and a game in progress. The first
// row has all three, and each other row lacks exactly one.
TEST_F(PauseToggleTest, OnlyAnEscapePressDuringAGameToggles) {
    struct Case {
        SDL_Event event;
        bool gameActive;
        bool toggles;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), true, true}, {key(SDL_KEYDOWN, SDLK_ESCAPE), false, false},
        {key(SDL_KEYUP, SDLK_ESCAPE), true, false},  {key(SDL_KEYDOWN, SDLK_SPACE), true, false},
        {key(SDL_KEYDOWN, SDLK_F11), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << int(c.event.type) << " key "
                                        << c.event.key.keysym.sym << " game " << c.gameActive);
        board.pauseOpen = false;
        // From a closed menu a toggle must give SlidingIn, while an ignored event must leave Gone
        // as it is.
        setPauseButtons(SlideState::Gone, SlideState::Gone, 510);
        appFlags.gameActive = c.gameActive;
        handleEvent(c.event);
        EXPECT_EQ(board.pauseOpen, c.toggles);
        EXPECT_EQ(btnResume.slideState, c.toggles ? SlideState::SlidingIn : SlideState::Gone);
        // Escape outside a game does not end the run either.
        EXPECT_TRUE(appFlags.running);
    }
}

TEST_F(PauseToggleTest, EscapesQueuedInOneFrameAllAct) {
    // Two presses in one frame open and close the menu in that frame; a third
    // finds the buttons sliding out and is ignored.
    struct Case {
        int presses;
        bool open;
        SlideState slideState;
    } cases[] = {{1, true, SlideState::SlidingIn},
                 {2, false, SlideState::SlidingOut},
                 {3, false, SlideState::SlidingOut}};
    scriptedMouse.active = true;
    // One fixed sample for every frame, so the pointer's real position cannot influence the
    // buttons.
    scriptedMouse.sample = {90, 300, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        // A single press leaves the menu open, so each case needs a new world and deal. The
        // asserts below make sure it starts closed.
        SetUp();
        MainLoop loop = {};
        runFrame(loop); // anything start-up left in the queue
        ASSERT_FALSE(board.pauseOpen);
        ASSERT_EQ(btnResume.slideState, SlideState::Gone);
        for (int i = 0; i < c.presses; i++) {
            // SDL_PushEvent copies the event and returns 0 on success, so a local variable will
            // do.
            SDL_Event e = key(SDL_KEYDOWN, SDLK_ESCAPE);
            ASSERT_EQ(SDL_PushEvent(&e), 0);
        }
        // This one frame must handle the whole queue. With two presses, taking one event per frame
        // would leave the menu open here.
        runFrame(loop);
        EXPECT_EQ(board.pauseOpen, c.open);
        for (MenuButton* b : pauseButtons) {
            EXPECT_EQ(b->slideState, c.slideState);
        }
        EXPECT_TRUE(appFlags.gameActive);
    }
}

// F11 counts whatever modifiers are held. Return and keypad Enter need Alt, left or right, and a
// further lock key such as Caps Lock does no harm; Ctrl is no substitute.
TEST(FullscreenKey, F11OrEnterWithAlt) {
    struct Case {
        SDLKey sym;
        // An int because joining two KMOD values with | gives an int, which C++ does not turn back
        // into SDLMod without the cast below.
        int mod;
        bool switches;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LCTRL | KMOD_NUM, true},
        {SDLK_RETURN, KMOD_LALT, true},   {SDLK_RETURN, KMOD_RALT | KMOD_CAPS, true},
        {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_F10, KMOD_NONE, false},
        {SDLK_ESCAPE, KMOD_LALT, false},
    };
    for (const Case& c : cases) {
        SDL_keysym key = {};
        key.sym = c.sym;
        key.mod = static_cast<SDLMod>(c.mod);
        EXPECT_EQ(isFullscreenKey(key), c.switches) << "key " << c.sym << " mod " << c.mod;
    }
}
