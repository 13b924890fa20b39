#include "app/mouse_input.h"

ScriptedMouse scriptedMouse;

MouseSample sampleMouse() {
    if (scriptedMouse.active) {
        return scriptedMouse.sample;
    }
    MouseSample m;
    m.buttons = SDL_GetMouseState(&m.x, &m.y);
    return m;
}
