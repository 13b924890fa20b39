// One frame of the game: the board, the side panel, the banner and the pause
// menu, drawn from the Board, with the turn rules applied to the mouse.
#pragma once

#include <SDL/SDL.h>

#include "game/board.h"

// The side panel's layout (it is SidePanelWidth wide, left of the board).
constexpr int PanelCentreX = 90;
constexpr int FirstCardLabelY = 25; // centre of "First card"
constexpr int FirstFaceY = 135;     // centre of the first picked face
constexpr int VerdictMarkY = 227;   // centre of the tick or cross
constexpr int SecondCardLabelY = 240;
constexpr int SecondFaceY = 350;
constexpr int ArrowsLeft = 1, ArrowsTop = 422;
constexpr int MessageRight = 180, MessageTop = 454; // the turn message, a link
constexpr int MenuLinkRight = 58, MenuLinkTop = 494;
// The result banner's top-left corner, over the board.
constexpr int BannerLeft = 190, BannerTop = 0;
// The pause picture's centre line; its x follows the Resume button.
constexpr int PausePictureY = 125;

// The blue bars that divide the side panel, drawn over its texts.
inline constexpr SDL_Rect SidePanelBars[] = {
    {0, 0, 180, 10},     // along the top
    {180, 453, 10, 147}, // the panel's right edge, message row to bottom
    {0, 479, 180, 10},   // below the message
    {0, 520, 180, 5},    // above the names
    {88, 525, 5, 65},    // between the players
    {70, 488, 10, 35},   // right of the "Menu" link
    {0, 590, 180, 10},   // along the bottom
};

// The main loop, once per frame while the game is shown. The frame, in order:
//
//    1  sample the mouse: the click counts only in the frame the button goes down
//    2  board area: blue fill (unless an opaque card background covers it),
//       card background, then the 64 cells; during a
//       verdict they take no click and the message names who picks next,
//       otherwise a pressed cell is a pick, applied before the next cell
//    3  side panel: picked faces, pick markers, labels, scores, bars, frame
//    4  the result banner once all pairs are matched
//    5  the message link (by the phase as it now stands); clicked during a
//       verdict it acknowledges, and no verdict mark is drawn this frame
//    6  the verdict mark and arrows, the "Menu" link, the pause picture and
//       the three pause buttons (every frame; off screen while closed)
//
// So the frame that turns the second card shows the mark but reads "Aha!".
// The board area is painted opaquely before anything else is drawn there: of
// the white the frame starts on, only the side panel's shows.
void runGameFrame(Board& b, int mouseX, int mouseY, Uint8 mouseButtons);

// The board area, x 180 to 800, in (0, 191, 255).
void fillBoardArea();

// Where the pause picture's centre goes for a Resume button whose current left
// edge is `resumeLeft`: it moves 1.7375 times as far from the middle as the
// button does, so it leaves the screen well before the buttons do.
int pausePictureX(int resumeLeft);
