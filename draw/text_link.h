// A line of text the player can click. No record: the caller draws it every
// frame and acts on the result.
#pragma once

#include <SDL/SDL_ttf.h>

#include "draw/button_state.h"

// Help viewer and game screen, once per frame per link. Renders `label`,
// right-aligned so it ends just left of column `right`, top at `top`; draws
// it red, orange when hovered, dark green while held; frees the rendering.
//
//   pointer over the link       pressedNow  buttonDown   colour       result
//   no                          any         any          red          Idle
//   yes                         true        (true)       dark green   Pressed
//   yes                         false       true         dark green   Hovered
//   yes                         false       false        orange       Hovered
//
// The hot area is one column and one row larger than the text on its right
// and bottom edges. A label that can't be rendered draws nothing: Idle.
ButtonState drawTextLink(const char* label, int right, int top, int mouseX, int mouseY,
                         bool pressedNow, TTF_Font* font, bool buttonDown);
