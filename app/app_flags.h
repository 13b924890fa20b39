// Process-wide state that the screens and actions share: which screen runs,
// which comes next, and where the About panel is; and the one way to ask for
// another screen.
#pragma once

#include <SDL/SDL.h>

#include "draw/screen_fader.h" // FadeBlack
#include "game/difficulty.h"

struct AppFlags {
    bool running = true;
    bool pendingMenu = true;
    bool menuActive = true;
    bool pendingGame = false;
    bool pendingHelp = false;
    bool gameActive = false;
    bool helpActive = false;
    bool aboutSliding = false;
    bool quitFromPause = false;
    bool exitRequested = false;
};

extern AppFlags appFlags;

enum class AboutPhase : Sint32 {
    Shown = 1,
    Hidden = 2,
    Leaving = 3,
    Arriving = 4,
};

// Where the About panel is. Menu actions set it; the panel's own motion ends
// arriving in shown and leaving in hidden.
extern AboutPhase AboutState;

// The last choice of the difficulty menu.
extern Difficulty difficulty;

constexpr int ScreenFadeFrames = 120;
constexpr int FirstFadeInFrames = 48;

// The screens a pending switch can lead to.
enum class Screen { Menu, Game, Help };

// The menu actions and the help viewer's "Back" link, the only ways to leave a
// screen: makes `next` the one pending switch and starts the 120-frame fade-out
// to black. The screen keeps running under the fade; the main loop switches
// once the fader reports Covered.
void requestScreen(Screen next);

// The main loop, in the frame it makes a switch: nothing is pending any more.
void clearPendingScreens();
