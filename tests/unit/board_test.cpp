/*
 * Checks what initBoard sets up and what dealBoard lays, resets and leaves alone at each
 * difficulty. The deal tests either start from a new board or from abandonedBoard, whose fields
 * hold leftovers that a missed reset would show. Layouts are checked by replaying the deal's draws
 * in expectedLayout from the same seed. The rand sequence is shared by the helpers and the deal,
 * so a test seeds it again right before the deal it checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "app/app_flags.h"
#include "game/board.h"

namespace {

// A board abandoned in the middle of a game, with something in every field a
// deal has to reset.
Board abandonedBoard() {
    // Reseeds rand and draws from it, so a caller that needs a known sequence has to seed after
    // this call.
    Board b;
    initBoard(b);
    std::srand(99);
    dealBoard(b, Normal);
    b.phase = P2Verdict;
    b.pauseOpen = true;
    b.matchCount = 7;
    b.scoreP1 = 12;
    b.scoreP2 = -5;
    b.firstCol = 1;
    b.firstRow = 2;
    b.secondCol = 3;
    b.secondRow = 4;
    b.firstFace = 9;
    b.secondFace = 9;
    b.mouseDown = true;
    b.mouseWasDown = true;
    b.verdict = Match;
    // One diagonal leaves play and the other is turned: column 3 loses row 3 and turns row 4. With
    // eight rows, c never equals 7 - c, so no cell gets both changes.
    for (int c = 0; c < BoardColumns; c++) {
        b.cells[c][c].inPlay = false;
        b.cells[c][7 - c].state = Turned;
    }
    return b;
}

// Takes a board that came from abandonedBoard, since mouseWasDown has to be true before the deal.
// The phase is left to the caller, because an unknown difficulty does not change it.
void expectFreshTurnState(const Board& b) {
    EXPECT_FALSE(b.pauseOpen);
    EXPECT_EQ(b.matchCount, 0);
    EXPECT_EQ(b.scoreP1, 0);
    EXPECT_EQ(b.scoreP2, 0);
    EXPECT_EQ(b.firstCol, -1);
    EXPECT_EQ(b.firstRow, -1);
    EXPECT_EQ(b.secondCol, -1);
    EXPECT_EQ(b.secondRow, -1);
    EXPECT_EQ(b.firstFace, -1);
    EXPECT_EQ(b.secondFace, -1);
    EXPECT_FALSE(b.mouseDown);
    EXPECT_TRUE(b.mouseWasDown) << "a deal leaves the previous frame's button alone";
    EXPECT_EQ(b.verdict, NotJudged);
}

// Counts all 64 cells, in play or not. A face that is absent gets no entry, so comparing whole
// maps also catches a face that should not be there.
std::map<int, int> faceCounts(const Board& b) {
    std::map<int, int> counts;
    for (const auto& column : b.cells) {
        for (const CardCell& cell : column) {
            counts[cell.face]++;
        }
    }
    return counts;
}

// The faces the deal must lay for `seed`: pair i goes to the first two free
// positions rand() % 64 turns up, position p being column p % 8, row p / 8.
void expectedLayout(unsigned seed, int difficulty, int faces[BoardColumns][BoardRows]) {
    // This moves the shared sequence on, so the caller seeds again with the same value before its
    // own deal.
    std::srand(seed);
    bool taken[64] = {};
    // A taken position is drawn again, which uses up further numbers, so the retries have to match
    // the deal's as well. The 64 calls fill the 64 positions exactly, so a free one is left for
    // each call.
    auto draw = [&taken] {
        int p;
        do {
            p = std::rand() % 64;
        } while (taken[p]);
        taken[p] = true;
        return p;
    };
    // Both cards of a pair are drawn before the next pair starts. If p is 13, the card lands in
    // column 5, row 1. Easy gives the first card face 18 and the second face 2, which makes 32 of
    // each.
    for (int i = 0; i < 32; i++) {
        int p = draw();
        faces[p % 8][p / 8] = difficulty == Easy ? 18 : i;
        int q = draw();
        faces[q % 8][q / 8] = difficulty == Easy ? 2 : i;
    }
}

} // namespace

TEST(Board, ConstructionPlacesEveryCellFaceDownAndOutOfPlay) {
    Board b;
    initBoard(b);
    EXPECT_EQ(b.phase, 0);
    EXPECT_EQ(b.matchCount, 0);
    EXPECT_EQ(b.scoreP1, 0);
    // Zero before any deal; a deal writes -1 here instead.
    EXPECT_EQ(b.firstCol, 0);
    EXPECT_FALSE(b.pauseOpen);
    EXPECT_EQ(b.verdict, NotJudged);
    for (int c = 0; c < 8; c++) {
        for (int r = 0; r < 8; r++) {
            const CardCell& cell = b.cells[c][r];
            // Cells are 60 wide and 75 apart, leaving a gap of 15. Column 7 starts at 207 + 525 =
            // 732.
            EXPECT_EQ(cell.rect.x, 207 + 75 * c);
            EXPECT_EQ(cell.rect.y, 7 + 75 * r);
            EXPECT_EQ(cell.rect.w, 60);
            EXPECT_EQ(cell.rect.h, 60);
            EXPECT_EQ(cell.state, FaceDown);
            EXPECT_FALSE(cell.inPlay);
        }
    }
    // The two corners, spelled out.
    EXPECT_EQ(b.cells[0][0].rect.x, 207);
    EXPECT_EQ(b.cells[0][0].rect.y, 7);
    EXPECT_EQ(b.cells[7][7].rect.x, 732);
    EXPECT_EQ(b.cells[7][7].rect.y, 532);
}

TEST(Board, EveryDealStartsAFreshGameWhateverWasLeftOnTheBoard) {
    for (int level : {Easy, Normal, Hard}) {
        SCOPED_TRACE(level);
        Board b = abandonedBoard();
        // Seeded after abandonedBoard, which sets a seed of its own.
        std::srand(5);
        dealBoard(b, level);
        EXPECT_EQ(b.phase, P1PicksFirst);
        expectFreshTurnState(b);
        for (int c = 0; c < 8; c++) {
            for (int r = 0; r < 8; r++) {
                const CardCell& cell = b.cells[c][r];
                EXPECT_TRUE(cell.inPlay) << c << "," << r;
                EXPECT_EQ(cell.state, FaceDown) << c << "," << r;
                EXPECT_EQ(cell.rect.x, 207 + 75 * c);
                EXPECT_EQ(cell.rect.y, 7 + 75 * r);
            }
        }
    }
}

TEST(Board, DealHoldsTheFacesOfItsDifficulty) {
    struct Case {
        int difficulty;
        std::map<int, int> counts;
    };
    // 32 faces twice each fill the 64 cells.
    std::map<int, int> normal;
    for (int f = 0; f < 32; f++) {
        normal[f] = 2;
    }
    const Case cases[] = {
        {Easy, {{2, 32}, {18, 32}}},
        {Normal, normal},
        {Hard, {{32, 64}}},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 2u, 12345u}) {
            Board b;
            initBoard(b);
            std::srand(seed);
            dealBoard(b, c.difficulty);
            EXPECT_EQ(faceCounts(b), c.counts) << "difficulty " << c.difficulty << " seed " << seed;
        }
    }
}

TEST(Board, EasyAndNormalLayPairsWhereRandPlacesThem) {
    for (int level : {Easy, Normal}) {
        // Both seeds' layouts are kept, to be compared with each other once each has matched its
        // replay.
        int layouts[2][BoardColumns][BoardRows];
        const unsigned seeds[] = {3, 4};
        for (int k = 0; k < 2; k++) {
            int expected[BoardColumns][BoardRows];
            expectedLayout(seeds[k], level, expected);
            Board b;
            initBoard(b);
            std::srand(seeds[k]);
            dealBoard(b, level);
            for (int c = 0; c < 8; c++) {
                for (int r = 0; r < 8; r++) {
                    EXPECT_EQ(b.cells[c][r].face, expected[c][r])
                        << "difficulty " << level << " cell " << c << "," << r;
                    layouts[k][c][r] = b.cells[c][r].face;
                }
            }
        }
        bool differ = false;
        for (int c = 0; c < 8; c++) {
            for (int r = 0; r < 8; r++) {
                differ = differ || layouts[0][c][r] != layouts[1][c][r];
            }
        }
        EXPECT_TRUE(differ) << "two seeds gave the same layout for difficulty " << level;
    }
}

TEST(Board, HardDrawsNoRandomNumber) {
    std::srand(77);
    // Values in braces are evaluated left to right, so these are the first three numbers of the
    // sequence in order.
    int untouched[3] = {std::rand(), std::rand(), std::rand()};

    Board b;
    initBoard(b);
    std::srand(77);
    dealBoard(b, Hard);
    // Two deals in a row, and the sequence must still be at its start: a single draw in either
    // would shift the numbers compared below.
    dealBoard(b, Hard);
    for (int expected : untouched) {
        EXPECT_EQ(std::rand(), expected);
    }
}

TEST(Board, AnUnknownDifficultyResetsTheTurnButDealsNothing) {
    for (int bad : {0, 4, -1}) {
        SCOPED_TRACE(bad);
        Board before = abandonedBoard();
        Board b = before;
        std::srand(8);
        // The first number after this seed. If the deal drew even once, the next rand would give a
        // later one.
        int next = std::rand();
        std::srand(8);
        dealBoard(b, bad);
        EXPECT_EQ(std::rand(), next) << "no position was drawn";
        expectFreshTurnState(b);
        // Still the phase abandonedBoard set, while the rest of the turn has been reset.
        EXPECT_EQ(b.phase, P2Verdict);
        for (int c = 0; c < 8; c++) {
            for (int r = 0; r < 8; r++) {
                // The leftovers include turned cells and cells out of play, so a deal that reset
                // the cells before rejecting the difficulty would fail here.
                EXPECT_EQ(b.cells[c][r].face, before.cells[c][r].face);
                EXPECT_EQ(b.cells[c][r].state, before.cells[c][r].state);
                EXPECT_EQ(b.cells[c][r].inPlay, before.cells[c][r].inPlay);
            }
        }
    }
}
