// One frame of the game: the board, the side panel, the banner and the pause
// menu, drawn from the Board, with the turn rules applied to the mouse.
#pragma once

#include <SDL/SDL.h>

#include "game/board.h"

// The main loop, once per frame while the game is shown. The frame, in order:
//
//    1  sample the mouse: the click counts only in the frame the button goes down
//    2  board area: blue fill, card background, then the 64 cells; during a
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
void runGameFrame(Board& b, int mouseX, int mouseY, Uint8 mouseButtons);

// The board area, x 180 to 800, in (0, 191, 255).
void fillBoardArea();

// Where the pause picture's centre goes for a Resume button whose current left
// edge is `resumeLeft`: it moves 1.7375 times as far from the middle as the
// button does, so it leaves the screen well before the buttons do.
int pausePictureX(int resumeLeft);
