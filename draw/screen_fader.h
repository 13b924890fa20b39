// Full-screen fades to and from one colour (black in this game). The fader
// counts frames, not time: one step per frame, drawn over the finished frame.
#pragma once

#include <SDL/SDL.h>

// Black in the screen's format; also 0 in the fader's own layout.
constexpr Uint32 FadeBlack = 0;

enum class FaderState : Sint32 {
    Unset = 0, // before the first fade starts
    FadeIn = 1,
    FadeOut = 2,
    Clear = 3,
    Covered = 4,
};

struct ScreenFader {
    FaderState state;
    int duration; // frames in the current fade
    int elapsed;  // steps taken, 0 .. duration
    Uint32 initialColour;
    Uint32 overlayColour;
    SDL_Surface* overlay; // 800x600, display format, per-surface alpha
    // What a black overlay darkens the screen in place by (256 or 255), as
    // SDL's own blend does under this SDL; 0 when neither matches it, and
    // SDL blends the overlay.
    int darkenBy;
};

// The one fader of the process.
extern ScreenFader fader;

// Process set-up, before SDL starts.
void initScreenFader(ScreenFader& f, Uint32 colour);

// startUp, once the video mode is set (the conversion needs the display
// format). Leaves `overlay` null when SDL can't make it; startUp checks.
// Also finds `darkenBy`, from SDL's blend of the overlay at every alpha.
void createFaderOverlay(ScreenFader& f);

// The main loop, the help viewer and the menu actions, at any time, even
// mid-fade: counting restarts at 0. A duration below 1 is taken as 1, so a
// bad length gives a one-step fade instead of a division by zero.
void startFadeIn(ScreenFader& f, int duration, Uint32 colour);
void startFadeOut(ScreenFader& f, int duration, Uint32 colour);

// The main loop, once per frame after every screen has drawn. Returns the
// state after the step. Frame by frame, for a fade of N frames:
//
//   step k (k = 0 .. N-1)   alpha drawn                  returns
//   fade-out                floor(255 * k / N)           FadeOut, Covered at k = N-1
//   fade-in                 floor(255 - 255 * k / N)     FadeIn,  Clear   at k = N-1
//   Covered, later steps    the last fade-out alpha      Covered
//   Clear, later steps      nothing                      Clear
//
// A fade-out never reaches 255 (252 over 120 frames) on purpose: the covered
// screen keeps a faint glimmer of what lies beneath until the switch.
//
// A black overlay is drawn by darkening the screen's pixels where they are,
// to SDL's own result at that alpha: each channel v becomes
// v * (k - alpha) / k rounded down, k being `darkenBy` (SDL 2 divides by
// 256, SDL 3 by 255): the same pixels for a fraction of the blend.
FaderState stepFader(ScreenFader& f);

// shutDown.
void freeFaderOverlay(ScreenFader& f);
