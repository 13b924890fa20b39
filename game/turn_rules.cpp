/*
 * Turns picked cells and message clicks into phases, points and verdicts, all kept in the Board.
 * applyPick carries a turn from the first pick to the second and on to a verdict;
 * acknowledgeVerdict then settles the two cells and opens the next turn. The messages and the
 * result are worked out from the Board on demand and change nothing.
 */
#include "game/turn_rules.h"

#include <cstdlib>

// Call it once a frame: a second call would take the new press for an old one and lose the click.
bool sampleGameMouse(Board& b, Uint8 mouseButtons) {
    b.mouseWasDown = b.mouseDown;
    b.mouseDown = (mouseButtons & SDL_BUTTON(1)) != 0;
    if (b.pauseOpen) {
        b.mouseWasDown = true;
    }
    return b.mouseDown && !b.mouseWasDown;
}

static int pairScore(int face) {
    if (face == BonusFace) {
        return 5;
    }
    if (face == PenaltyFace) {
        return -5;
    }
    return 1;
}

void applyPick(Board& b, int col, int row) {
    int face = b.cells[col][row].face;
    if (b.phase == TurnPhase::P1PicksFirst || b.phase == TurnPhase::P2PicksFirst) {
        // A blank card's draw is kept in the pick alone, not in the cell, so the same card can
        // show another face next time.
        b.firstFace = face >= HiddenFace ? std::rand() % FaceCount : face;
        b.firstCol = col;
        b.firstRow = row;
        b.phase = b.phase == TurnPhase::P1PicksFirst ? TurnPhase::P1PicksSecond
                                                     : TurnPhase::P2PicksSecond;
        return;
    }
    if (b.phase != TurnPhase::P1PicksSecond && b.phase != TurnPhase::P2PicksSecond) {
        return;
    }
    b.secondFace = face >= HiddenFace ? std::rand() % (FaceCount - 1) + 1 : face;
    b.secondCol = col;
    b.secondRow = row;
    // Read before the phase moves on to the verdict.
    bool playerOne = b.phase == TurnPhase::P1PicksSecond;
    b.phase = playerOne ? TurnPhase::P1Verdict : TurnPhase::P2Verdict;
    b.verdict = Verdict::NoMatch;
    // From a score of 3, a bonus pair leads to 8, a penalty pair to -2 and an ordinary pair to 4.
    if (b.firstFace == b.secondFace) {
        (playerOne ? b.scoreP1 : b.scoreP2) += pairScore(b.firstFace);
        b.verdict = Verdict::Match;
        b.matchCount++;
    }
}

// Whether player one picks next once the verdict on show is acknowledged.
static bool playerOneNext(const Board& b) {
    bool playerOne = b.phase == TurnPhase::P1Verdict;
    bool keepsTurn = b.verdict == Verdict::Match && b.firstFace != PenaltyFace;
    return keepsTurn ? playerOne : !playerOne;
}

void acknowledgeVerdict(Board& b) {
    if (b.phase != TurnPhase::P1Verdict && b.phase != TurnPhase::P2Verdict) {
        return;
    }
    // A verdict phase means both picks are recorded, so no index is -1 here.
    CardCell& first = b.cells[b.firstCol][b.firstRow];
    CardCell& second = b.cells[b.secondCol][b.secondRow];
    if (b.verdict == Verdict::Match) {
        first.inPlay = second.inPlay = false;
    } else {
        first.state = second.state = CardState::FaceDown;
    }
    // Has to come before the resets below: playerOneNext reads the verdict, the first face and the
    // old phase.
    b.phase = playerOneNext(b) ? TurnPhase::P1PicksFirst : TurnPhase::P2PicksFirst;
    b.verdict = Verdict::Acknowledged;
    b.firstFace = b.secondFace = -1;
    b.firstCol = b.firstRow = b.secondCol = b.secondRow = -1;
}

const char* verdictMessage(const Board& b) {
    return playerOneNext(b) ? "Player one's turn!" : "Player two's turn!";
}

const char* phaseMessage(const Board& b, const char* current) {
    switch (b.phase) {
    case TurnPhase::P1PicksFirst:
    case TurnPhase::P1PicksSecond:
        return "P1 chooses a card";
    case TurnPhase::P2PicksFirst:
    case TurnPhase::P2PicksSecond:
        return "P2 chooses a card";
    default:
        return current;
    }
}

// Goes by points, not pairs: one bonus pair beats four ordinary ones.
GameResult gameResult(const Board& b) {
    if (b.scoreP1 > b.scoreP2) {
        return GameResult::PlayerOneWins;
    }
    return b.scoreP1 < b.scoreP2 ? GameResult::PlayerTwoWins : GameResult::Tied;
}
