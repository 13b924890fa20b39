#include "draw/screen_fader.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "draw/primitives.h"

ScreenFader fader;

namespace {

// One way the bytes of a pixel turn under the black overlay, each by one
// multiply in a 16-bit lane: v * m / 256 rounded down with v put in the
// lane's high byte, or v * m / 65536 with it in the low byte; the colour
// bytes by one multiplier, the unused byte (a 32-bit screen's fourth) by
// another, and then `set` or-ed into the unused byte.
struct DarkenRule {
    bool high;
    Uint16 colour, unused;
    Uint8 set;
};

// The ways SDL's blend has been seen to darken, tried in this order:
//   SDL 2: v * (256 - a) / 256 rounded down, the unused byte kept; and at 255
//          a copy of the overlay, every byte 0
//   SDL 3: v * (255 - a) / 255 rounded down (the same as v times the
//          multiplier below over 65536, for every byte v), the unused byte 255
enum Rule : Uint8 { ByBlit, Sdl2Blend, Sdl2Copy, Sdl3Blend, RuleCount };

DarkenRule ruleFor(Rule rule, int alpha) {
    const Uint32 keep = 255 - static_cast<Uint32>(alpha);
    switch (rule) {
    case Sdl2Blend:
        return {true, static_cast<Uint16>(256 - alpha), 256, 0};
    case Sdl3Blend:
        if (alpha == 0) {
            return {true, 256, 0, 0xFF};
        }
        return {false, static_cast<Uint16>((keep * 65536 + 254) / 255), 0, 0xFF};
    default: // Sdl2Copy
        return {true, 0, 0, 0};
    }
}

// The picture the blend is learnt on: each byte of a pixel takes every value
// in each row, beside other values of the other bytes from row to row.
constexpr int ProbeWidth = 256, ProbeHeight = 4;

// The top-left w x h of `s` as `r` darkens it.
template <bool High> void darkenRows(SDL_Surface* s, int w, int h, const DarkenRule& r) {
    const Uint32 shown = shownBits(s->format);
    Uint16 m[4];
    Uint32 set = 0;
    for (int b = 0; b < 4; b++) {
        const bool colour = (shown >> (8 * b) & 0xFF) != 0;
        m[b] = colour ? r.colour : r.unused;
        set |= colour ? 0 : Uint32{r.set} << (8 * b);
    }
    const int bytes = w * 4;
    for (int y = 0; y < h; y++) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        int i = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), ors = _mm_set1_epi32(static_cast<int>(set));
        const __m128i times = _mm_setr_epi16(m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]);
        auto turn = [&](__m128i low, __m128i high) {
            return _mm_mulhi_epu16(High ? high : low, times);
        };
        for (; i + 16 <= bytes; i += 16) {
            __m128i* at = reinterpret_cast<__m128i*>(p + i);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i lo = turn(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(zero, v));
            const __m128i hi = turn(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(zero, v));
            _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), ors));
        }
#endif
        for (; i < bytes; i++) {
            const Uint32 v = High ? Uint32{p[i]} << 8 : p[i];
            p[i] = static_cast<Uint8>((v * m[i & 3] >> 16) | (set >> (8 * (i & 3)) & 0xFF));
        }
    }
}

void darken(SDL_Surface* s, int w, int h, Rule rule, int alpha) {
    const DarkenRule r = ruleFor(rule, alpha);
    if (r.high) {
        darkenRows<true>(s, w, h, r);
    } else {
        darkenRows<false>(s, w, h, r);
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
