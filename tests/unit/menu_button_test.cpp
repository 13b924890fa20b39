/*
 * Drives a single menu button one update at a time with chosen pointer positions and button masks,
 * then checks its slide, its look state, the pixels on the screen and how often its action ran.
 * The fixture builds the button anew before each test, still sliding in, so tests about a button
 * at home first put it to rest. Look state carries over from one update to the next, and the click
 * tests depend on that: the action runs when a pressed button becomes merely hovered. Expected
 * positions follow from an 800 pixel wide screen, a 200 by 60 box and steps of 20 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "draw/menu_button.h"
#include "draw/primitives.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

// Global because the action is a plain function with no arguments to carry a counter. It outlives
// each test, so SetUp and the loops that count runs set it back to zero.
int actionRuns = 0;
void countAction() {
    actionRuns++;
}

// A bit mask as SDL reports held buttons, not a button number, so it can be passed directly as the
// buttons argument of an update.
constexpr Uint8 Left = SDL_BUTTON(1);

// One button of the game's size and colours, with its own label.
struct ButtonTest : testing::Test {
    // The fixture owns the label surface inside it: make frees the old one before building the
    // next, and TearDown frees the last.
    MenuButton b{};

    void SetUp() override {
        startTestWorld();
        actionRuns = 0;
        make(300, 200, true);
    }
    void TearDown() override { SDL_FreeSurface(b.labelSurface); }

    // Replaces the button with a fresh one, so a test may call it repeatedly. The ASSERT needs a
    // void function, and on failure it leaves only this helper, not the test that called it.
    void make(int x, int y, bool enabled) {
        // On the first call the pointer is still null, which SDL_FreeSurface accepts. The free
        // must come before the assignment below, which drops the pointer.
        SDL_FreeSurface(b.labelSurface);
        b = MenuButton{};
        // The two colours are the greys 80 and 180 that the pixel checks expect. At (300, 200) the
        // box covers columns 300 to 499 and rows 200 to 259, and inside the 8 pixel frame the fill
        // covers 308 to 491 and 208 to 251.
        initMenuButton(b, x, y, 200, 60, 8, 0x505050, 0xB4B4B4, "Play", enabled);
        ASSERT_FALSE(renderMenuButtonLabel(b, SDL_Color{255, 0, 0, 0}));
    }
    // Skips the slide but leaves the look state alone; a test that needs a known starting look
    // must set it itself.
    void restAtHome() {
        b.slideState = SlideState::Resting;
        b.slideOffset = 0;
    }
    void update(int mx, int my, Uint8 buttons) {
        updateMenuButton(b, buttons, mx, my, countAction);
    }
    // The pointer at (0, 0) with nothing held lies above the box, so these updates move the slide
    // without hovering or acting.
    void updates(int n) {
        for (int i = 0; i < n; i++) {
            update(0, 0, 0);
        }
    }
};

// A slide-in ends at the first offset of zero or less, with no snap to home: from 310, 16 steps of
// 20 end at -10. A slide-out ends once the left edge is at -200 or beyond, then parks the button
// at 810: from home at 500 that is 700 / 20 = 35 updates and an offset of 310. From the parked
// place it is 1010 pixels, so 51 updates.
TEST_F(ButtonTest, SlidesTakeTheirNumberOfUpdates) {
    struct Case {
        const char* what;
        int x;
        bool fresh; // as initMenuButton leaves it; else from `offset` in `from`
        int offset;
        SlideState from, set;
        int updates, endOffset;
        SlideState endState;
    } cases[] = {
        {"first slide-in at 500",
         500,
         true,
         0,
         {},
         SlideState::SlidingIn,
         15,
         0,
         SlideState::Resting},
        {"first slide-in at 300",
         300,
         true,
         0,
         {},
         SlideState::SlidingIn,
         25,
         0,
         SlideState::Resting},
        {"slide-out from home at 500", 500, false, 0, SlideState::Resting, SlideState::SlidingOut,
         35, 310, SlideState::Gone},
        {"slide-out from home at 300", 300, false, 0, SlideState::Resting, SlideState::SlidingOut,
         25, 510, SlideState::Gone},
        {"return from Gone at 500", 500, false, 310, SlideState::Gone, SlideState::SlidingIn, 16,
         -10, SlideState::Resting},
        {"return from Gone at 300", 300, false, 510, SlideState::Gone, SlideState::SlidingIn, 26,
         -10, SlideState::Resting},
        {"slide-out after a return at 500", 500, false, -10, SlideState::Resting,
         SlideState::SlidingOut, 35, 310, SlideState::Gone},
        {"slide-out after a return at 300", 300, false, -10, SlideState::Resting,
         SlideState::SlidingOut, 25, 510, SlideState::Gone},
        {"slide-in set on a resting button", 500, false, 0, SlideState::Resting,
         SlideState::SlidingIn, 1, -20, SlideState::Resting},
        {"slide-in set while sliding out", 500, false, -300, SlideState::SlidingOut,
         SlideState::SlidingIn, 1, -320, SlideState::Resting},
        {"slide-out set on a gone button", 500, false, 310, SlideState::Gone,
         SlideState::SlidingOut, 51, 310, SlideState::Gone},
    };
    for (const Case& c : cases) {
        make(c.x, 200, true);
        // A new button starts with its left edge at column 800, just off the screen: at 500 the
        // offset is 300, which takes 15 updates.
        if (c.fresh) {
            EXPECT_EQ(b.slideOffset, 800 - c.x) << c.what;
            EXPECT_EQ(b.slideSpeed, -20) << c.what;
        } else {
            b.slideState = c.from;
            b.slideOffset = c.offset;
        }
        b.slideState = c.set;
        // Stopping one update short and then taking the last one pins the exact length of the
        // slide, not just where it ends.
        updates(c.updates - 1);
        EXPECT_EQ(b.slideState, c.set) << c.what << ": ended one update early";
        updates(1);
        EXPECT_EQ(b.slideState, c.endState) << c.what;
        EXPECT_EQ(b.slideOffset, c.endOffset) << c.what;
        updates(3);
        EXPECT_EQ(b.slideState, c.endState) << c.what << ": a resting state must not move";
        EXPECT_EQ(b.slideOffset, c.endOffset) << c.what;
    }
}

// The hover colours are 255 minus the idle ones, 80 giving 175 and 180 giving 75. The pressed
// colours are half the hover ones, rounded down: 87 and 37.
TEST_F(ButtonTest, LooksFollowThePointerAndTheLeftButton) {
    const Rgb8 IdleFrame = {80, 80, 80}, IdleFill = {180, 180, 180};
    const Rgb8 HoverFrame = {175, 175, 175}, HoverFill = {75, 75, 75};
    const Rgb8 PressFrame = {87, 87, 87}, PressFill = {37, 37, 37};
    struct Case {
        const char* what;
        bool over;
        Uint8 buttons;
        bool sliding;
        ButtonState state;
        Rgb8 frame, fill;
    } cases[] = {
        {"away", false, 0, false, ButtonState::Idle, IdleFrame, IdleFill},
        {"away, held", false, Left, false, ButtonState::Idle, IdleFrame, IdleFill},
        {"over", true, 0, false, ButtonState::Hovered, HoverFrame, HoverFill},
        {"over, held", true, Left, false, ButtonState::Pressed, PressFrame, PressFill},
        {"over, right button only", true, SDL_BUTTON(3), false, ButtonState::Hovered, HoverFrame,
         HoverFill},
        {"over, held, sliding", true, Left, true, ButtonState::Hovered, HoverFrame, HoverFill},
    };
    for (const Case& c : cases) {
        // A slide that ends at home in this update, so every case draws there.
        b.slideState = c.sliding ? SlideState::SlidingIn : SlideState::Resting;
        b.slideOffset = c.sliding ? 20 : 0;
        clearScreen(0, 0, 255);
        // Column 420 is inside the box both at home and 20 pixels to the right, so the sliding
        // case counts as over whichever position is tested.
        update(c.over ? 420 : 100, c.over ? 210 : 100, c.buttons);
        EXPECT_EQ(b.state, c.state) << c.what;
        // The points checked are the frame's top left corner, the last frame column on the bottom
        // row, the first and last fill pixels, and two points just outside the box.
        EXPECT_TRUE(screenPixel(300, 200) == c.frame) << c.what;
        EXPECT_TRUE(screenPixel(307, 259) == c.frame) << c.what;
        EXPECT_TRUE(screenPixel(308, 208) == c.fill) << c.what;
        EXPECT_TRUE(screenPixel(491, 251) == c.fill) << c.what;
        EXPECT_TRUE(screenPixel(299, 200) == (Rgb8{0, 0, 255})) << c.what;
        EXPECT_TRUE(screenPixel(500, 260) == (Rgb8{0, 0, 255})) << c.what;
    }
}

TEST_F(ButtonTest, LabelIsCentredOnTheBox) {
    restAtHome();
    clearScreen(0, 0, 255);
    update(0, 0, 0);
    // Where the label's visible pixels lie in its own surface...
    SDL_Surface* label = b.labelSurface;
    // The extents start inverted, so the first visible pixel sets all four; lx1 stays -1 if there
    // is none, which the assertion after the loop catches.
    int lx0 = label->w, ly0 = label->h, lx1 = -1, ly1 = -1;
    SDL_LockSurface(label);
    for (int y = 0; y < label->h; y++) {
        for (int x = 0; x < label->w; x++) {
            // The pitch is in bytes and pixels are four bytes wide, hence the division; rows may
            // be padded, so the width would not do in its place.
            Uint32 p = static_cast<Uint32*>(label->pixels)[y * label->pitch / 4 + x];
            if ((p & label->format->Amask) != 0) {
                lx0 = std::min(lx0, x), ly0 = std::min(ly0, y);
                lx1 = std::max(lx1, x), ly1 = std::max(ly1, y);
            }
        }
    }
    SDL_UnlockSurface(label);
    ASSERT_GE(lx1, 0);
    // ...and where the drawn box differs from its plain fill.
    int sx0 = 800, sy0 = 600, sx1 = -1, sy1 = -1;
    // Only the fill is scanned, since the frame's own colour would count as a difference.
    for (int y = 208; y < 252; y++) {
        for (int x = 308; x < 492; x++) {
            if (!(screenPixel(x, y) == (Rgb8{180, 180, 180}))) {
                sx0 = std::min(sx0, x), sy0 = std::min(sy0, y);
                sx1 = std::max(sx1, x), sy1 = std::max(sy1, y);
            }
        }
    }
    // Each half is rounded down separately, so a label 51 pixels wide starts 25 left of the
    // centre. The expected values must round the same way to match to the pixel.
    int left = 300 + 100 - label->w / 2;
    int top = 200 + 30 - label->h / 2;
    EXPECT_EQ(sx0, left + lx0);
    EXPECT_EQ(sx1, left + lx1);
    EXPECT_EQ(sy0, top + ly0);
    EXPECT_EQ(sy1, top + ly1);
}

// Columns 300 to 500 count as hits, one more than the 200 that are drawn, while rows stop at 259,
// the last one drawn.
TEST_F(ButtonTest, HitAreaIncludesTheRightColumnButNotTheBottomRow) {
    restAtHome();
    struct Case {
        int x, y;
        ButtonState state;
    } cases[] = {
        {300, 200, ButtonState::Hovered}, {500, 230, ButtonState::Hovered},
        {500, 259, ButtonState::Hovered}, {400, 259, ButtonState::Hovered},
        {501, 230, ButtonState::Idle},    {299, 230, ButtonState::Idle},
        {400, 260, ButtonState::Idle},    {400, 199, ButtonState::Idle},
    };
    for (const Case& c : cases) {
        update(c.x, c.y, 0);
        EXPECT_EQ(b.state, c.state) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST_F(ButtonTest, ASlidingButtonIsHitWhereItStoodBeforeThisStep) {
    restAtHome();
    b.slideState = SlideState::SlidingOut;
    clearScreen(0, 0, 255);
    update(500, 230, 0); // home's right column; the box is now drawn 20 to the left
    EXPECT_EQ(b.state, ButtonState::Hovered);
    EXPECT_TRUE(screenPixel(280, 200) == (Rgb8{175, 175, 175}));
    EXPECT_TRUE(screenPixel(480, 200) == (Rgb8{0, 0, 255}));
    update(265, 230, 0); // on the box drawn now (260 on), left of where it was (280)
    EXPECT_EQ(b.state, ButtonState::Idle);
}

// The input for one update, with the total number of action runs expected once it is done, not the
// runs it adds.
struct Frame {
    bool over;
    Uint8 buttons;
    int runsAfter;
};

TEST_F(ButtonTest, ActsOnReleaseOverTheButtonWhereverThePressBegan) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"click", {{true, Left, 0}, {true, 0, 1}, {true, 0, 1}}},
        {"press elsewhere, release over", {{false, Left, 0}, {true, Left, 0}, {true, 0, 1}}},
        {"press over, release outside", {{true, Left, 0}, {false, Left, 0}, {false, 0, 0}}},
        {"press over, leave and release in one frame", {{true, Left, 0}, {false, 0, 0}}},
        {"press over, leave, come back, release",
         {{true, Left, 0}, {false, Left, 0}, {true, Left, 0}, {true, 0, 1}}},
        {"hold over, then release",
         {{true, Left, 0}, {true, Left, 0}, {true, Left, 0}, {true, 0, 1}, {true, 0, 1}}},
        {"right button", {{true, SDL_BUTTON(3), 0}, {true, 0, 0}}},
    };
    for (const Case& c : cases) {
        restAtHome();
        // The look state remembers the press, so one left over from the previous case could turn
        // this case's first frame into a release.
        b.state = ButtonState::Idle;
        actionRuns = 0;
        int n = 0;
        for (const Frame& f : c.frames) {
            update(f.over ? 400 : 100, f.over ? 230 : 100, f.buttons);
            EXPECT_EQ(actionRuns, f.runsAfter) << c.what << ", frame " << ++n;
        }
    }
}

// While sliding, a held button shows as hovered and never as pressed, so letting go finds no press
// to complete. The eleven updates here stay well within the 25 of the slide.
TEST_F(ButtonTest, ASlidingButtonNeverActs) {
    make(300, 200, true); // sliding in from the right edge for 25 updates
    for (int i = 0; i < 10; i++) {
        int left = b.x + b.slideOffset; // follow the button with the left button held
        update(left + 10, 230, Left);
        EXPECT_EQ(b.state, ButtonState::Hovered);
    }
    int left = b.x + b.slideOffset;
    update(left + 10, 230, 0);
    EXPECT_EQ(b.state, ButtonState::Hovered);
    EXPECT_EQ(actionRuns, 0);
    EXPECT_EQ(b.slideState, SlideState::SlidingIn);
}

// Setting a slide makes the held button drop from pressed to hovered, which counts as a release:
// the action runs although the left button is still down. With the pointer elsewhere the state
// goes to idle and nothing runs.
TEST_F(ButtonTest, APressedButtonSetSlidingActsIfStillUnderThePointer) {
    struct Case {
        SlideState set;
        bool stillOver;
        int runs;
    } cases[] = {
        {SlideState::SlidingOut, true, 1},
        {SlideState::SlidingIn, true, 1},
        {SlideState::SlidingOut, false, 0},
    };
    for (const Case& c : cases) {
        restAtHome();
        actionRuns = 0;
        update(400, 230, Left);
        ASSERT_EQ(b.state, ButtonState::Pressed);
        b.slideState = c.set;
        update(c.stillOver ? 400 : 100, c.stillOver ? 230 : 100, Left);
        EXPECT_EQ(b.state, c.stillOver ? ButtonState::Hovered : ButtonState::Idle);
        EXPECT_EQ(actionRuns, c.runs) << c.set << " " << c.stillOver;
    }
}

// The box is 200 wide, so at -199 its last column is still on column 0, and at -200 it has left
// the screen.
TEST_F(ButtonTest, OnScreenWhileAnyColumnIsWithinTheWidth) {
    struct Case {
        int left;
        bool on;
    } cases[] = {
        {799, true},  {800, false}, {810, false},  {-200, false},
        {-199, true}, {0, true},    {-500, false},
    };
    for (const Case& c : cases) {
        b.slideOffset = c.left - b.x;
        EXPECT_EQ(isMenuButtonOnScreen(b), c.on) << "left edge " << c.left;
    }
}

TEST_F(ButtonTest, ADisabledButtonDoesNothingAtAll) {
    make(300, 200, false);
    clearScreen(0, 0, 255);
    std::vector<Uint32> before = screenSnapshot();
    int offset = b.slideOffset;
    for (int i = 0; i < 40; i++) {
        int left = b.x + b.slideOffset;
        // Alternates press and release over the box, which would run the action of an enabled
        // button at rest.
        update(left + 10, 230, i % 2 ? 0 : Left);
        EXPECT_EQ(b.state, ButtonState::Idle);
    }
    EXPECT_EQ(b.slideState, SlideState::SlidingIn);
    EXPECT_EQ(b.slideOffset, offset);
    EXPECT_EQ(actionRuns, 0);
    EXPECT_TRUE(screenSnapshot() == before);
}

TEST_F(ButtonTest, AGoneButtonIsDrawnOnlyBeyondTheRightEdge) {
    b.slideState = SlideState::Gone;
    // Parked as a finished slide-out leaves it: 810 - 300 gives the offset of 510 checked below,
    // and column 799 is then left of the box.
    b.slideOffset = GoneLeftEdge - b.x;
    clearScreen(0, 0, 255);
    std::vector<Uint32> before = screenSnapshot();
    for (int i = 0; i < 3; i++) {
        update(799, 230, i % 2 ? 0 : Left);
    }
    EXPECT_EQ(b.slideState, SlideState::Gone);
    EXPECT_EQ(b.slideOffset, 510);
    EXPECT_EQ(actionRuns, 0);
    EXPECT_TRUE(screenSnapshot() == before);
}

} // namespace
