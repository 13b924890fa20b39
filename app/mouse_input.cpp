#include "app/mouse_input.h"

#include <algorithm>

#include "draw/present.h"

ScriptedMouse scriptedMouse;
ClickQueue clickQueue;

// SDL 2's button mask as SDL 1.2 has it: left, middle and right alike; the
// side buttons come after 1.2's wheel "buttons" 4 and 5.
static Uint8 buttonsOfSdl2(Uint32 mask) {
    constexpr Uint32 Sdl2SideButtons = 3 << 3; // SDL 2's X1 and X2
    return static_cast<Uint8>((mask & 7) | (mask & Sdl2SideButtons) << 2);
}

MouseSample sampleMouse() {
    if (scriptedMouse.active) {
        return scriptedMouse.sample;
    }
    MouseSample m;
    if (presenter.path == PresentPath::Direct) {
        // In window pixels, read through the picture as the game shows it.
        m.buttons = buttonsOfSdl2(framePointer(presenter, m.x, m.y));
    } else {
        m.buttons = SDL_GetMouseState(&m.x, &m.y);
    }
    return m;
}

void queueButtonEvent(ClickQueue& q, const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT || q.count == MaxQueuedEdges) {
        return;
    }
    int x = event.x, y = event.y;
    clickToFrame(presenter, x, y);
    q.edges[q.count++] = {event.type == SDL_MOUSEBUTTONDOWN, x, y};
}

static void dropFirstEdge(ClickQueue& q) {
    // The ranges overlap, so the copy must run forward; count must be at least 1.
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
