#include "draw/shown_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "app/asset_file.h"
#include "app/assets.h"
#include "draw/primitives.h"

ShownPictures shownPictures;

namespace {

ShownPictures& table = shownPictures;

// Copies may take this many screens' worth of memory, and more while a frame
// draws more: the game at its fullest draws about three (board, frame,
// banner, pause picture, faces); the others are made again when needed.
constexpr size_t ScreensOfCopies = 2;

size_t bytesOf(const SDL_Surface* s) {
    return s != nullptr ? static_cast<size_t>(s->pitch) * s->h : 0;
}

void dropCopy(ShownPicture& p) {
    if (p.shown != nullptr) {
        table.shownBytes -= bytesOf(p.shown);
        SDL_FreeSurface(p.shown);
        p.shown = nullptr;
    }
    for (ShownPart& part : p.parts) {
        table.shownBytes -= bytesOf(part.shown);
        SDL_FreeSurface(part.shown);
    }
    p.parts.clear();
}

void closeFonts() {
    for (ShownFont& f : table.fonts) {
        if (f.shown != nullptr && f.shown != f.font) {
            TTF_CloseFont(f.shown);
        }
        f.shown = nullptr;
    }
}

// A screen of a new size: every copy and font made for the old one goes.
void takeScreenSize() {
    if (table.w == screen->w && table.h == screen->h) {
        return;
    }
    for (ShownPicture& p : table.pictures) {
        dropCopy(p);
        p.scale = AreaScale{};
    }
    closeFonts();
    table.w = screen->w;
    table.h = screen->h;
}

ShownPicture* find(const SDL_Surface* picture) {
    auto at = table.index.find(picture);
    return at != table.index.end() ? &table.pictures[at->second] : nullptr;
}

// A picture's rows as the scaler reads them: in the layout of the copy made
// at size, with their colours weighed by alpha where they have any (averaging
// colours by area is only right for colours weighed so: a see-through
// pixel's colour would bleed into its neighbours), and every `box` x `box`
// pixels averaged into one first. The box takes a master four times as
// large as the screen's 1.8 down to twice as large, which the scaler then
// does in two taps, for a quarter of its work; the few columns and rows
// left over past the last whole box (under a pixel of the frame) are left out.
struct RowsIn {
    const SDL_Surface* from;
    const SDL_PixelFormat* to;
    int box;
    int byteOf[4]; // the source byte of red, green, blue, alpha (-1: opaque)
    std::vector<Uint32> sums, row;
};

RowsIn rowsIn(const SDL_Surface* from, const SDL_PixelFormat* to, int box) {
    const SDL_PixelFormat* f = from->format;
    // Where a channel's byte lies in memory: its shift says in the pixel's value.
    auto byteOf = [&](Uint8 shift) {
        const int b = shift / 8;
        return SDL_BYTEORDER == SDL_BIG_ENDIAN ? f->BytesPerPixel - 1 - b : b;
    };
    const size_t w = static_cast<size_t>(from->w / box);
    return {from,
            to,
            box,
            {byteOf(f->Rshift), byteOf(f->Gshift), byteOf(f->Bshift),
             f->Amask != 0 ? byteOf(f->Ashift) : -1},
            std::vector<Uint32>(4 * w),
            std::vector<Uint32>(w)};
}

// Channel byte v of a pixel whose alpha is a, weighed by it.
Uint32 weighed(Uint32 v, Uint32 a) {
    return a == 255 ? v : (v * a + 127) / 255;
}

const Uint32* rowIn(void* context, int y) {
    RowsIn& r = *static_cast<RowsIn*>(context);
    const int bytes = r.from->format->BytesPerPixel, box = r.box;
    const int* at = r.byteOf;
    const SDL_PixelFormat* t = r.to;
    const Uint32 alphaShift = t->Amask != 0 ? t->Ashift : 0, alphaMask = t->Amask;
    auto put = [&](Uint32 red, Uint32 green, Uint32 blue, Uint32 alpha) {
        return red << t->Rshift | green << t->Gshift | blue << t->Bshift |
               (alpha << alphaShift & alphaMask);
    };
    const Uint8* first =
        static_cast<const Uint8*>(r.from->pixels) + static_cast<ptrdiff_t>(y) * box * r.from->pitch;
    if (box == 1) {
        const Uint8* p = first;
        for (Uint32& out : r.row) {
            const Uint32 a = at[3] >= 0 ? p[at[3]] : 255;
            out = put(weighed(p[at[0]], a), weighed(p[at[1]], a), weighed(p[at[2]], a), a);
            p += bytes;
        }
        return r.row.data();
    }
    std::fill(r.sums.begin(), r.sums.end(), 0);
    for (int k = 0; k < box; k++) {
        const Uint8* p = first + static_cast<ptrdiff_t>(k) * r.from->pitch;
        Uint32* sum = r.sums.data();
        for (size_t x = 0; x < r.row.size(); x++, sum += 4) {
            for (int i = 0; i < box; i++, p += bytes) {
                const Uint32 a = at[3] >= 0 ? p[at[3]] : 255;
                sum[0] += weighed(p[at[0]], a);
                sum[1] += weighed(p[at[1]], a);
                sum[2] += weighed(p[at[2]], a);
                sum[3] += a;
            }
        }
    }
    // Divided by box * box, rounded, by a multiply: exact for these sums.
    const Uint32 n = static_cast<Uint32>(box * box), perBox = (1u << 24) / n + 1, half = n / 2;
    const Uint32* sum = r.sums.data();
    for (Uint32& out : r.row) {
        auto mean = [&](int c) { return (sum[c] + half) * perBox >> 24; };
        out = put(mean(0), mean(1), mean(2), mean(3));
        sum += 4;
    }
    return r.row.data();
}

Uint32 channel(Uint32 pixel, Uint32 mask, Uint8 shift) {
    return (pixel & mask) >> shift;
}

// Colours weighed by alpha back to plain ones.
void unweigh(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; y++) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            const Uint32 a = channel(p[x], f->Amask, f->Ashift);
            if (a == 255 || a == 0) {
                continue; // as it is, or nothing to see
            }
            auto plain = [&](Uint32 mask, Uint8 shift) {
                return std::min<Uint32>(255, (channel(p[x], mask, shift) * 255 + a / 2) / a)
                       << shift;
            };
            p[x] = plain(f->Rmask, f->Rshift) | plain(f->Gmask, f->Gshift) |
                   plain(f->Bmask, f->Bshift) | (p[x] & f->Amask);
        }
    }
}

