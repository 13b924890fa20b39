#include "draw/primitives.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/asset_file.h"
#include "draw/shown_pictures.h"

SDL_Surface* screen = nullptr;

long floorDiv(long a, long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int scaledEdge(int x, int from, int to) {
    if (from == to) {
        return x;
    }
    // The first pixel p with p + 1/2 >= x * to / from.
    return static_cast<int>(-floorDiv(-(2L * x * to - from), 2L * from));
}

int screenX(int x) {
    return scaledEdge(x, ScreenWidth, screen->w);
}

int screenY(int y) {
    return scaledEdge(y, ScreenHeight, screen->h);
}

static bool atFrameSize() {
    return screen->w == ScreenWidth && screen->h == ScreenHeight;
}

static SDL_Rect makeRect(int x, int y, int w, int h) {
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    return r;
}

void fillRect(int x, int y, int w, int h, Uint32 colour) {
    // SDL's sizes are unsigned: -2 would become 65534 and flood to the edge.
    if (w <= 0 || h <= 0) {
        return;
    }
    SDL_Rect r = makeRect(x, y, w, h);
    if (!atFrameSize()) {
        const int left = screenX(x), top = screenY(y);
        r = makeRect(left, top, screenX(x + w) - left, screenY(y + h) - top);
    }
    SDL_FillRect(screen, &r, colour);
}

void drawFramedBox(int x, int y, int w, int h, int t, Uint32 frameColour, Uint32 innerColour) {
    fillRect(x, y, w, t, frameColour);
    fillRect(x, y + h - t, w, t, frameColour);
    fillRect(x, y + t, t, h - 2 * t, frameColour);
    fillRect(x + w - t, y + t, t, h - 2 * t, frameColour);
    fillRect(x + t, y + t, w - 2 * t, h - 2 * t, innerColour);
}

// A picture whose blit onto the screen is a plain copy: no alpha of either
// kind, no colour key, the screen's own pixel layout.
static bool copiesPlainly(const SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    const SDL_PixelFormat* s = screen->format;
    return (picture->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) == 0 && f->Amask == 0 &&
           f->BytesPerPixel == s->BytesPerPixel && f->Rmask == s->Rmask && f->Gmask == s->Gmask &&
           f->Bmask == s->Bmask && !SDL_MUSTLOCK(picture) && !SDL_MUSTLOCK(screen);
}

// What SDL's blit does for such a picture, clipped alike, row by row: the
// whole menu background and help pages are drawn so in every frame, and
// SDL's own way costs twice as much for the same bytes.
static void copyRows(int x, int y, const SDL_Surface* picture) {
    const SDL_Rect& clip = screen->clip_rect;
    const int left = std::max(x, int{clip.x}), top = std::max(y, int{clip.y});
    const int right = std::min(x + picture->w, clip.x + clip.w);
    const int bottom = std::min(y + picture->h, clip.y + clip.h);
    if (left >= right || top >= bottom) {
        return;
    }
    const int bytes = picture->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(right - left) * bytes;
    for (int row = top; row < bottom; row++) {
        std::memcpy(static_cast<Uint8*>(screen->pixels) + row * screen->pitch + left * bytes,
                    static_cast<const Uint8*>(picture->pixels) + (row - y) * picture->pitch +
                        (left - x) * bytes,
                    rowBytes);
    }
}

static bool blitWhole(int x, int y, SDL_Surface* surface) {
    if (copiesPlainly(surface)) {
        copyRows(x, y, surface);
        return false;
    }
    SDL_Rect dest = makeRect(x, y, 0, 0);
    return SDL_UpperBlit(surface, nullptr, screen, &dest) < 0;
}

static int aligned(Align a, int room, int size) {
    return a == Align::Start ? 0
           : a == Align::End ? room - size
                             : static_cast<int>(floorDiv(room - size, 2));
}

bool blitShown(int x, int y, int w, int h, SDL_Surface* shown, Align across, Align down) {
    if (atFrameSize()) {
        return blitWhole(x, y, shown);
    }
    const int left = screenX(x), top = screenY(y);
    return blitWhole(left + aligned(across, screenX(x + w) - left, shown->w),
                     top + aligned(down, screenY(y + h) - top, shown->h), shown);
}

// What the screen shows for `picture` with its corner at (x, y), or null.
static SDL_Surface* shownAt(int x, int y, SDL_Surface* picture) {
    return shownPicture(picture, screenX(x + picture->w) - screenX(x),
                        screenY(y + picture->h) - screenY(y));
}

bool blitAt(int x, int y, SDL_Surface* surface) {
    if (atFrameSize()) {
        return blitWhole(x, y, surface);
    }
    if (drawnEachFrame(surface, x, y)) {
        return false;
    }
    SDL_Surface* shown = shownAt(x, y, surface);
    return shown != nullptr &&
           blitShown(x, y, surface->w, surface->h, shown, Align::Start, Align::Start);
}

bool coversArea(const SDL_Surface* picture, int w, int h) {
    return (picture->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) == 0 &&
           picture->format->Amask == 0 && picture->w >= w && picture->h >= h;
}

bool blitCentred(int x, int y, SDL_Surface* surface, SDL_Surface* target) {
    const int left = x - surface->w / 2, top = y - surface->h / 2;
    if (target != screen || atFrameSize()) {
        SDL_Rect dest = makeRect(left, top, 0, 0);
        return SDL_UpperBlit(surface, nullptr, target, &dest) < 0;
    }
    SDL_Surface* shown = shownAt(left, top, surface);
    return shown != nullptr &&
           blitShown(left, top, surface->w, surface->h, shown, Align::Middle, Align::Middle);
}

void blitPartAt(int x, int y, SDL_Surface* picture, const SDL_Rect& part) {
    SDL_Rect source = part;
    SDL_Rect dest = makeRect(x, y, 0, 0);
    if (!atFrameSize()) {
        // Where the whole picture would be, and that part of it as shown.
        const int left = x - part.x, top = y - part.y;
        SDL_Surface* shown = shownAt(left, top, picture);
        if (shown == nullptr) {
            return;
        }
        const int x0 = scaledEdge(part.x, picture->w, shown->w);
        const int y0 = scaledEdge(part.y, picture->h, shown->h);
        source = makeRect(x0, y0, scaledEdge(part.x + part.w, picture->w, shown->w) - x0,
                          scaledEdge(part.y + part.h, picture->h, shown->h) - y0);
        dest = makeRect(screenX(left) + x0, screenY(top) + y0, 0, 0);
        picture = shown;
    }
    SDL_UpperBlit(picture, &source, screen, &dest);
}

// A picture saved without an alpha channel or a transparent colour. Blending
// its pixels would only copy them, and the screen's own format copies at
// memory speed where a blend goes pixel by pixel: the menu background, the
// help pages and the card background are drawn whole in every frame.
static bool isOpaque(const SDL_Surface* picture) {
    return picture->format->Amask == 0 && (picture->flags & SDL_SRCCOLORKEY) == 0;
}

// SDL 1.2 keeps a surface's pitch in 16 bits, and the screen's format takes
// 4 bytes a pixel; a rectangle, which names a part of a picture, keeps its
// corner in signed 16 bits.
constexpr Uint32 MaxImageWidth = 0xFFFF / 4;
constexpr Uint32 MaxImageHeight = 0x7FFF;

// Before decoding, so that nothing is allocated for a picture too large to
// draw, whatever its header claims: false for one, with SDL's error giving
// its size. A file that is no PNG, or too short to tell, is left to the
// decoder to explain.
static bool hasDrawableSize(SDL_RWops* file) {
    static const unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[24]; // signature, the first chunk's length, "IHDR", width, height
    const bool png = readAt(file, 0, head, sizeof head) &&
                     std::memcmp(head, Signature, sizeof Signature) == 0 &&
                     std::memcmp(head + 12, "IHDR", 4) == 0;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    const Uint32 w = png ? bigEndian32(head + 16) : 0;
    const Uint32 h = png ? bigEndian32(head + 20) : 0;
    if (w > MaxImageWidth || h > MaxImageHeight) {
        SDL_SetError("%ux%u is larger than the game can draw", unsigned(w), unsigned(h));
        return false;
    }
    return true;
}

SDL_Surface* decodeImage(const char* path) {
    SDL_RWops* file = openAssetFile(path);
    if (file == nullptr) {
        return nullptr;
    }
    // PNG only: every picture of the game is one, and a file of another format
    // under a .png name is a broken install, not something to guess at.
    SDL_Surface* loaded = hasDrawableSize(file) ? IMG_LoadPNG_RW(file) : nullptr;
    SDL_RWclose(file);
    return loaded;
}

SDL_Surface* loadImage(const char* path) {
    SDL_Surface* loaded = decodeImage(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted =
        isOpaque(loaded) ? SDL_DisplayFormat(loaded) : SDL_DisplayFormatAlpha(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

// Runs of visible columns closer than this are drawn as one: blending a few
// transparent pixels costs less than another blit.
constexpr int PartGap = 64;

namespace {
using Runs = std::vector<std::pair<int, int>>; // first and last column
}

static Runs visibleRuns(const Uint32* row, int width, Uint32 alphaMask) {
    Runs runs;
    for (int x = 0; x < width; x++) {
        if ((row[x] & alphaMask) == 0) {
            continue;
        }
        if (!runs.empty() && x - runs.back().second <= PartGap) {
            runs.back().second = x;
        } else {
            runs.push_back({x, x});
        }
    }
    return runs;
}

std::vector<SDL_Rect> visibleParts(SDL_Surface* picture) {
    std::vector<SDL_Rect> parts;
    const Uint32 alphaMask = picture->format->Amask;
    if (alphaMask == 0 || picture->format->BytesPerPixel != 4 || SDL_LockSurface(picture) != 0) {
        parts.push_back(makeRect(0, 0, picture->w, picture->h));
        return parts;
    }
    std::vector<Runs> rows(static_cast<size_t>(picture->h));
    for (int y = 0; y < picture->h; y++) {
        const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        rows[static_cast<size_t>(y)] =
            visibleRuns(reinterpret_cast<const Uint32*>(row), picture->w, alphaMask);
    }
    SDL_UnlockSurface(picture);
    // Rows with the same runs make one band of rectangles.
    for (int y = 0; y < picture->h;) {
        int end = y + 1;
        while (end < picture->h && rows[static_cast<size_t>(end)] == rows[static_cast<size_t>(y)]) {
            end++;
        }
        for (const auto& run : rows[static_cast<size_t>(y)]) {
            parts.push_back(makeRect(run.first, y, run.second - run.first + 1, end - y));
        }
        y = end;
    }
    return parts;
}

void blitPartsAt(int x, int y, SDL_Surface* picture, const std::vector<SDL_Rect>& parts) {
    if (atFrameSize()) {
        for (const SDL_Rect& part : parts) {
            blitPartAt(x + part.x, y + part.y, picture, part);
        }
        return;
    }
    for (const ShownPart& shown : shownParts(picture, parts, x, y)) {
        if (shown.shown != nullptr) {
            SDL_Rect dest = makeRect(screenX(x + shown.part.x), screenY(y + shown.part.y), 0, 0);
            SDL_UpperBlit(shown.shown, nullptr, screen, &dest);
        }
    }
}
