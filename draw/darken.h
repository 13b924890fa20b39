// The black fade without SDL's blend. Every fade in this game is to or from
// black, and blending an 800x600 black overlay at some per-surface alpha over
// the finished frame is the costliest single call of a fading frame (about
// 0.4 ms). Darkening the frame in place takes about a fifth of that and,
// checked against SDL's blit of the same overlay at every alpha and every
// colour, gives exactly the same pixels, top byte included:
//
//   alpha      each colour byte c                top (unused) byte
//   0 .. 254   floor(c * (256 - alpha) / 256)    kept, but cleared at 128
//   255        0                                 cleared
//
// (At 128 and 255 SDL leaves its general blend for routes of its own, which
// write 0 into the top byte.) That is what the SDL on this machine does; an
// SDL built another way may not, so the fader asks `blendsLikeDarkening` once
// and keeps SDL's blit wherever the answer is no. Used by the fader only.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

// The screen's usual layout: 32 bits, red, green and blue in bytes 2, 1, 0,
// the top byte unused. The layout the darkening is written for.
bool isPlainXrgb(const SDL_PixelFormat* format);

// The table above for one pixel.
Uint32 darkenedPixel(Uint32 pixel, Uint8 alpha);

// `count` pixels in place, as the table says: a plain loop, for machines
// without SSE2 and for the tests.
void darkenPixelsScalar(Uint32* pixels, size_t count, Uint8 alpha);

// The same with SSE2 (every x86-64 has it), four pixels at a time; the plain
// loop elsewhere. GCC does not vectorise the plain loop by itself.
void darkenPixels(Uint32* pixels, size_t count, Uint8 alpha);

// The fader, each frame of a fade whose overlay is black and covers `target`
// whole: `target` ends up exactly as after SDL's blit of that overlay at
// `alpha`, given that `blendsLikeDarkening` said so for this layout.
void darkenSurface(SDL_Surface* target, Uint8 alpha);

// createFaderOverlay, once: whether SDL's blit of a black surface in
// `overlayFormat` at per-surface alpha, onto a surface in `targetFormat`,
// gives the table above for every alpha, every value of every byte. It
// blits a small ramp of colours 256 times (about a millisecond). False for
// any layout but the plain one on either side.
bool blendsLikeDarkening(const SDL_PixelFormat* overlayFormat, const SDL_PixelFormat* targetFormat);

// The colours that check and the tests use: in each block of 256 pixels from
// the start, every byte of the pixel, the top one too, takes each value
// 0..255 once, each byte in an order of its own.
void fillDarkeningRamp(Uint32* pixels, size_t count);
