// Process-wide state that the screens and actions share: which screen runs,
// which comes next, and where the About panel is.
#pragma once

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

enum AboutPhase : int {
    AboutShown = 1,
    AboutHidden = 2,
    AboutLeaving = 3,
    AboutArriving = 4,
};

// Where the About panel is: an AboutPhase. Menu actions set it; the panel's
// own motion ends arriving in shown and leaving in hidden.
extern int AboutState;

enum Difficulty : int {
    Easy = 1,
    Normal = 2,
    Hard = 3,
};

// The last choice of the difficulty menu; 0 before the first.
extern int difficulty;

// Black in the screen's format; also 0 in the fader's own layout.
constexpr unsigned FadeBlack = 0;
constexpr int ScreenFadeFrames = 120;
constexpr int FirstFadeInFrames = 48;