// `from` (8 bits a channel, 3 or 4 bytes a pixel) averaged to w x h, in the
// layout of `like`, with alpha where `like` has it.
SDL_Surface* averaged(const SDL_Surface* from, const SDL_Surface* like, int w, int h) {
    const SDL_PixelFormat* f = like->format;
    if (from->format->BytesPerPixel < 3 || f->BytesPerPixel != 4) {
        return nullptr;
    }
    SDL_Surface* to =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (to == nullptr) {
        return nullptr;
    }
    const int box = std::max(1, std::min(from->w / w, from->h / h));
    RowsIn rows = rowsIn(from, to->format, box);
    AreaScale scale{};
    prepareAreaScale(scale, from->w / box, from->h / box, w, h);
    scaleArea(scale, SourceRows{rowIn, &rows}, static_cast<Uint32*>(to->pixels), to->pitch);
    if (f->Amask != 0) {
        unweigh(to);
        SDL_SetAlpha(to, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    }
    return to;
}

// Says once per master why it is not used.
void sayBroken(const std::string& master, const char* why) {
    if (std::find(table.saidBroken.begin(), table.saidBroken.end(), master) !=
        table.saidBroken.end()) {
        return;
    }
    table.saidBroken.push_back(master);
    std::fprintf(stderr, "quarvel-memory: cannot load %s: %s; drawing the picture enlarged\n",
                 master.c_str(), *why != '\0' ? why : "no reason given");
}

// The master of a picture, decoded; null, having said why, when it is
// missing or broken.
SDL_Surface* decodeMaster(const ShownPicture& p) {
    const std::string media = "Media/";
    const std::string master = MasterFolder + p.source.substr(media.size());
    SDL_Surface* decoded = decodeImage(master.c_str());
    if (decoded == nullptr) {
        sayBroken(master, SDL_GetError());
        return nullptr;
    }
    if (decoded->w != p.picture->w * MasterScale || decoded->h != p.picture->h * MasterScale ||
        decoded->format->BytesPerPixel < 3) {
        char why[96];
        std::snprintf(why, sizeof why, "%dx%d at %d bits, not %d times %dx%d", decoded->w,
                      decoded->h, decoded->format->BitsPerPixel, MasterScale, p.picture->w,
                      p.picture->h);
        sayBroken(master, why);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    return decoded;
}

SDL_Surface* fromMaster(const ShownPicture& p, int w, int h) {
    SDL_Surface* decoded = decodeMaster(p);
    SDL_Surface* copy = decoded != nullptr ? averaged(decoded, p.picture, w, h) : nullptr;
    SDL_FreeSurface(decoded);
    return copy;
}

SDL_Surface* makeCopy(const ShownPicture& p, int w, int h) {
    SDL_Surface* copy = nullptr;
    if (p.from == ShownFrom::Text) {
        TTF_Font* font = shownFont(p.font);
        copy = font != p.font ? TTF_RenderText_Blended(font, p.source.c_str(), p.colour) : nullptr;
    } else if (p.from == ShownFrom::Master) {
        copy = fromMaster(p, w, h);
    }
    return copy != nullptr ? copy : averaged(p.picture, p.picture, w, h);
}

// Frees the least recently drawn copies, none drawn since frame `keepSince`,
// until `bytes` more fit.
void makeRoom(size_t bytes, Uint32 keepSince) {
    const size_t budget = ScreensOfCopies * static_cast<size_t>(table.w) * table.h * 4;
    while (table.shownBytes + bytes > budget) {
        ShownPicture* oldest = nullptr;
        for (ShownPicture& p : table.pictures) {
            if ((p.shown != nullptr || !p.parts.empty()) && p.lastDrawn < keepSince &&
                (oldest == nullptr || p.lastDrawn < oldest->lastDrawn)) {
                oldest = &p;
            }
        }
        if (oldest == nullptr) {
            return;
        }
        dropCopy(*oldest);
    }
}

} // namespace

void addShownPicture(SDL_Surface* picture, ShownFrom from, const std::string& path) {
    forgetShown(picture);
    table.index[picture] = table.pictures.size();
    table.pictures.push_back({picture, from, path, nullptr, {}, nullptr, 0, {}, {}});
}

void addShownText(SDL_Surface* text, TTF_Font* font, const char* label, SDL_Color colour) {
    addShownPicture(text, ShownFrom::Text, label);
    table.pictures.back().font = font;
    table.pictures.back().colour = colour;
}

void addShownFont(TTF_Font* font, int points) {
    table.fonts.push_back({font, points, nullptr});
}

void forgetShown(SDL_Surface* picture) {
    auto at = table.index.find(picture);
    if (at == table.index.end()) {
        return;
    }
    const size_t i = at->second;
    dropCopy(table.pictures[i]);
    table.index.erase(at);
    if (i + 1 != table.pictures.size()) {
        table.pictures[i] = std::move(table.pictures.back());
        table.index[table.pictures[i].picture] = i;
    }
    table.pictures.pop_back();
}

void freeShownPictures() {
    for (ShownPicture& p : table.pictures) {
        dropCopy(p);
    }
    closeFonts();
    table = ShownPictures{};
}

void nextShownFrame() {
    table.frame++;
    takeScreenSize();
    makeRoom(0, table.frame - 1); // what the last frame drew is likely drawn again
}

SDL_Surface* shownPicture(SDL_Surface* picture, int w, int h) {
    takeScreenSize();
    ShownPicture* p = find(picture);
    if (p == nullptr) {
        return picture;
    }
    p->lastDrawn = table.frame;
    if (p->shown == nullptr) {
        if (w <= 0 || h <= 0) {
            return nullptr;
        }
        makeRoom(static_cast<size_t>(w) * h * 4, table.frame);
        p->shown = makeCopy(*p, w, h);
        table.shownBytes += bytesOf(p->shown);
    }
    if (p->shown != nullptr && (picture->flags & SDL_SRCALPHA) != 0 &&
        picture->format->Amask == 0) {
        SDL_SetAlpha(p->shown, SDL_SRCALPHA, picture->format->alpha); // the fader's overlay
    }
    return p->shown;
}

const std::vector<ShownPart>& shownParts(SDL_Surface* picture, const std::vector<SDL_Rect>& parts,
                                         int x, int y) {
    static const std::vector<ShownPart> none;
    takeScreenSize();
    ShownPicture* p = find(picture);
    if (p == nullptr) {
        return none;
    }
    p->lastDrawn = table.frame;
    if (!p->parts.empty()) {
        return p->parts;
    }
    SDL_Surface* master = p->from == ShownFrom::Master ? decodeMaster(*p) : nullptr;
    SDL_Surface* from = master != nullptr ? master : p->picture;
    const int scale = master != nullptr ? MasterScale : 1;
    const SDL_PixelFormat* f = from->format;
    for (const SDL_Rect& part : parts) {
        const int left = screenX(x + part.x), top = screenY(y + part.y);
        const int w = screenX(x + part.x + part.w) - left, h = screenY(y + part.y + part.h) - top;
        // The part of `from` alone, its pixels where they are.
        SDL_Surface* view = SDL_CreateRGBSurfaceFrom(
            static_cast<Uint8*>(from->pixels) + part.y * scale * from->pitch +
                part.x * scale * f->BytesPerPixel,
            part.w * scale, part.h * scale, f->BitsPerPixel, from->pitch, f->Rmask, f->Gmask,
            f->Bmask, f->Amask);
        SDL_Surface* copy =
            view != nullptr && w > 0 && h > 0 ? averaged(view, p->picture, w, h) : nullptr;
        SDL_FreeSurface(view);
        p->parts.push_back({part, copy});
        table.shownBytes += bytesOf(copy);
    }
    SDL_FreeSurface(master);
    return p->parts;
}

bool drawnEachFrame(SDL_Surface* picture, int x, int y) {
    takeScreenSize();
    ShownPicture* p = find(picture);
    // One with alpha would need blending: it gets a copy as any other.
    if (p == nullptr || p->from != ShownFrom::EachFrame || picture->format->Amask != 0 ||
        picture->format->BytesPerPixel != 4) {
        return false;
    }
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + picture->w, ScreenWidth);
    const int bottom = std::min(y + picture->h, ScreenHeight);
    const int toX = screenX(left), toY = screenY(top);
    const int toW = screenX(right) - toX, toH = screenY(bottom) - toY;
    if (left >= right || top >= bottom || toW <= 0 || toH <= 0) {
        return true;
    }
    AreaScale& s = p->scale;
    if (s.fromW != right - left || s.fromH != bottom - top || s.toW != toW || s.toH != toH) {
        prepareAreaScale(s, right - left, bottom - top, toW, toH);
    }
    const Uint8* from = static_cast<const Uint8*>(picture->pixels) +
                        static_cast<ptrdiff_t>(top - y) * picture->pitch + (left - x) * 4;
    Uint8* to =
        static_cast<Uint8*>(screen->pixels) + static_cast<ptrdiff_t>(toY) * screen->pitch + toX * 4;
    scaleArea(s, reinterpret_cast<const Uint32*>(from), picture->pitch,
              reinterpret_cast<Uint32*>(to), screen->pitch);
    return true;
}

