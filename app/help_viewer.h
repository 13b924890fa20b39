// The help viewer and the About panel: two small pieces the main loop runs
// once per frame and whose state it holds.
#pragma once

constexpr int LastHelpPage = 6; // index of p7

// The main loop, each frame while help is shown. Draws page `helpPage` with
// its links "Previous" (not on the first page), "Back" and "Next" (not on the
// last); "Previous" acts first, so clicking it on the last page already shows
// "Next" in that frame while the old picture stays until the next. "Back"
// fades out and asks for the menu; the links keep working under the fade.
void updateHelpViewer(int& helpPage, int mouseX, int mouseY, bool pressedNow, bool buttonDown);

// The About panel's vertical offset from its resting place (top edge at y 267).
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
