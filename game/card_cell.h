// One cell of the board: draws its frame and turns over when clicked.
#pragma once

#include "draw/button_state.h"
#include "game/board.h"

// Frames of the cell picture, side by side, 60 pixels apart.
constexpr int IdleFrameX = 0;
constexpr int HoverFrameX = 60;
constexpr int TurnedFrameX = 120;

// The game screen, once per cell per frame. Both edges count in the hit test,
// so a 60x60 cell reacts on 61x61 pixels (the 15-pixel gaps keep two cells
// from ever being hovered at once).
//
//   cell                   pointer over   click   draws    result
//   out of play            any            any     nothing  Idle
//   Turned                 any            any     turned   Idle
//   face down              no             any     idle     Idle
//   face down              yes            false   hover    Hovered
//   face down              yes            true    turned   Pressed (and now Turned)
ButtonState updateCardCell(CardCell& cell, int mouseX, int mouseY, bool click);
