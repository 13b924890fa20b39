// The About panel: a picture that comes down over the menu from above the top
// edge, rests with its top at y 267, and when sent away goes on down until it
// has left the screen. It moves only while the menu is shown; the main loop
// holds its offset.
#pragma once

// The panel's vertical offset is measured from its resting place.
constexpr int AboutRestTop = 267;
constexpr int AboutLeft = 33;
// The single-precision number just below 13.35, added once per frame; the
// panel's exact path (y -186, -173, -159, ...) depends on it.
constexpr float AboutStep = 13.349999f;

// The offset at which the panel's lower edge sits on the screen's top edge.
float aboutHiddenOffset();

// The main loop, each frame in which the menu is shown and `aboutSliding` is
// set, right after the menu. Moves and draws the panel by AboutState:
//
//   arriving   step down; past 0 it rests at 0 and is shown (35 frames for a
//              200-pixel picture, the first drawn at y -186)
//   leaving    step down; once its top reaches y 600 it is hidden, parked at
//              the hidden offset, `aboutSliding` cleared, nothing drawn
//   hidden     nothing
//   shown      drawn in place
void updateAboutPanel(float& aboutOffset);
