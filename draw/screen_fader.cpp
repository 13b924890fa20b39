/*
 * Fades the screen by blitting one full-screen surface of a single colour over the frame at a
 * changing alpha. A start call sets the direction and resets the count; each stepFader call then
 * derives the alpha from that count, draws and advances. A fade shows only once the overlay has
 * been created, though the counting runs without it.
 */
#include "draw/screen_fader.h"

#include "draw/primitives.h"

ScreenFader fader;

void initScreenFader(ScreenFader& f, Uint32 colour) {
    f.initialColour = colour;
    f.overlayColour = colour;
    f.overlay = nullptr;
}

void createFaderOverlay(ScreenFader& f) {
    // Red in the lowest byte: the layout `initialColour` is written in.
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SRCALPHA, ScreenWidth, ScreenHeight, 32, 0x000000FF,
                                            0x0000FF00, 0x00FF0000, 0);
    if (raw == nullptr) {
        return;
    }
    SDL_FillRect(raw, nullptr, f.initialColour);
    // Converted once here, so the blit in each frame needs no change of pixel format.
    f.overlay = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
}

static void startFade(ScreenFader& f, FaderState state, int duration, Uint32 colour) {
    f.duration = duration < 1 ? 1 : duration;
    f.elapsed = 0;
    f.state = state;
    // overlayColour records what the overlay is filled with, so the full-surface fill runs only on
    // a change. With no overlay it stays at the initial colour, the one createFaderOverlay fills
    // with.
    if (colour != f.overlayColour && f.overlay != nullptr) {
        SDL_FillRect(f.overlay, nullptr, colour);
        f.overlayColour = colour;
    }
}

void startFadeIn(ScreenFader& f, int duration, Uint32 colour) {
    startFade(f, FaderState::FadeIn, duration, colour);
}

void startFadeOut(ScreenFader& f, int duration, Uint32 colour) {
    startFade(f, FaderState::FadeOut, duration, colour);
}

static void drawOverlay(ScreenFader& f) {
    if (f.overlay != nullptr) {
        blitAt(0, 0, f.overlay);
    }
}

FaderState stepFader(ScreenFader& f) {
    if (f.state == FaderState::FadeOut || f.state == FaderState::FadeIn) {
        double progress = static_cast<double>(f.elapsed) / f.duration;
        // The fade-in subtracts before truncating: 252 on its second step over
        // 120 frames, not 253.
        int alpha = f.state == FaderState::FadeOut ? static_cast<int>(progress * 255)
                                                   : static_cast<int>(progress * -255 + 255);
        f.elapsed++;
        if (f.overlay != nullptr) {
            SDL_SetAlpha(f.overlay, SDL_SRCALPHA, static_cast<Uint8>(alpha));
        }
        drawOverlay(f);
        // The alpha came from the count before the increment, so a one-frame fade-out draws alpha
        // 0 and is Covered at once.
        if (f.elapsed == f.duration) {
            f.state = f.state == FaderState::FadeOut ? FaderState::Covered : FaderState::Clear;
        }
    } else if (f.state == FaderState::Covered) {
        drawOverlay(f);
    }
    return f.state;
}

void freeFaderOverlay(ScreenFader& f) {
    SDL_FreeSurface(f.overlay);
    f.overlay = nullptr;
}
