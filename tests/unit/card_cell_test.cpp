/*
 * Checks how a single card cell reacts to the pointer and what it draws, by calling updateCardCell
 * once per case and then reading both the cell and the screen. The fixture puts one known cell on
 * a black screen, and its helpers compare the cell's square with frames of the picture strip.
 * Cases run in loops, so each one resets the cell and screen first. The last test leaves the
 * fixture's cell aside and sends one click to a whole board.
 */
#include <gtest/gtest.h>

#include "app/app_flags.h"
#include "app/assets.h"
#include "game/board.h"
#include "game/card_cell.h"
#include "support/screen_compare.h"
#include "support/test_world.h"

namespace {

// Where each look sits in the cell picture strip.
enum Look { IdleLook = 0, HoverLook = 60, TurnedLook = 120, NoLook = -1 };

class CardCellTest : public testing::Test {
  protected:
    // The world is started first because reset() already draws on the screen.
    void SetUp() override {
        startTestWorld();
        reset();
    }

    // A face-down cell in play at column 3, row 5, on a black screen.
    void reset() {
        clearScreen(0, 0, 0);
        cell.rect = {432, 382, 60, 60};
        cell.state = CardState::FaceDown;
        cell.face = 4;
        cell.inPlay = true;
    }

    // Compares the screen at the cell's position with the 60x60 frame that starts at column frameX
    // of the strip. The cast is needed because brace initialisation does not allow an int variable
    // to narrow to SDL's 16-bit field.
    ScreenMatch look(int frameX) {
        SDL_Rect source = {static_cast<Sint16>(frameX), 0, 60, 60};
        return comparePicture(assets.kaartjeImage, source, cell.rect.x, cell.rect.y);
    }

    // The cell's square shows `expected` and neither of the other two looks.
    void expectLook(Look expected) {
        for (Look l : {IdleLook, HoverLook, TurnedLook}) {
            ScreenMatch m = look(l);
            if (l == expected) {
                EXPECT_TRUE(m.shown()) << "look " << l << ": " << m.differing << " of "
                                       << m.compared << " pixels differ";
            } else {
                // One differing pixel is enough to rule a look out; without this check, two
                // identical frames would let a wrong look pass.
                EXPECT_GT(m.differing, 0) << "look " << l << " drawn instead of " << expected;
            }
        }
    }

    // Covers offsets -1 to 61, so a stray edge just outside the 60-pixel square is caught too. The
    // first coloured pixel ends the scan, which keeps a failure to one message.
    void expectSquareUntouched() {
        for (int y = cell.rect.y - 1; y <= cell.rect.y + 61; y++) {
            for (int x = cell.rect.x - 1; x <= cell.rect.x + 61; x++) {
                ASSERT_EQ(screenPixel(x, y), (Rgb8{0, 0, 0})) << x << "," << y;
            }
        }
    }

    CardCell cell;
};

} // namespace

// The reacting area includes both end offsets, 0 and 60, although the picture's last pixel is at
// 59. With the cell at x 432, pointer x 492 still hovers and 493 is idle.
TEST_F(CardCellTest, FaceDownCellHitTestAndLooks) {
    struct Case {
        int dx, dy; // pointer relative to the cell's top-left corner
        bool click;
        ButtonState result;
        Look look;
    } cases[] = {
        {30, 30, false, ButtonState::Hovered, HoverLook},
        {0, 0, false, ButtonState::Hovered, HoverLook},
        {60, 60, false, ButtonState::Hovered, HoverLook},
        {60, 0, false, ButtonState::Hovered, HoverLook},
        {0, 60, false, ButtonState::Hovered, HoverLook},
        {61, 30, false, ButtonState::Idle, IdleLook},
        {30, 61, false, ButtonState::Idle, IdleLook},
        {-1, 30, false, ButtonState::Idle, IdleLook},
        {30, -1, false, ButtonState::Idle, IdleLook},
        {-300, -300, false, ButtonState::Idle, IdleLook},
        {30, 30, true, ButtonState::Pressed, TurnedLook},
        {60, 60, true, ButtonState::Pressed, TurnedLook},
        {0, 0, true, ButtonState::Pressed, TurnedLook},
        {61, 60, true, ButtonState::Idle, IdleLook},
        {60, 61, true, ButtonState::Idle, IdleLook},
        {-1, 0, true, ButtonState::Idle, IdleLook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pointer +" << c.dx << ",+" << c.dy << " click " << c.click);
        // A pressed cell stays turned and would ignore the next case's pointer, and its old
        // picture would still be on screen.
        reset();
        ButtonState result = updateCardCell(cell, cell.rect.x + c.dx, cell.rect.y + c.dy, c.click);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(cell.state,
                  c.result == ButtonState::Pressed ? CardState::Turned : CardState::FaceDown);
        EXPECT_TRUE(cell.inPlay);
        EXPECT_EQ(cell.face, 4);
        expectLook(c.look);
    }
}

TEST_F(CardCellTest, TurnedCellIgnoresThePointerAndShowsTheTurnedLook) {
    struct Case {
        int dx, dy;
        bool click;
    } cases[] = {{30, 30, true}, {30, 30, false}, {200, 200, true}, {200, 200, false}};
    for (const Case& c : cases) {
        reset();
        cell.state = CardState::Turned;
        EXPECT_EQ(updateCardCell(cell, cell.rect.x + c.dx, cell.rect.y + c.dy, c.click),
                  ButtonState::Idle);
        EXPECT_EQ(cell.state, CardState::Turned);
        expectLook(TurnedLook);
    }
}

TEST_F(CardCellTest, CellOutOfPlayDrawsNothingAndTakesNoClick) {
    for (CardState state : {CardState::FaceDown, CardState::Turned}) {
        reset();
        cell.inPlay = false;
        cell.state = state;
        // The pointer is mid-cell with a click, which would press a face-down cell in play, so
        // only inPlay can explain the Idle result.
        EXPECT_EQ(updateCardCell(cell, cell.rect.x + 30, cell.rect.y + 30, true),
                  ButtonState::Idle);
        EXPECT_EQ(cell.state, state);
        EXPECT_FALSE(cell.inPlay);
        expectSquareUntouched();
    }
}

TEST_F(CardCellTest, AClickTurnsOnlyTheCellUnderThePointer) {
    // Along a row, pointer on the last column a cell still reacts to: the
    // neighbour 15 pixels on is not reached.
    Board b;
    initBoard(b);
    dealBoard(b, Difficulty::Hard);
    int x = b.cells[0][0].rect.x + 60;
    int y = b.cells[0][0].rect.y + 60;
    int pressed = 0;
    for (auto& column : b.cells) {
        for (CardCell& c : column) {
            // Every cell gets the same click, and each comparison adds 0 or 1, so the sum is the
            // number of cells that took it.
            pressed += updateCardCell(c, x, y, true) == ButtonState::Pressed;
        }
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(b.cells[0][0].state, CardState::Turned);
}
