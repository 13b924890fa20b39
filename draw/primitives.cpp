#include "draw/primitives.h"

#include <SDL/SDL_image.h>

SDL_Surface* screen = nullptr;

static SDL_Rect makeRect(int x, int y, int w, int h) {
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    return r;
}

void fillRect(int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r = makeRect(x, y, w, h);
    SDL_FillRect(screen, &r, colour);
}

void drawFramedBox(int x, int y, int w, int h, int t, Uint32 frameColour, Uint32 innerColour) {
    fillRect(x, y, w, t, frameColour);
    fillRect(x, y + h - t, w, t, frameColour);
    fillRect(x, y + t, t, h - 2 * t, frameColour);
    fillRect(x + w - t, y + t, t, h - 2 * t, frameColour);
    fillRect(x + t, y + t, w - 2 * t, h - 2 * t, innerColour);
}

bool blitAt(int x, int y, SDL_Surface* surface) {
    SDL_Rect dest = makeRect(x, y, 0, 0);
    return SDL_UpperBlit(surface, nullptr, screen, &dest) < 0;
}

bool blitCentred(int x, int y, SDL_Surface* surface, SDL_Surface* target) {
    SDL_Rect dest = makeRect(x - surface->w / 2, y - surface->h / 2, 0, 0);
    return SDL_UpperBlit(surface, nullptr, target, &dest) < 0;
}

SDL_Surface* loadImage(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    // PNG only: every picture of the game is one, and a file of another format
    // under a .png name is a broken install, not something to guess at.
    SDL_Surface* loaded = IMG_LoadPNG_RW(file);
    SDL_RWclose(file);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_DisplayFormatAlpha(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}
