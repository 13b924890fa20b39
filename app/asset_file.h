// The one way the game opens a file of Media.
#pragma once

#include <SDL/SDL.h>

// Every asset load at start-up (loadImage, the font check and the font, the
// icon): the file at `path` as a stream to read from, or null with SDL's
// error saying why. Only a regular file opens: a FIFO or a device would block
// start-up or never end, so anything else fails at once. SDL's error is
// cleared first, so after a failed load it names this file's fault.
SDL_RWops* openAssetFile(const char* path);

// The font check and loadImage, reading a file's header before handing it
// on: `n` bytes at `offset`, or false when they are not all there.
bool readAt(SDL_RWops* file, long offset, unsigned char* out, size_t n);

// The same, on the numbers in such a header: 4 bytes, most significant first.
inline Uint32 bigEndian32(const unsigned char* p) {
    return (Uint32(p[0]) << 24) | (Uint32(p[1]) << 16) | (Uint32(p[2]) << 8) | Uint32(p[3]);
}
