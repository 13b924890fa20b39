// The whole state of one game: the 8x8 cells, whose turn it is, the scores,
// the current picks and the verdict on them.
#pragma once

#include <SDL/SDL.h>

constexpr int BoardColumns = 8;
constexpr int BoardRows = 8;
constexpr int PairCount = 32;
constexpr int FaceCount = 32; // faces 0 .. 31 have pictures

constexpr int BonusFace = 2;    // a pair scores +5
constexpr int PenaltyFace = 18; // a pair costs 5 and passes the turn
constexpr int HiddenFace = 32;  // Hard: one past the last picture, never drawn

enum CardState : int {
    Turned = 1,
    FaceDown = 2,
};

struct CardCell {
    SDL_Rect rect; // 60x60 on the screen
    int state;     // a CardState; only Turned is tested
    int face;      // 0 .. 32
    bool inPlay = true;
};

enum TurnPhase : int {
    P1PicksFirst = 1,
    P1PicksSecond = 2,
    P2PicksFirst = 3,
    P2PicksSecond = 4,
    P1Verdict = 5,
    P2Verdict = 6,
};

enum Verdict : int {
    NotJudged = 0,
    Acknowledged = 1,
    Match = 2,
    NoMatch = 3,
};

struct Board {
    int phase; // a TurnPhase; 0 until the first deal
    bool pauseOpen;
    int matchCount;
    CardCell cells[BoardColumns][BoardRows]; // [column][row]
    int scoreP1, scoreP2;
    int firstCol, firstRow;
    int secondCol, secondRow;
    int firstFace, secondFace; // the faces shown for the picks; -1 when none
    bool mouseDown;
    bool mouseWasDown;
    int verdict;
};

// The one board of the process.
extern Board board;

// Cell geometry: a 75-pixel grid from (200, 0); each 60x60 cell sits centred
// in its grid square, the half-pixel truncated.
constexpr int CellPitch = 75;
constexpr int CellSize = 60;
constexpr int CellLeft = 207; // 200 + 37.5 - 30, truncated
constexpr int CellTop = 7;
constexpr int CellCentreX = 237; // 200 + 37.5, truncated: where a pick marker goes
constexpr int CellCentreY = 37;

// Process set-up, before the main loop: every cell placed, face down and out
// of play; everything else zero.
void initBoard(Board& b);

// The main loop, when the fade into a game has ended. Resets the turn state,
// closes the pause menu and deals for `level` (1 Easy, 2 Normal, 3 Hard);
// player one begins. Any other difficulty resets and deals nothing.
void dealBoard(Board& b, int level);
