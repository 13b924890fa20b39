/*
 * Holds the shared application state and turns a screen request into a pending flag and a fade;
 * all three flags are rewritten, so the latest request wins.
 */
#include "app/app_flags.h"

#include "draw/screen_fader.h"

AppFlags appFlags;
AboutPhase AboutState = AboutPhase::Hidden;
Difficulty difficulty = Difficulty::Unset;

void requestScreen(Screen next) {
    appFlags.pendingMenu = next == Screen::Menu;
    appFlags.pendingGame = next == Screen::Game;
    appFlags.pendingHelp = next == Screen::Help;
    startFadeOut(fader, ScreenFadeFrames, FadeBlack);
}

void clearPendingScreens() {
    appFlags.pendingGame = appFlags.pendingMenu = appFlags.pendingHelp = false;
}
