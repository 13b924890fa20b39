/*
 * Darkens 32-bit pixels in place with integer arithmetic, and finds out by trial whether that
 * arithmetic matches SDL's own alpha blit. The scalar and SSE2 loops share one factor and one rule
 * for the top byte, so they must change together. Surfaces are handled as runs of pixels, and the
 * trial runs the same vector-or-scalar routine that real frames use, so its answer covers the code
 * that will actually draw.
 */
#include "draw/darken.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr Uint32 RedMask = 0x00FF0000;
constexpr Uint32 GreenMask = 0x0000FF00;
constexpr Uint32 BlueMask = 0x000000FF;
constexpr Uint32 TopByte = 0xFF000000;

bool isPlainXrgb(const SDL_PixelFormat* format) {
    return format->BitsPerPixel == 32 && format->BytesPerPixel == 4 && format->Rmask == RedMask &&
           format->Gmask == GreenMask && format->Bmask == BlueMask && format->Amask == 0;
}

// What each colour byte is multiplied by, in 256ths.
static unsigned colourFactor(Uint8 alpha) {
    // Ranges from 256 at alpha 0, which leaves a byte unchanged, down to 1 at alpha 255, where
    // even 255 * 1 / 256 rounds down to 0. Full black therefore needs no branch of its own for the
    // colours.
    return 256u - alpha;
}

static bool keepsTopByte(Uint8 alpha) {
    return alpha != 128 && alpha != 255;
}

Uint32 darkenedPixel(Uint32 pixel, Uint8 alpha) {
    Uint32 factor = colourFactor(alpha);
    // Red and blue side by side: each product stays within its 16 bits.
    Uint32 redBlue = (((pixel & (RedMask | BlueMask)) * factor) >> 8) & (RedMask | BlueMask);
    // The mask drops the fraction bits that the shift moves into blue's byte. Green 200 at alpha
    // 64 gives 200 * 192 = 38400, and 38400 / 256 = 150.
    Uint32 green = (((pixel & GreenMask) * factor) >> 8) & GreenMask;
    Uint32 top = keepsTopByte(alpha) ? pixel & TopByte : 0;
    return top | redBlue | green;
}

void darkenPixelsScalar(Uint32* pixels, size_t count, Uint8 alpha) {
    for (size_t i = 0; i < count; i++) {
        pixels[i] = darkenedPixel(pixels[i], alpha);
    }
}

void darkenPixels(Uint32* pixels, size_t count, Uint8 alpha) {
    size_t done = 0;
#if defined(__SSE2__)
    // Each byte goes into the high half of a 16-bit lane, so one unsigned
    // high multiply gives byte * factor / 256 rounded down; the top byte's
    // factor is 256 (kept) or 0 (cleared).
    const short factor = static_cast<short>(colourFactor(alpha));
    const short top = keepsTopByte(alpha) ? 256 : 0;
    const __m128i factors =
        _mm_setr_epi16(factor, factor, factor, top, factor, factor, factor, top);
    // Interleaving with zero as the first operand puts each byte in the upper half of its lane:
    // 200 becomes 51200, and the high half of 51200 * 192 is 150, as in the scalar code.
    const __m128i zero = _mm_setzero_si128();
    for (; done + 4 <= count; done += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels + done);
        __m128i four = _mm_loadu_si128(at);
        __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, four), factors);
        __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, four), factors);
        // Lanes hold at most 255, so the saturating pack changes no value, and it puts the four
        // pixels back in their original order.
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    // Finishes the zero to three pixels left over, or does the whole run when SSE2 is not compiled
    // in.
    darkenPixelsScalar(pixels + done, count - done, alpha);
}

void darkenSurface(SDL_Surface* target, Uint8 alpha) {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return;
    }
    // Read after the lock, since a surface that needs locking has valid pixels only while locked.
    Uint8* row = static_cast<Uint8*>(target->pixels);
    const size_t width = static_cast<size_t>(target->w);
    // Without padding the rows form one continuous run. Otherwise each row goes separately, so
    // padding bytes stay untouched.
    if (target->pitch == target->w * 4) {
        darkenPixels(reinterpret_cast<Uint32*>(row), width * static_cast<size_t>(target->h), alpha);
    } else {
        for (int y = 0; y < target->h; y++, row += target->pitch) {
            darkenPixels(reinterpret_cast<Uint32*>(row), width, alpha);
        }
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
}

void fillDarkeningRamp(Uint32* pixels, size_t count) {
    for (size_t n = 0; n < count; n++) {
        // Odd multipliers run through all 256 values; the block number
        // shifts each byte's order from one block to the next.
        Uint32 v = n & 0xFF, block = static_cast<Uint32>(n >> 8);
        Uint32 red = v;
        // For n = 257, v and block are both 1: red 1, green 95, blue 0 and top 49, so the pixel is
        // 0x31015F00.
        Uint32 green = (v * 3 + block * 85 + 7) & 0xFF;
        Uint32 blue = (v * 5 + block * 51 + 200) & 0xFF;
        Uint32 top = (v * 7 + block * 29 + 13) & 0xFF;
        pixels[n] = top << 24 | red << 16 | green << 8 | blue;
    }
}

constexpr int RampWidth = 256;
constexpr int RampHeight = 4;

static SDL_Surface* makeSurface(Uint32 flags, const SDL_PixelFormat* format) {
    return SDL_CreateRGBSurface(flags, RampWidth, RampHeight, 32, format->Rmask, format->Gmask,
                                format->Bmask, format->Amask);
}

static Uint32* pixelsOf(SDL_Surface* s) {
    return static_cast<Uint32*>(s->pixels);
}

bool blendsLikeDarkening(const SDL_PixelFormat* overlayFormat,
                         const SDL_PixelFormat* targetFormat) {
    if (!isPlainXrgb(overlayFormat) || !isPlainXrgb(targetFormat)) {
        return false;
    }
    SDL_Surface* black = makeSurface(SDL_SRCALPHA, overlayFormat);
    SDL_Surface* blended = makeSurface(0, targetFormat);
    // The ramp is written and compared as one flat array, so padded rows would shift the pixels; a
    // failed creation also ends in false.
    bool alike = black != nullptr && blended != nullptr && blended->pitch == RampWidth * 4;
    const size_t count = RampWidth * RampHeight;
    std::vector<Uint32> ours(count);
    if (alike) {
        SDL_FillRect(black, nullptr, 0);
    }
    // An int counter, because a Uint8 could never pass 255 and end the loop. The first mismatch or
    // failed blit stops the trial.
    for (int alpha = 0; alike && alpha <= 255; alpha++) {
        SDL_LockSurface(blended);
        // Refilled for each alpha, as the previous blit changed these pixels. The lock is released
        // before the blit, which SDL requires.
        fillDarkeningRamp(pixelsOf(blended), count);
        SDL_UnlockSurface(blended);
        SDL_SetAlpha(black, SDL_SRCALPHA, static_cast<Uint8>(alpha));
        alike = SDL_BlitSurface(black, nullptr, blended, nullptr) == 0;

        fillDarkeningRamp(ours.data(), count);
        darkenPixels(ours.data(), count, static_cast<Uint8>(alpha));
        SDL_LockSurface(blended);
        for (size_t i = 0; alike && i < count; i++) {
            alike = pixelsOf(blended)[i] == ours[i];
        }
        SDL_UnlockSurface(blended);
    }
    SDL_FreeSurface(black);
    SDL_FreeSurface(blended);
    return alike;
}
