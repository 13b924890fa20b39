// The one place the program reads the mouse, so scripted runs (demo checks,
// soak tests, benchmarks) can stand in for a real pointer without a window.
#pragma once

#include <SDL/SDL.h>

struct MouseSample {
    int x, y;
    Uint8 buttons; // SDL_BUTTON(1) is the left button
};

// When `active`, sampleMouse returns `sample` instead of asking SDL.
struct ScriptedMouse {
    bool active;
    MouseSample sample;
};

extern ScriptedMouse scriptedMouse;

// The main loop, once per frame, and the menu screen, which samples again in
// the same frame and so sees the same values.
MouseSample sampleMouse();
