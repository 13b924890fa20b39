// The one way the game opens a file of Media.
#pragma once

#include <SDL/SDL.h>

// Every asset load at start-up (loadImage, the font check and the font, the
// icon): the file at `path` as a stream to read from, or null with SDL's
// error saying why. Only a regular file opens: a FIFO or a device would block
// start-up or never end, so anything else fails at once. SDL's error is
// cleared first, so after a failed load it names this file's fault.
SDL_RWops* openAssetFile(const char* path);
