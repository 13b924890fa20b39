#include "app/mouse_input.h"

#include <algorithm>

ScriptedMouse scriptedMouse;
ClickQueue clickQueue;

MouseSample sampleMouse() {
    if (scriptedMouse.active) {
        return scriptedMouse.sample;
    }
    MouseSample m;
    m.buttons = SDL_GetMouseState(&m.x, &m.y);
    return m;
}

void queueButtonEvent(ClickQueue& q, const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT || q.count == MaxQueuedEdges) {
        return;
    }
    q.edges[q.count++] = {event.type == SDL_MOUSEBUTTONDOWN, event.x, event.y};
}

static void dropFirstEdge(ClickQueue& q) {
    std::copy(q.edges + 1, q.edges + q.count, q.edges);
    q.count--;
}

MouseSample frameMouse(ClickQueue& q, const MouseSample& base) {
    while (q.count > 0 && q.edges[0].down == q.shownDown) {
        dropFirstEdge(q);
    }
    MouseSample shown = base;
    if (q.count > 0) {
        const ButtonEdge e = q.edges[0];
        dropFirstEdge(q);
        const int others = base.buttons & ~SDL_BUTTON(1);
        shown = {e.x, e.y, static_cast<Uint8>(e.down ? others | SDL_BUTTON(1) : others)};
    }
    q.shownDown = (shown.buttons & SDL_BUTTON(1)) != 0;
    return shown;
}
