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
//   frame  events drained      SDL's state  the frame's sample       left queued
//   1      press A, release A  up           down at A                release A
//   2      -                   up           SDL's state (up)         -
//   3      press B             down         down at B                -
//   4 ..   -                   down         SDL's state (down)       -
//   9      release B           up           SDL's state (up)         -
//   10     press C, release C, up           down at C                release C,
//          press D, release D                                        press D, release D
//   11     -                   up           up at C                  press D, release D
//   12     -                   up           down at D                release D
//   13     -                   up           SDL's state (up)         -
//
// A press drained by a frame thus shows as held in that frame, even when its
// release came with it, and the release shows in a later frame. A frame that
// drains no press, with nothing left queued, sees SDL's state as it is: a held
// button, a drag and a press outside the window (SDL sends none) are what
// they always were, and a lone release is seen where the pointer now is.
struct ButtonEdge {
    bool down;
    int x, y;
};

// Ten quick clicks in one frame are 20 edges. The queue drops what comes
// when it is full: the edges it shows stay in order, and once it has shown
// them SDL's state takes over again.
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
// dropped. A release that is the last queued edge while `base` shows the
// button up too is `base` itself, so a click held past a frame is released
// as it always was.
MouseSample frameMouse(ClickQueue& q, const MouseSample& base);
