// Starts the real game with SDL's dummy drivers, as every headless harness
// does: the process-wide records first, then start-up against ./Media.
#pragma once

#include <cstdlib>

#include "app/assets.h"

// Returns start-up's code: 0 when the game is ready. A driver the caller's
// environment already names is kept.
inline int startHeadless() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    initProcessRecords();
    return startUp();
}
