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

// frameMouse, once per frame, for its base: SDL's state of the pointer and
// buttons, or the scripted one.
MouseSample sampleMouse();

// Clicks shorter than a frame. Both click rules compare a frame's sample with
// the previous frame's, so a press and its release that reach SDL between two
// samples would leave no trace: a touchpad's tap (sent as both at once when
// its time-out ends), a scripted click, a remote desktop. So the left button's
// presses and releases among a frame's events are queued, and each frame's
// sample shows at most one of them, at the place where it happened:
//
//   frame  events drained      SDL's state  the frame's sample   left queued
//   1      press A, release A  up           down at A            release A
//   2      -                   up           up at A              -
//   3      press B             down         down at B            -
//   4 ..   -                   down         SDL's state (down)   -
//   9      release B           up           up at B              -
//   10     -                   up           SDL's state (up)     -
//
// A release shows where it happened too: a menu button acts on release, and
// the pointer may have moved on by the frame that shows it. A frame with
// nothing queued sees SDL's state as it is: a held button, a drag and a press
// outside the window (SDL sends none) are what they always were.
struct ButtonEdge {
    bool down;
    int x, y;
};

// Up to 16 quick clicks in one frame, each played over two frames (down,
// then up), in order. The queue drops what comes when it is full, and once it
// has shown what it holds SDL's state takes over again.
constexpr int MaxQueuedEdges = 32;

struct ClickQueue {
    ButtonEdge edges[MaxQueuedEdges]; // oldest first
    int count;
    bool shownDown; // the last sample shown had the left button down
};

extern ClickQueue clickQueue;

// handleEvent, for each mouse button event a frame drains: queues the left
// button's presses and releases; other buttons and the wheel are ignored.
void queueButtonEvent(ClickQueue& q, const SDL_MouseButtonEvent& event);

// The main loop, once per frame after draining the events, and once before
// the first frame: the frame's sample, from `base` (sampleMouse) and the next
// queued edge that changes what the last sample showed. Edges that would not
// (a press while the button shows down, a release while it shows up) are
// dropped, so nothing acts twice.
MouseSample frameMouse(ClickQueue& q, const MouseSample& base);
