// Leaving out frames that cannot differ from the one on show.
//
// A frame is a function of the process-wide state and the frame's input (the
// events, the pointer and its buttons). When the last frame drawn changed no
// state, and this frame finds the same state after its events and the same
// pointer and buttons, it would compute the same state and the same pixels:
// the main loop skips its drawing and presenting. Events, the status line and
// the pace still run every frame. A game nobody touches, a help page, the
// result banner and a paused board at rest are all such fixed points; the menu
// (its background drifts), fades and slides never are.
//
//   last frame drawn       this frame's input      this frame's state   frame
//   changed state          any                     any                  drawn
//   changed nothing        differs (1 px, 1 bit)   any                  drawn
//   changed nothing        the same                changed by an event  drawn
//   changed nothing        the same                the same             skipped
//
// The state is spelled out field by field in captureFrameState: every record a
// frame reads or writes. A field added to one of them must be added there.
// The click queue (app/mouse_input.h) is not among them: every frame, skipped
// or not, takes its sample from it before the rule looks, so what it holds
// reaches the rule as input.
#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "app/mouse_input.h"

struct MainLoop;

struct FrameSkip {
    // Compute every frame anyway and check the rule: a frame it would have
    // skipped must leave the state and every pixel as they were.
    bool verify = false;
    bool haveLast = false;    // a frame has been drawn
    bool lastChanged = false; // the last frame drawn changed the state
    MouseSample lastInput = {0, 0, 0};
    std::vector<unsigned char> lastState; // after the last frame drawn
    std::vector<unsigned char> before, after;
    std::vector<Uint32> lastPixels, pixels; // verify only: the last frame drawn, this one
    long drawn = 0, skipped = 0;
    long mismatchFrame = 0; // verify: the first frame the rule got wrong (1-based), or 0
    const char* mismatch = nullptr;
};

// Appends every field of the records a frame reads or writes: the AppFlags,
// AboutState, difficulty, the eleven menu buttons, the fader, the board and
// what the main loop holds (background drift, help page, About offset, the
// previous button mask). Equal bytes, equal state.
void captureFrameState(const MainLoop& loop, std::vector<unsigned char>& out);

// advanceFrame, after the events and the mouse sample, with the state captured
// in skip.before: true when this frame cannot differ from the last one drawn.
bool frameCannotDiffer(const FrameSkip& skip, const MouseSample& input);

// advanceFrame, after drawing a frame with `input`: remembers it as the last
// frame drawn (its pixels too, when verifying).
void rememberFrame(FrameSkip& skip, const MouseSample& input);

// advanceFrame in verify mode, after computing a frame the rule would have
// skipped: records the first frame whose state or pixels differ.
void checkSkippedFrame(FrameSkip& skip);
