/*
 * Runs the rules of a turn directly on a Board, with no drawing, and reads the results from its
 * fields. sampleGameMouse turns button masks into clicks, applyPick records the first or second
 * card according to the phase, and the second pick sets the verdict and the score.
 * acknowledgeVerdict then clears both picks and chooses who plays next. Most tests overwrite
 * fields of a freshly dealt board to reach the situation they need, so they don't depend on where
 * the cards fell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/app_flags.h"
#include "game/board.h"
#include "game/turn_rules.h"
#include "support/enum_print.h"

namespace {

// These are bits of a button mask, 1 for the left and 4 for the right, not SDL's button numbers 1
// and 3.
constexpr Uint8 Left = SDL_BUTTON(1);
constexpr Uint8 Right = SDL_BUTTON(3);

const std::string PlayerOnesTurn = "Player one's turn!";
const std::string PlayerTwosTurn = "Player two's turn!";

Board dealtBoard(Difficulty kind) {
    Board b;
    initBoard(b);
    // A fixed seed makes the deal repeat from run to run with the same library.
    std::srand(1);
    dealBoard(b, kind);
    return b;
}

// What the game screen does when a cell reports Pressed: the cell has
// already turned itself over.
void pick(Board& b, int col, int row) {
    // applyPick is given a card that is already face up, which matters later: a matched card is
    // expected to stay Turned.
    b.cells[col][row].state = CardState::Turned;
    applyPick(b, col, row);
}

} // namespace

TEST(TurnRules, ClickCountsOnlyInTheFrameTheLeftButtonGoesDown) {
    // A click needs the left bit set now and clear in the frame before. Each call moves the old
    // mouseDown into mouseWasDown and stores the new left bit; the right bit changes nothing.
    struct Case {
        bool wasDown, pauseOpen;
        Uint8 mask;
        bool click, mouseDown, mouseWasDown;
    } cases[] = {
        {false, false, Left, true, true, false},
        {true, false, Left, false, true, true},
        {false, false, 0, false, false, false},
        {true, false, 0, false, false, true},
        {false, false, Right, false, false, false},
        {false, false, Left | Right, true, true, false},
        {true, false, Right, false, false, true},
        // The pause menu forces the history to "held".
        {false, true, Left, false, true, true},
        {false, true, 0, false, false, true},
        {true, true, Left, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "was down " << c.wasDown << " paused " << c.pauseOpen
                                        << " mask " << int(c.mask));
        Board b = dealtBoard(Difficulty::Normal);
        b.mouseDown = c.wasDown;
        b.mouseWasDown = !c.wasDown; // stale: must be replaced, not kept
        b.pauseOpen = c.pauseOpen;
        EXPECT_EQ(sampleGameMouse(b, c.mask), c.click);
        EXPECT_EQ(b.mouseDown, c.mouseDown);
        EXPECT_EQ(b.mouseWasDown, c.mouseWasDown);
    }
}

TEST(TurnRules, AButtonHeldThroughThePauseMenuDoesNotClickAfterItCloses) {
    Board b = dealtBoard(Difficulty::Normal);
    EXPECT_FALSE(sampleGameMouse(b, 0));
    b.pauseOpen = true;
    // The press is stored even though it doesn't click, so the next sample, with the menu closed,
    // sees a button that was already down.
    EXPECT_FALSE(sampleGameMouse(b, Left)); // the click that closes it
    b.pauseOpen = false;
    EXPECT_FALSE(sampleGameMouse(b, Left)); // still held
    // One sample with the button up is needed before a press can count again.
    EXPECT_FALSE(sampleGameMouse(b, 0));
    EXPECT_TRUE(sampleGameMouse(b, Left));
}

TEST(TurnRules, PickJudgeAndAcknowledgeForBothPlayers) {
    // The table holds the scoring rule: an equal pair earns 1, except that face 2 earns 5 and face
    // 18 costs 5. A match keeps the turn, but the pair of 18s passes it on, as a mismatch does.
    // Both players follow the same rule.
    struct Case {
        int player;
        int faceA, faceB;
        Verdict verdict;
        int scoreChange;
        TurnPhase nextPhase;
        const std::string& message;
    } cases[] = {
        {1, 7, 7, Verdict::Match, 1, TurnPhase::P1PicksFirst, PlayerOnesTurn},
        {1, 0, 0, Verdict::Match, 1, TurnPhase::P1PicksFirst, PlayerOnesTurn},
        {1, 7, 9, Verdict::NoMatch, 0, TurnPhase::P2PicksFirst, PlayerTwosTurn},
        {1, 2, 2, Verdict::Match, 5, TurnPhase::P1PicksFirst, PlayerOnesTurn},
        {1, 18, 18, Verdict::Match, -5, TurnPhase::P2PicksFirst, PlayerTwosTurn},
        {1, 18, 2, Verdict::NoMatch, 0, TurnPhase::P2PicksFirst, PlayerTwosTurn},
        {2, 7, 7, Verdict::Match, 1, TurnPhase::P2PicksFirst, PlayerTwosTurn},
        {2, 7, 9, Verdict::NoMatch, 0, TurnPhase::P1PicksFirst, PlayerOnesTurn},
        {2, 2, 2, Verdict::Match, 5, TurnPhase::P2PicksFirst, PlayerTwosTurn},
        {2, 18, 18, Verdict::Match, -5, TurnPhase::P1PicksFirst, PlayerOnesTurn},
        {2, 2, 18, Verdict::NoMatch, 0, TurnPhase::P1PicksFirst, PlayerOnesTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.player << " faces " << c.faceA << "," << c.faceB);
        Board b = dealtBoard(Difficulty::Normal);
        b.phase = c.player == 1 ? TurnPhase::P1PicksFirst : TurnPhase::P2PicksFirst;
        b.verdict = Verdict::Acknowledged; // as left by the turn before
        // Different starting scores, and values other than zero, expose points given to the wrong
        // player or a score that is set instead of added to.
        b.scoreP1 = 10;
        b.scoreP2 = 20;
        b.matchCount = 4;
        b.cells[2][3].face = c.faceA;
        b.cells[5][6].face = c.faceB;
        bool match = c.verdict == Verdict::Match;

        pick(b, 2, 3);
        EXPECT_EQ(b.phase, c.player == 1 ? TurnPhase::P1PicksSecond : TurnPhase::P2PicksSecond);
        EXPECT_EQ(b.firstFace, c.faceA);
        EXPECT_EQ(b.firstCol, 2);
        EXPECT_EQ(b.firstRow, 3);
        // The second pick must still be empty after the first, with -1 as the mark for no card,
        // since 0 is a real face and a real column.
        EXPECT_EQ(b.secondFace, -1);
        EXPECT_EQ(b.secondCol, -1);
        EXPECT_EQ(b.verdict, Verdict::Acknowledged);
        EXPECT_EQ(b.matchCount, 4);

        pick(b, 5, 6);
        EXPECT_EQ(b.phase, c.player == 1 ? TurnPhase::P1Verdict : TurnPhase::P2Verdict);
        EXPECT_EQ(b.secondFace, c.faceB);
        EXPECT_EQ(b.secondCol, 5);
        EXPECT_EQ(b.secondRow, 6);
        EXPECT_EQ(b.verdict, c.verdict);
        // Scored at once, for the player whose turn it is.
        EXPECT_EQ(b.scoreP1, 10 + (c.player == 1 ? c.scoreChange : 0));
        EXPECT_EQ(b.scoreP2, 20 + (c.player == 2 ? c.scoreChange : 0));
        // The bool adds 1 or 0, so the count goes from 4 to 5 even for the matching pair that
        // costs points.
        EXPECT_EQ(b.matchCount, 4 + match);
        EXPECT_EQ(verdictMessage(b), c.message);
        // In a verdict phase phaseMessage hands back the text it was given, so the two calls agree
        // here.
        EXPECT_EQ(phaseMessage(b, verdictMessage(b)), c.message);

        acknowledgeVerdict(b);
        EXPECT_EQ(b.phase, c.nextPhase);
        EXPECT_EQ(b.verdict, Verdict::Acknowledged);
        EXPECT_EQ(b.firstFace, -1);
        EXPECT_EQ(b.secondFace, -1);
        EXPECT_EQ(b.firstCol, -1);
        EXPECT_EQ(b.firstRow, -1);
        EXPECT_EQ(b.secondCol, -1);
        EXPECT_EQ(b.secondRow, -1);
        EXPECT_EQ(b.scoreP1, 10 + (c.player == 1 ? c.scoreChange : 0)) << "not scored twice";
        EXPECT_EQ(b.matchCount, 4 + match);
        // A matched pair leaves play but stays Turned; a mismatched pair stays in play and goes
        // face down again for later turns.
        for (const CardCell* cell : {&b.cells[2][3], &b.cells[5][6]}) {
            EXPECT_EQ(cell->inPlay, !match);
            EXPECT_EQ(cell->state, match ? CardState::Turned : CardState::FaceDown);
        }
        EXPECT_EQ(b.cells[2][3].face, c.faceA);
        EXPECT_EQ(b.cells[5][6].face, c.faceB);
    }
}

TEST(TurnRules, MessageByPhaseAfterThePicks) {
    // The text passed in survives only in the two verdict phases; in the picking phases it is
    // replaced by a prompt for the player to move.
    struct Case {
        TurnPhase phase;
        std::string message;
    } cases[] = {
        {TurnPhase::P1PicksFirst, "P1 chooses a card"},
        {TurnPhase::P1PicksSecond, "P1 chooses a card"},
        {TurnPhase::P2PicksFirst, "P2 chooses a card"},
        {TurnPhase::P2PicksSecond, "P2 chooses a card"},
        {TurnPhase::P1Verdict, "kept"},
        {TurnPhase::P2Verdict, "kept"},
    };
    for (const Case& c : cases) {
        Board b = dealtBoard(Difficulty::Normal);
        b.phase = c.phase;
        EXPECT_EQ(phaseMessage(b, "kept"), c.message) << "phase " << c.phase;
    }
}

TEST(TurnRules, HardDrawsTheFaceOfEachPick) {
    Board b = dealtBoard(Difficulty::Hard);
    // The sequence is run once to predict the draws, then seeded again so that the picks use the
    // same numbers. This comes after the deal, which sets its own seed. The first pick takes a
    // remainder of 32, giving 0 to 31, and the second a remainder of 31 plus 1, giving 1 to 31.
    std::srand(21);
    int first = std::rand() % 32;
    int second = std::rand() % 31 + 1;
    std::srand(21);
    pick(b, 0, 0);
    pick(b, 1, 0);
    EXPECT_EQ(b.firstFace, first);
    EXPECT_EQ(b.secondFace, second);
    // The drawn faces are kept only in firstFace and secondFace; the cells go on holding
    // HiddenFace.
    EXPECT_EQ(b.cells[0][0].face, HiddenFace);
    EXPECT_EQ(b.cells[1][0].face, HiddenFace);
}

TEST(TurnRules, HardFirstFacesSpanZeroTo31AndSecondFacesOneTo31) {
    std::set<int> firsts, seconds;
    Board b = dealtBoard(Difficulty::Hard);
    for (int turn = 0; turn < 3000; turn++) {
        // No verdict is acknowledged in this loop, so the phase, verdict, score and count are put
        // back by hand before each turn, and the same two cells can be used throughout.
        b.phase = TurnPhase::P1PicksFirst;
        b.verdict = Verdict::Acknowledged;
        b.scoreP1 = 0;
        b.matchCount = 0;
        pick(b, 3, 3);
        pick(b, 4, 4);
        firsts.insert(b.firstFace);
        seconds.insert(b.secondFace);
        bool equal = b.firstFace == b.secondFace;
        ASSERT_EQ(b.verdict, equal ? Verdict::Match : Verdict::NoMatch)
            << b.firstFace << " vs " << b.secondFace;
        ASSERT_EQ(b.matchCount, equal ? 1 : 0);
        // The second draw starts at 1, so a first face of 0 has nothing to pair with.
        ASSERT_FALSE(equal && b.firstFace == 0) << "face 0 can never be matched";
    }
    EXPECT_EQ(*firsts.begin(), 0);
    EXPECT_EQ(*firsts.rbegin(), 31);
    // With 0 as the smallest and 31 as the largest, 32 distinct values mean that no face in the
    // range was missed.
    EXPECT_EQ(firsts.size(), 32u);
    EXPECT_EQ(*seconds.begin(), 1);
    EXPECT_EQ(*seconds.rbegin(), 31);
    EXPECT_EQ(seconds.size(), 31u);
}

TEST(TurnRules, TheHigherSignedScoreWins) {
    struct Case {
        int p1, p2;
        GameResult result;
    } cases[] = {
        {17, 13, GameResult::PlayerOneWins},
        {-5, -10, GameResult::PlayerOneWins},
        {-10, -5, GameResult::PlayerTwoWins},
        {0, 5, GameResult::PlayerTwoWins},
        {3, 3, GameResult::Tied},
        {-40, -40, GameResult::Tied},
        {1, -1, GameResult::PlayerOneWins},
    };
    for (const Case& c : cases) {
        Board b = dealtBoard(Difficulty::Normal);
        b.scoreP1 = c.p1;
        b.scoreP2 = c.p2;
        EXPECT_EQ(gameResult(b), c.result) << c.p1 << " vs " << c.p2;
    }
}
