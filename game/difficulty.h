// The kind of deal the difficulty menu chooses and a new game is dealt for.
#pragma once

#include <SDL/SDL.h>

enum class Difficulty : Sint32 {
    Unset = 0, // before the first choice
    Easy = 1,  // only the penalty and bonus faces, 32 of each
    Normal = 2,
    Hard = 3, // blank cards, each pick shows a face drawn at random
};
