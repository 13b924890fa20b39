// Checks of what ended up on `screen`: a picture (or one frame of a strip) at a
// place, and a rendered text at a place. Header-only so any test can use it.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "draw/primitives.h"

struct ScreenMatch {
    int compared;  // pixels looked at
    int differing; // of those, the ones the screen does not show
    bool shown() const { return compared > 0 && differing == 0; }
};

inline Uint32 readPixel(SDL_Surface* s, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 1:
        return row[x];
    case 4:
        return reinterpret_cast<const Uint32*>(row)[x];
    default:
        ADD_FAILURE() << "unexpected pixel size " << int(s->format->BytesPerPixel);
        return 0;
    }
}

inline bool closeTo(const SDL_Color& a, Uint8 r, Uint8 g, Uint8 b) {
    // Blending a fully opaque pixel may round by one in SDL's fast paths.
    return std::abs(a.r - r) <= 2 && std::abs(a.g - g) <= 2 && std::abs(a.b - b) <= 2;
}

// The fully opaque pixels of `source` within `picture`, expected on the screen
// with the source's top-left corner at (x, y). Translucent pixels depend on
// what lay beneath and are skipped, as are pixels off the screen.
inline ScreenMatch comparePicture(SDL_Surface* picture, SDL_Rect source, int x, int y) {
    ScreenMatch m = {0, 0};
    SDL_LockSurface(picture);
    SDL_LockSurface(screen);
    for (int j = 0; j < source.h; j++) {
        for (int i = 0; i < source.w; i++) {
            int sx = x + i, sy = y + j;
            if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h) {
                continue;
            }
            SDL_Color p;
            Uint8 alpha;
            SDL_GetRGBA(readPixel(picture, source.x + i, source.y + j), picture->format, &p.r, &p.g,
                        &p.b, &alpha);
            if (alpha != 255) {
                continue;
            }
            SDL_Color s;
            SDL_GetRGB(readPixel(screen, sx, sy), screen->format, &s.r, &s.g, &s.b);
            m.compared++;
            if (!closeTo(s, p.r, p.g, p.b)) {
                m.differing++;
            }
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(picture);
    return m;
}

// A whole picture with its top-left corner at (x, y).
inline ScreenMatch comparePictureAt(SDL_Surface* picture, int x, int y) {
    SDL_Rect all = {0, 0, static_cast<Uint16>(picture->w), static_cast<Uint16>(picture->h)};
    return comparePicture(picture, all, x, y);
}

// A whole picture centred on (x, y), halves rounded down.
inline ScreenMatch comparePictureCentred(SDL_Surface* picture, int x, int y) {
    return comparePictureAt(picture, x - picture->w / 2, y - picture->h / 2);
}

// `text` rendered in `font` the way a link draws it when idle (solid mode,
// `colour` on nothing), with its right edge at `right` and its top at `top`:
// every pixel of its box must be `colour` exactly where a glyph is, and
// anything else where none is.
inline ScreenMatch compareSolidText(const char* text, TTF_Font* font, SDL_Color colour, int right,
                                    int top) {
    ScreenMatch m = {0, 0};
    SDL_Surface* r = TTF_RenderText_Solid(font, text, colour);
    if (r == nullptr) {
        ADD_FAILURE() << "can't render " << text;
        return m;
    }
    int left = right - r->w;
    SDL_LockSurface(r);
    SDL_LockSurface(screen);
    for (int j = 0; j < r->h; j++) {
        for (int i = 0; i < r->w; i++) {
            if (left + i < 0 || left + i >= screen->w) {
                continue;
            }
            SDL_Color s;
            SDL_GetRGB(readPixel(screen, left + i, top + j), screen->format, &s.r, &s.g, &s.b);
            bool glyph = readPixel(r, i, j) != 0;
            bool coloured = s.r == colour.r && s.g == colour.g && s.b == colour.b;
            m.compared++;
            if (glyph != coloured) {
                m.differing++;
            }
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(r);
    SDL_FreeSurface(r);
    return m;
}

// `text` rendered in shaded mode (`fg` on an opaque `bg` box) with its top-left
// corner at (x, y); rows above `fromY` are skipped (a later box may cover them).
inline ScreenMatch compareShadedText(const char* text, TTF_Font* font, SDL_Color fg, SDL_Color bg,
                                     int x, int y, int fromY = 0) {
    ScreenMatch m = {0, 0};
    SDL_Surface* r = TTF_RenderText_Shaded(font, text, fg, bg);
    if (r == nullptr) {
        ADD_FAILURE() << "can't render " << text;
        return m;
    }
    SDL_LockSurface(r);
    SDL_LockSurface(screen);
    for (int j = 0; j < r->h; j++) {
        if (y + j < fromY) {
            continue;
        }
        for (int i = 0; i < r->w; i++) {
            SDL_Color p = r->format->palette->colors[readPixel(r, i, j)];
            SDL_Color s;
            SDL_GetRGB(readPixel(screen, x + i, y + j), screen->format, &s.r, &s.g, &s.b);
            m.compared++;
            if (!closeTo(s, p.r, p.g, p.b)) {
                m.differing++;
            }
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(r);
    SDL_FreeSurface(r);
    return m;
}
