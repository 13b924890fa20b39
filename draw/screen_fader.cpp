#include "draw/screen_fader.h"

#include "draw/darken.h"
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
    f.overlay = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    f.darkensInPlace =
        f.overlay != nullptr && blendsLikeDarkening(f.overlay->format, screen->format);
}

static void startFade(ScreenFader& f, FaderState state, int duration, Uint32 colour) {
    f.duration = duration < 1 ? 1 : duration;
    f.elapsed = 0;
    f.state = state;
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

// Pixel 0 is black in the plain layout that `darkensInPlace` implies, and
// `overlayColour` is what the whole overlay was last filled with (0 is black
// in the set-up layout of `initialColour` too).
static bool overlayIsBlack(const ScreenFader& f) {
    return f.darkensInPlace && f.overlayColour == 0;
}

// The overlay over the whole screen, as blitAt would put it: the same size
// and no clipping narrower than the screen.
static bool overlayCoversScreen(const ScreenFader& f) {
    const SDL_Rect& clip = screen->clip_rect;
    return f.overlay->w == screen->w && f.overlay->h == screen->h && clip.x == 0 && clip.y == 0 &&
           clip.w == screen->w && clip.h == screen->h;
}

static void drawOverlay(ScreenFader& f) {
    if (f.overlay == nullptr) {
        return;
    }
    if (overlayIsBlack(f) && (f.overlay->flags & SDL_SRCALPHA) && overlayCoversScreen(f)) {
        darkenSurface(screen, f.overlay->format->alpha);
    } else {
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