TTF_Font* shownFont(TTF_Font* font) {
    if (screen->w == ScreenWidth && screen->h == ScreenHeight) {
        return font;
    }
    takeScreenSize();
    for (ShownFont& f : table.fonts) {
        if (f.font != font) {
            continue;
        }
        if (f.shown == nullptr) {
            const int points =
                std::max(1, static_cast<int>(std::lround(f.points * static_cast<double>(table.h) /
                                                         ScreenHeight)));
            SDL_RWops* file = openAssetFile(FontPath);
            f.shown = file != nullptr ? TTF_OpenFontRW(file, 1, points) : nullptr;
            if (f.shown == nullptr) {
                f.shown = f.font; // and not tried again at this size
            }
        }
        return f.shown;
    }
    return font;
}

FrameText renderFrameText(TTF_Font* font, const char* label, TextLook look, SDL_Color ink,
                          SDL_Color paper) {
    TTF_Font* at = shownFont(font);
    FrameText t = {look == TextLook::Solid ? TTF_RenderText_Solid(at, label, ink)
                                           : TTF_RenderText_Shaded(at, label, ink, paper),
                   0, 0};
    if (t.shown == nullptr) {
        return t;
    }
    if (at == font) {
        t.w = t.shown->w;
        t.h = t.shown->h;
    } else if (TTF_SizeText(font, label, &t.w, &t.h) != 0) {
        SDL_FreeSurface(t.shown);
        t.shown = nullptr;
    }
    return t;
}
