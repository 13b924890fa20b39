// The rules of play, applied by the game screen at fixed points of its frame.
#pragma once

#include <SDL/SDL.h>

#include "game/board.h"

// First step of every game frame: shifts the left button's history and returns
// the frame's click, true only in the frame the button goes down. While the
// pause menu is open the history is forced to "held", so neither that frame
// nor the release-and-hold after closing it counts.
bool sampleGameMouse(Board& b, Uint8 mouseButtons);

// The game screen, when the cell (col, row) has just turned itself over in a
// picking phase. Records the pick, and on the second one judges and scores
// the pair at once (not when the verdict is acknowledged). In Hard the first
// pick shows rand() % 32 and the second (rand() % 31) + 1, so a first card
// showing face 0 can never be matched.
void applyPick(Board& b, int col, int row);

// The game screen, when the message is clicked during a verdict: a matched
// pair leaves play, a miss turns back, and the turn passes unless a matched
// pair that is not the penalty face keeps it. Clears the picks.
void acknowledgeVerdict(Board& b);

// The message during a verdict: who picks next once it is clicked.
const char* verdictMessage(const Board& b);

// The message by the phase as it stands after the picks; `current` (the
// verdict message or "Aha!") stays in the verdict phases.
const char* phaseMessage(const Board& b, const char* current);

// The banner to show once all pairs are matched.
enum class GameResult : Sint32 {
    PlayerOneWins,
    PlayerTwoWins,
    Tied,
};
GameResult gameResult(const Board& b);

constexpr const char* AhaMessage = "Aha!";
