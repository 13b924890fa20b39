// Every colour at every alpha: the fader's darkening, both the SSE2 loop and
// the plain one, against SDL's blit of the game's own black overlay. The
// 2^24 colours go through a screen-sized surface a screenful at a time, each
// with a top byte that varies from pixel to pixel, so every top byte meets
// every alpha too. Run from the build folder that holds Media:
//
//   darken_exhaustive [--alphas FIRST LAST]
//
// Prints one line per alpha that differs and a summary; exits 1 on any
// difference.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/darken.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "support/headless.h"

constexpr Uint32 ColourCount = 1u << 24;

// Spreads the top bytes: the high byte of a multiplicative hash of the
// colour.
static Uint32 withTopByte(Uint32 colour) {
    return ((colour * 2654435761u) & 0xFF000000u) | colour;
}

struct Mismatch {
    Uint32 input, sdl, ours;
    const char* which;
};

static bool firstMismatch(const Uint32* input, const Uint32* sdl, const Uint32* ours, size_t n,
                          const char* which, Mismatch& out) {
    for (size_t i = 0; i < n; i++) {
        if (sdl[i] != ours[i]) {
            out = {input[i], sdl[i], ours[i], which};
            return true;
        }
    }
    return false;
}

int main(int argc, char** argv) {
    int firstAlpha = 0, lastAlpha = 255;
    if (argc == 4 && std::strcmp(argv[1], "--alphas") == 0) {
        firstAlpha = std::atoi(argv[2]);
        lastAlpha = std::atoi(argv[3]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--alphas FIRST LAST]\n", argv[0]);
        return 2;
    }
    if (int code = startHeadless()) {
        std::fprintf(stderr, "darken_exhaustive: start-up failed with %d; run it where Media is\n",
                     code);
        return 2;
    }
    std::printf("SDL blends the black overlay as the darkening does (start-up check): %s\n",
                fader.darkensInPlace ? "yes" : "no");
    SDL_Surface* overlay = fader.overlay;
    const size_t screenful = static_cast<size_t>(screen->w) * screen->h;
    if (screen->pitch != screen->w * 4) {
        std::fprintf(stderr, "darken_exhaustive: the screen's rows are padded\n");
        return 2;
    }
    std::vector<Uint32> input(screenful), vector(screenful), scalar(screenful);
    int differing = 0;
    for (int alpha = firstAlpha; alpha <= lastAlpha; alpha++) {
        SDL_SetAlpha(overlay, SDL_SRCALPHA, static_cast<Uint8>(alpha));
        bool found = false;
        Mismatch m = {};
        for (Uint32 start = 0; start < ColourCount && !found; start += screenful) {
            size_t n = std::min<size_t>(screenful, ColourCount - start);
            for (size_t i = 0; i < screenful; i++) {
                // The last screenful wraps round to the first colours.
                input[i] = withTopByte((start + static_cast<Uint32>(i)) % ColourCount);
            }
            SDL_LockSurface(screen);
            Uint32* pixels = static_cast<Uint32*>(screen->pixels);
            std::memcpy(pixels, input.data(), screenful * 4);
            SDL_UnlockSurface(screen);
            SDL_BlitSurface(overlay, nullptr, screen, nullptr);

            vector = input;
            darkenPixels(vector.data(), screenful, static_cast<Uint8>(alpha));
            scalar = input;
            darkenPixelsScalar(scalar.data(), screenful, static_cast<Uint8>(alpha));
            SDL_LockSurface(screen);
            found = firstMismatch(input.data(), pixels, vector.data(), n, "SSE2 loop", m) ||
                    firstMismatch(input.data(), pixels, scalar.data(), n, "plain loop", m);
            SDL_UnlockSurface(screen);
        }
        if (found) {
            differing++;
            std::printf("alpha %3d: %s makes %08x of %08x, SDL %08x\n", alpha, m.which, m.ours,
                        m.input, m.sdl);
        }
    }
    std::printf("%d alpha(s) x %u colours checked: %d alpha(s) differ\n",
                lastAlpha - firstAlpha + 1, ColourCount, differing);
    shutDown();
    return differing == 0 ? 0 : 1;
}
