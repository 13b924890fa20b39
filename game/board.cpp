/*
 * Sets up and deals the board. initBoard lays out the cell rectangles once; dealBoard then keeps
 * them for each game and writes only faces, cell states and turn data.
 */
#include "game/board.h"

#include <cstdlib>

#include "app/app_flags.h"

Board board;

void initBoard(Board& b) {
    b = Board{};
    for (int c = 0; c < BoardColumns; c++) {
        for (int r = 0; r < BoardRows; r++) {
            CardCell& cell = b.cells[c][r];
            cell.rect.x = static_cast<Sint16>(CellLeft + CellPitch * c);
            cell.rect.y = static_cast<Sint16>(CellTop + CellPitch * r);
            cell.rect.w = CellSize;
            cell.rect.h = CellSize;
            cell.state = FaceDown;
            // CardCell defaults inPlay to true, so Board{} alone would leave the cells active
            // before a deal.
            cell.inPlay = false;
        }
    }
}

static void resetTurnState(Board& b) {
    b.pauseOpen = false;
    b.matchCount = 0;
    b.firstFace = b.secondFace = -1;
    b.mouseDown = false;
    b.firstCol = b.firstRow = b.secondCol = b.secondRow = -1;
    b.scoreP1 = b.scoreP2 = 0;
    b.verdict = NotJudged;
}

static void place(Board& b, int position, int face) {
    // Positions run row by row: 13 is column 13 % 8 = 5, row 13 / 8 = 1.
    CardCell& cell = b.cells[position % BoardColumns][position / BoardColumns];
    cell.face = face;
    cell.state = FaceDown;
    cell.inPlay = true;
}

// rand() % 64 until a free position turns up; one is always free.
static int drawFreePosition(bool taken[]) {
    int p;
    do {
        p = std::rand() % (BoardColumns * BoardRows);
    } while (taken[p]);
    taken[p] = true;
    return p;
}

void dealBoard(Board& b, int level) {
    resetTurnState(b);
    if (level == Easy || level == Normal) {
        bool taken[BoardColumns * BoardRows] = {};
        // 32 passes placing two cards each take all 64 positions, so each draw finds a free one
        // and no cell keeps an old card.
        for (int i = 0; i < PairCount; i++) {
            int firstFace = level == Easy ? PenaltyFace : i;
            int secondFace = level == Easy ? BonusFace : i;
            place(b, drawFreePosition(taken), firstFace);
            place(b, drawFreePosition(taken), secondFace);
        }
    } else if (level == Hard) {
        for (int p = 0; p < BoardColumns * BoardRows; p++) {
            place(b, p, HiddenFace);
        }
    } else {
        // The phase and the cells keep their earlier values here.
        return;
    }
    b.phase = P1PicksFirst;
}
