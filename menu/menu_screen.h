// The screen between games: a drifting background, the logo, the two-player
// picture and the main or difficulty menu.
#pragma once

#include "app/mouse_input.h"

// The background's drift, held by the main loop for the whole run and never
// reset, so it resumes where it stopped after a game or the help viewer.
struct BackgroundScroll {
    int x, y;   // how far the picture is shifted left and up
    int dx, dy; // +1 or -1
};

constexpr int ScrollMaxX = 1120; // 1920 - 800
constexpr int ScrollMaxY = 1320; // 1920 - 600

// Top-left corners of the logo and the two-player picture.
constexpr int LogoLeft = 0, LogoTop = 0;
constexpr int TwoPlayersLeft = 245, TwoPlayersTop = 2;

// drawMenuScreen, each frame: one step on each axis, bouncing so that each
// limit is shown for exactly one frame; then draws the picture at (-x, -y).
void scrollMenuBackground(BackgroundScroll& scroll);

// The main loop, before a frame that shows the menu: true when its background
// covers the whole screen at every step of its drift.
bool menuCoversScreen();

// The main loop, each frame while the menu is shown, with the frame's mouse
// sample: background, logo, the two-player picture and the eight menu
// buttons. After Exit it clears `running` in the frame in which the Play
// button has left the screen.
void drawMenuScreen(BackgroundScroll& scroll, const MouseSample& mouse);
