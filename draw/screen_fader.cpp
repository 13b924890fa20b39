#include "draw/screen_fader.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "draw/primitives.h"

ScreenFader fader;

namespace {

// One way a byte v can turn under the black overlay: ((v * scale + add) *
// times) >> 16, in 16-bit lanes; the colour bytes one way, the unused byte
// (a 32-bit screen's fourth) perhaps another.
struct ByteRule {
    Uint16 scale, add, times;
};
struct DarkenRule {
    ByteRule colour, unused;
};

// The ways SDL's blend has been seen to darken, tried in this order:
//   SDL 2: v * (256 - a) / 256 rounded down, the unused byte kept; and at 255
//          a copy of the overlay, every byte 0
//   SDL 3: v * (255 - a) / 255 rounded down, the unused byte 255
enum Rule : Uint8 { ByBlit, Sdl2Blend, Sdl2Copy, Sdl3Blend, RuleCount };

DarkenRule ruleFor(Rule rule, int alpha) {
    const Uint16 a = static_cast<Uint16>(alpha);
    switch (rule) {
    case Sdl2Blend:
        return {{static_cast<Uint16>(256 - a), 0, 256}, {256, 0, 256}};
    case Sdl3Blend:
        return {{static_cast<Uint16>(255 - a), 1, 257}, {0, 0xFF00, 256}};
    default: // Sdl2Copy
        return {{0, 0, 256}, {0, 0, 256}};
    }
}

// The picture the blend is learnt on: each byte of a pixel takes every value
// in each row, beside other values of the other bytes from row to row.
constexpr int ProbeWidth = 256, ProbeHeight = 4;

// The top-left w x h of `s` as `rule` darkens it at `alpha`.
void darken(SDL_Surface* s, int w, int h, Rule rule, int alpha) {
    const DarkenRule r = ruleFor(rule, alpha);
    const Uint32 shown = shownBits(s->format);
    ByteRule lane[4];
    for (int b = 0; b < 4; b++) {
        lane[b] = (shown >> (8 * b) & 0xFF) != 0 ? r.colour : r.unused;
    }
    const int bytes = w * 4;
    for (int y = 0; y < h; y++) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        int i = 0;
#ifdef __SSE2__
        auto lanes = [&](Uint16 ByteRule::*field) {
            return _mm_setr_epi16(lane[0].*field, lane[1].*field, lane[2].*field, lane[3].*field,
                                  lane[0].*field, lane[1].*field, lane[2].*field, lane[3].*field);
        };
        const __m128i zero = _mm_setzero_si128(), scale = lanes(&ByteRule::scale),
                      add = lanes(&ByteRule::add), times = lanes(&ByteRule::times);
        auto turn = [&](__m128i v) {
            return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, scale), add), times);
        };
        for (; i + 16 <= bytes; i += 16) {
            __m128i* at = reinterpret_cast<__m128i*>(p + i);
            const __m128i v = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_packus_epi16(turn(_mm_unpacklo_epi8(v, zero)),
                                                  turn(_mm_unpackhi_epi8(v, zero))));
        }
#endif
        for (; i < bytes; i++) {
            const ByteRule& b = lane[i & 3];
            p[i] = static_cast<Uint8>(Uint32(Uint16(p[i] * b.scale + b.add)) * b.times >> 16);
        }
    }
}

void fillProbe(SDL_Surface* probe) {
    for (int y = 0; y < ProbeHeight; y++) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(probe->pixels) + y * probe->pitch);
        for (Uint32 v = 0; v < ProbeWidth; v++) {
            const Uint32 k = static_cast<Uint32>(y);
            row[v] = v | ((v * 3 + 85 * k + 7) & 0xFF) << 8 |
                     ((v * 5 + 51 * k + 200) & 0xFF) << 16 | ((v * 7 + 29 * k + 13) & 0xFF) << 24;
        }
    }
}

bool sameProbe(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < ProbeHeight; y++) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, ProbeWidth * 4) != 0) {
            return false;
        }
    }
    return true;
}

// For each alpha, SDL's own blend of the overlay onto the probe, against
// each rule darkening a copy of it in place: the first that gives every
// byte alike is the one used.
void learnInPlace(ScreenFader& f) {
    const SDL_PixelFormat* fmt = screen->format;
    auto probeSurface = [&] {
        return SDL_CreateRGBSurface(SDL_SWSURFACE, ProbeWidth, ProbeHeight, 32, fmt->Rmask,
                                    fmt->Gmask, fmt->Bmask, 0);
    };
    SDL_Surface* blended = probeSurface();
    SDL_Surface* darkened = probeSurface();
    const Uint32 flags = f.overlay->flags & SDL_SRCALPHA;
    const Uint8 alpha = f.overlay->format->alpha;
    for (int a = 0; blended != nullptr && darkened != nullptr && a < 256; a++) {
        fillProbe(blended);
        SDL_SetAlpha(f.overlay, SDL_SRCALPHA, static_cast<Uint8>(a));
        SDL_Rect part = {0, 0, ProbeWidth, ProbeHeight};
        SDL_BlitSurface(f.overlay, &part, blended, nullptr);
        for (Uint8 rule = Sdl2Blend; rule < RuleCount; rule++) {
            fillProbe(darkened);
            darken(darkened, ProbeWidth, ProbeHeight, Rule(rule), a);
            if (sameProbe(blended, darkened)) {
                f.inPlace[a] = rule;
                break;
            }
        }
    }
    SDL_SetAlpha(f.overlay, flags, alpha);
    SDL_FreeSurface(blended);
    SDL_FreeSurface(darkened);
}

} // namespace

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
    if (f.overlay != nullptr && f.overlayColour == FadeBlack) {
        learnInPlace(f);
    }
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

static void drawOverlay(ScreenFader& f) {
    if (f.overlay == nullptr) {
        return;
    }
    const Uint8 alpha = f.overlay->format->alpha;
    const Rule rule = f.overlayColour == FadeBlack ? Rule(f.inPlace[alpha]) : ByBlit;
    if (rule != ByBlit && (!SDL_MUSTLOCK(screen) || SDL_LockSurface(screen) == 0)) {
        darken(screen, screen->w, screen->h, rule, alpha);
        if (SDL_MUSTLOCK(screen)) {
            SDL_UnlockSurface(screen);
        }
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
