#include "draw/screen_fader.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "draw/primitives.h"
#include "draw/shown_pictures.h"

ScreenFader fader;

namespace {

// Each colour byte v of the frame becomes floor(v * (k - alpha) / k): SDL 2's
// blend of a black overlay divides by k = 256, SDL 3's by 255. One multiply
// in a 16-bit lane does it, keeping the product's high half: for 256, v in
// the lane's high byte times 256 - alpha, and the unused fourth byte times
// 256, which keeps it as SDL 2's blend does; for 255, v in the low byte times
// ceil((255 - alpha) * 65536 / 255), exact for every v, the unused byte alike
// (SDL 3 sets it; nobody sees it).
struct Darkening {
    bool high;
    Uint16 colour, unused;
};

Darkening darkening(int k, int alpha) {
    if (k == 256) {
        return {true, static_cast<Uint16>(256 - alpha), 256};
    }
    const auto m = static_cast<Uint16>(((k - alpha) * 65536 + k - 1) / k);
    return {false, m, m};
}

// The top-left w x h of `s`. Alpha 1 to 254 (at 255 SDL copies the overlay:
// drawOverlay fills black).
template <bool High> void darkenRows(SDL_Surface* s, int w, int h, const Darkening& d) {
    const Uint32 shown = shownBits(s->format);
    Uint16 m[4];
    for (int b = 0; b < 4; b++) {
        m[b] = (shown >> (8 * b) & 0xFF) != 0 ? d.colour : d.unused;
    }
    const int bytes = w * 4;
    for (int y = 0; y < h; y++) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        int i = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i times = _mm_setr_epi16(m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]);
        auto turn = [&](__m128i low, __m128i high) {
            return _mm_mulhi_epu16(High ? high : low, times);
        };
        for (; i + 16 <= bytes; i += 16) {
            __m128i* at = reinterpret_cast<__m128i*>(p + i);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i lo = turn(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(zero, v));
            const __m128i hi = turn(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(zero, v));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < bytes; i++) {
            const Uint32 v = High ? Uint32{p[i]} << 8 : p[i];
            p[i] = static_cast<Uint8>(v * m[i & 3] >> 16);
        }
    }
}

void darken(SDL_Surface* s, int w, int h, int k, int alpha) {
    const Darkening d = darkening(k, alpha);
    if (d.high) {
        darkenRows<true>(s, w, h, d);
    } else {
        darkenRows<false>(s, w, h, d);
    }
}

// The picture the divisor is checked on: each byte of a pixel takes every
// value in each row, beside other values of the other bytes from row to row.
constexpr int ProbeWidth = 256, ProbeHeight = 4;
constexpr int Divisors[] = {256, 255};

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

bool sameShownPixels(const SDL_Surface* a, const SDL_Surface* b) {
    const Uint32 shown = shownBits(a->format);
    for (int y = 0; y < ProbeHeight; y++) {
        const Uint32* p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const Uint32* q =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < ProbeWidth; x++) {
            if (((p[x] ^ q[x]) & shown) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The divisor SDL's own blend of the black overlay darkens by, at every alpha
// from 1 to 254 alike; 0 when neither does, and SDL blends.
int findDivisor(ScreenFader& f) {
    const SDL_PixelFormat* fmt = screen->format;
    auto probeSurface = [&] {
        return SDL_CreateRGBSurface(SDL_SWSURFACE, ProbeWidth, ProbeHeight, 32, fmt->Rmask,
                                    fmt->Gmask, fmt->Bmask, 0);
    };
    SDL_Surface* blended = probeSurface();
    SDL_Surface* darkened = probeSurface();
    const Uint32 flags = f.overlay->flags & SDL_SRCALPHA;
    const Uint8 alpha = f.overlay->format->alpha;
    int found = 0;
    for (int k : Divisors) {
        bool all = blended != nullptr && darkened != nullptr;
        for (int a = 1; all && a < 255; a++) {
            fillProbe(blended);
            SDL_SetAlpha(f.overlay, SDL_SRCALPHA, static_cast<Uint8>(a));
            SDL_Rect part = {0, 0, ProbeWidth, ProbeHeight};
            SDL_BlitSurface(f.overlay, &part, blended, nullptr);
            fillProbe(darkened);
            darken(darkened, ProbeWidth, ProbeHeight, k, a);
            all = sameShownPixels(blended, darkened);
        }
        if (all) {
            found = k;
            break;
        }
    }
    SDL_SetAlpha(f.overlay, flags, alpha);
    SDL_FreeSurface(blended);
    SDL_FreeSurface(darkened);
    return found;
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
    if (f.overlay != nullptr) {
        f.darkenBy = findDivisor(f);
        addShownPicture(f.overlay, ShownFrom::Enlarged);
    }
}

static void startFade(ScreenFader& f, FaderState state, int duration, Uint32 colour) {
    f.duration = duration < 1 ? 1 : duration;
    f.elapsed = 0;
    f.state = state;
    if (colour != f.overlayColour && f.overlay != nullptr) {
        SDL_FillRect(f.overlay, nullptr, colour);
        f.overlayColour = colour;
        addShownPicture(f.overlay, ShownFrom::Enlarged); // a copy at size of the new colour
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
    if (f.overlayColour != FadeBlack || f.darkenBy == 0) {
        blitAt(0, 0, f.overlay);
    } else if (alpha == SDL_ALPHA_OPAQUE) {
        SDL_FillRect(screen, nullptr, FadeBlack);
    } else if (alpha > 0) { // 0 darkens nothing
        SDL_LockSurface(screen);
        darken(screen, screen->w, screen->h, f.darkenBy, alpha);
        SDL_UnlockSurface(screen);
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
    forgetShown(f.overlay);
    SDL_FreeSurface(f.overlay);
    f.overlay = nullptr;
}
