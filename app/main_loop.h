// The program's only loop. One pass is one frame of at least 16 ms:
//
//    1  drain the event queue (Escape toggles the pause menu in a game;
//       F11 and Alt+Enter switch between window and fullscreen; closing the
//       window clears `running`, the frame still completes)
//    2  the window's surface, taken anew where SDL may have made another
//       (draw/present.h); the frame's mouse sample: SDL's state, or a press
//       or release queued from the events (app/mouse_input.h)
//    3  on white, the screens the flags select: menu (+ About panel), game, help
//    4  step the fader; on Covered make the pending switch and fade in
//    5  present, wait out the 16 ms, write the caption when it changed
//
// No frame runs while the window is iconified (waitWhileHidden).
//
// Steps 3 to 5 are left out of a frame that cannot differ from the one on
// show (app/frame_skip.h), unless the window lost what it showed.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "app/frame_skip.h"
#include "app/mouse_input.h"
#include "menu/menu_screen.h"

// What the loop holds from its start to its end.
struct MainLoop {
    BackgroundScroll scroll;
    int helpPage;
    float aboutOffset;
    Uint8 previousButtons; // the previous frame's mouse button mask
    MouseSample mouse;     // this frame's sample
    FrameSkip skip;
};

constexpr int FrameMillis = 16;
// What paceFrame leaves to short sleeps, and how long each of them is.
constexpr int PaceMarginMillis = 1;
constexpr long PaceSleepMicros = 500;

// runMainLoop, before the first frame: background at (640, 640) drifting
// right and down, About panel hidden, a 48-frame fade-in from black, the
// mouse sampled once so the first frame can tell a press from a hold, and no
// frame yet to compare with.
void beginMainLoop(MainLoop& loop);

// Each event at the start of a frame; left-button presses and releases are
// queued for the frame's sample. True when the window may have lost what
// it showed (uncovered, restored, given focus, resized, switched between
// window and fullscreen) and must be shown again; the presenter is told.
bool handleEvent(const SDL_Event& event);

// F11, or Enter with Alt held: handleEvent switches between the window and
// fullscreen on any screen, at any time, where fullscreen can cover the
// screen (app/window_modes.h). Fullscreen shows the 800x600 frame as large as
// the screen allows, black bars where the shapes differ, and the pointer is
// read in the frame's own pixels either way.
bool isFullscreenKey(const SDL_keysym& key);

// The Escape key in a game: ignored while the pause buttons slide out; else
// closes an open pause menu (even one still sliding in) or opens a closed one.
void togglePauseMenu();

// One whole frame without presenting or pacing, never skipped: events, the
// mouse, the screens drawn on white, the fader and any screen switch. Tests
// and benchmarks call it directly.
void runFrame(MainLoop& loop);

// runMainLoop and scripted whole runs, once per frame: runFrame, unless the
// frame cannot differ from the last one drawn (in verify mode it is computed
// anyway and checked). True when the caller must present the screen: a frame
// was drawn, or the window needs the one on show again.
bool advanceFrame(MainLoop& loop);

// runMainLoop, before each frame: while the window is iconified nobody sees
// a frame, so none is drawn. The loop sleeps until SDL has an event (or for
// HiddenWaitMillis, a bound should a signal slip past the wait), handles the
// events as a frame would (closing the window still ends the game at once)
// and looks again. Nothing moves meanwhile: once the window is shown, the
// fade, slide or drift goes on from the frame where it stopped.
bool windowHidden();
void waitWhileHidden();
constexpr int HiddenWaitMillis = 500;

// runMainLoop, after presenting: waits until SDL's millisecond ticks show 16
// elapsed since frameStart, and not much longer. A longer frame is not
// shortened or made up later, so every animation runs slower on a slow
// machine.
//
// The wait ends by the tick counter, not when one SDL_Delay of the rest
// returns: that delay oversleeps by a fraction of a millisecond, the caption's
// figure then reads 17 ms (58) as often as 16 (62), and every change of the
// window's title makes the X server and the window manager redraw its title
// bar, 30 times a second on a screen where nothing moves. So the whole
// milliseconds but one go to SDL_Delay, and the rest to short sleeps, each
// followed by a look at the ticks (never a busy loop):
//
//   ticks since frameStart   wait
//   when the frame is done
//    0 .. 14                 SDL_Delay(15 - elapsed), then short sleeps
//   15                       short sleeps only
//   16 and more              none
//
//   e.g. a frame done at 3:  SDL_Delay(12)    ticks read 15 (16 if it woke late)
//                            sleeps of 0.5 ms ticks read 15, ... 16: done
//                            caption          1000 / 16 = 62, every frame
//
// The margin lets SDL_Delay wake over a millisecond late and still end the
// frame at 16; a short sleep may wake half a millisecond late. Why not more
// margin or shorter sleeps: docs/benchmarks.md.
void paceFrame(Uint32 frameStart, Uint32 frameEnd);

// 1000 / elapsed, truncated; a frame that took no measurable time counts as
// one millisecond rather than dividing by zero.
int framesPerSecond(Uint32 frameStart, Uint32 now);

// The caption: "Quarvel Memory (C) | 62 Frames per Second | (412, 300) 2 | -467".
// The offset is written as a stream writes a double: six significant digits,
// no trailing zeros.
std::string statusLine(int fps, int mouseX, int mouseY, int aboutState, float aboutOffset);

// The entry point, between startUp and shutDown; returns once `running` is
// clear at the end of a frame.
void runMainLoop();
