// A framed, labelled button that slides in from the right, rests, and slides
// out to the left. Its owner calls updateMenuButton once per frame with that
// frame's mouse sample; the one call hit-tests, moves, draws and acts.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "draw/button_state.h"

enum class SlideState : Sint32 {
    Resting = 1,
    Gone = 2, // parked beyond the right edge
    SlidingOut = 3,
    SlidingIn = 4,
};

struct MenuButton {
    Sint16 x, y; // home position of the left and top edges
    Uint16 w, h;
    int border;
    ButtonState state;     // recomputed every update
    ButtonState prevState; // `state` of the previous update
    SlideState slideState;
    int slideOffset; // drawn with its left edge at x + slideOffset
    int slideSpeed;  // always -20: every slide moves left
    bool enabled;
    std::string label;
    SDL_Surface* labelSurface; // rendered once at start-up; freed by shutDown
    Uint32 frameColour;
    Uint32 fillColour;
};

using MenuAction = void (*)();

constexpr int SlideSpeed = -20;
// A slid-out button waits 10 pixels beyond the right edge, not on it, so every
// return from Gone ends 10 pixels left of the first home (16 steps from 310).
constexpr int GoneLeftEdge = 810;

// Process set-up, before start-up. Starts SlidingIn from the screen's right
// edge (offset 800 - x) with no label rendered yet; leaves state and prevState
// alone (Unset in a fresh process, until the first update).
void initMenuButton(MenuButton& b, int x, int y, int w, int h, int border, Uint32 frameColour,
                    Uint32 fillColour, const char* label, bool enabled);

// Start-up, once per button, after the fonts are open. True when the label
// could not be rendered; labelSurface is then null.
bool renderMenuButtonLabel(MenuButton& b, SDL_Color colour);

// The menu screen and the game screen, once per frame per button. Frame by
// frame (the hit test uses the offset from before this frame's slide step):
//
//   pointer over   left button   slideState   state this frame
//   no             any           any          Idle
//   yes            up            any          Hovered
//   yes            down          Resting      Pressed
//   yes            down          sliding      Hovered (a moving button can't be pressed)
//
// `action` runs when this frame is Hovered and the previous was Pressed: the
// left button was released over the button (wherever it went down), or a held
// button started to slide. It runs after the button has been drawn.
void updateMenuButton(MenuButton& b, Uint8 mouseButtons, int mouseX, int mouseY, MenuAction action);

// The menu screen's exit rule: true while at least one column of the button
// lies within the screen's width.
bool isMenuButtonOnScreen(const MenuButton& b);
