// Frames of every byte value, to see that a copy of the screen keeps each bit
// where it was. Header-only: the unit tests and the real-window present check
// both fill the screen with it.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

// In each block of 256 pixels from the start, every byte of the pixel, the
// top one too, takes each value 0..255 once, each byte in an order of its own.
inline void fillColourRamp(Uint32* pixels, size_t count) {
    for (size_t n = 0; n < count; n++) {
        // Odd multipliers run through all 256 values; the block number
        // shifts each byte's order from one block to the next.
        Uint32 v = n & 0xFF, block = static_cast<Uint32>(n >> 8);
        Uint32 red = v;
        Uint32 green = (v * 3 + block * 85 + 7) & 0xFF;
        Uint32 blue = (v * 5 + block * 51 + 200) & 0xFF;
        Uint32 top = (v * 7 + block * 29 + 13) & 0xFF;
        pixels[n] = top << 24 | red << 16 | green << 8 | blue;
    }
}
