// The rendered pictures, read back as the game reads them, checked for what a
// player relies on beyond their names and sizes:
//   - the verdict mark, drawn over the first face in the side panel, covers
//     nothing that tells one face from another;
//   - the faces stay apart in greyscale;
//   - the icon keeps a transparent margin at every size a desktop draws it,
//     and the window icon is large enough for a 64-px taskbar entry.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "game/game_screen.h"
#include "support/screen_compare.h"

namespace {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture load(const std::string& path) {
    Picture p(IMG_Load(path.c_str()), SDL_FreeSurface);
    EXPECT_NE(p, nullptr) << path << ": " << IMG_GetError();
    return p;
}

Picture face(int k) {
    return load("Media/Images/Cards/image" + std::to_string(k + 1) + ".png");
}

struct Rgba {
    int r, g, b, a;
};

Rgba rgbaAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(readPixel(s, x, y), s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

int channelStep(Rgba p, Rgba q) {
    return std::max(
        {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

// A picture of size w x h centred at (cx, cy), as blitCentred places it.
SDL_Rect centredAt(int cx, int cy, int w, int h) {
    return {static_cast<Sint16>(cx - w / 2), static_cast<Sint16>(cy - h / 2),
            static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// The part of the first face, in the face's own pixels, that the verdict
// mark's picture lies over in the side panel.
SDL_Rect markBand(SDL_Surface* face, SDL_Surface* mark) {
    SDL_Rect f = centredAt(PanelCentreX, FirstFaceY, face->w, face->h);
    SDL_Rect m = centredAt(PanelCentreX, VerdictMarkY, mark->w, mark->h);
    int left = std::max(f.x, m.x), top = std::max(f.y, m.y);
    int right = std::min(f.x + f.w, m.x + m.w), bottom = std::min(f.y + f.h, m.y + m.h);
    if (right <= left || bottom <= top) {
        return {0, 0, 0, 0};
    }
    return {static_cast<Sint16>(left - f.x), static_cast<Sint16>(top - f.y),
            static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
}

// Neighbouring pixels of one row that differ by more than this have an edge
// between them: a symbol, a letter or a dash. A fill's gradient changes by
// a level or two per pixel.
constexpr int FlatStep = 6;

TEST(CardFaces, TheVerdictMarkCoversOnlyTheCardsEdge) {
    // Both marks: the band is where either may lie. The card's edge lines run
    // along the rows there, so each row is flat; anything that identifies a
    // face (the bonus's "+5", the penalty's "-5") would break a row up.
    for (const char* markFile : {"Media/Images/v.png", "Media/Images/x.png"}) {
        Picture mark = load(markFile);
        ASSERT_NE(mark, nullptr);
        for (int k = 0; k < CardFaceCount; k++) {
            Picture f = face(k);
            ASSERT_NE(f, nullptr);
            SDL_Rect band = markBand(f.get(), mark.get());
            ASSERT_GT(band.w * band.h, 0) << markFile << " does not reach the first face";
            int worst = 0, worstX = 0, worstY = 0;
            for (int y = band.y; y < band.y + band.h; y++) {
                for (int x = band.x + 1; x < band.x + band.w; x++) {
                    int step = channelStep(rgbaAt(f.get(), x - 1, y), rgbaAt(f.get(), x, y));
                    if (step > worst) {
                        worst = step, worstX = x, worstY = y;
                    }
                }
            }
            EXPECT_LE(worst, FlatStep)
                << "face " << k << " (image" << k + 1 << ".png) has ink under " << markFile
                << " at (" << worstX << ", " << worstY << ") of its band " << band.w << "x"
                << band.h << "+" << band.x << "+" << band.y;
        }
    }
}

// Grey levels, over the white of the side panel, as a greyscale display or
// a colour-blind player might see the face.
std::vector<int> greyOverWhite(SDL_Surface* s) {
    std::vector<int> grey;
    for (int y = 0; y < s->h; y++) {
        for (int x = 0; x < s->w; x++) {
            Rgba p = rgbaAt(s, x, y);
            double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            grey.push_back(static_cast<int>((luma * p.a + 255.0 * (255 - p.a)) / 255.0));
        }
    }
    return grey;
}

TEST(CardFaces, StayApartInGreyscale) {
    // Two faces that differ only in colour would look alike here: at least
    // this share of a face's pixels must differ clearly from any other face.
    constexpr int ClearDifference = 48;
    constexpr double MinShare = 0.03;
    std::vector<std::vector<int>> greys;
    for (int k = 0; k < CardFaceCount; k++) {
        Picture f = face(k);
        ASSERT_NE(f, nullptr);
        greys.push_back(greyOverWhite(f.get()));
        ASSERT_EQ(greys[k].size(), greys[0].size()) << "faces differ in size";
    }
    for (int a = 0; a < CardFaceCount; a++) {
        for (int b = a + 1; b < CardFaceCount; b++) {
            size_t differing = 0;
            for (size_t i = 0; i < greys[a].size(); i++) {
                differing += std::abs(greys[a][i] - greys[b][i]) > ClearDifference;
            }
            EXPECT_GE(differing, MinShare * greys[a].size())
                << "faces " << a << " and " << b << " look alike in greyscale: " << differing
                << " of " << greys[a].size() << " pixels differ clearly";
        }
    }
}

// The outermost rows and columns are fully transparent, so the outline is
// never cut by the picture's edge; and something is drawn inside.
void expectTransparentMargin(SDL_Surface* s, const std::string& what) {
    ASSERT_NE(s->format->Amask, 0u) << what << " has no alpha channel";
    int edgeAlpha = 0, innerAlpha = 0;
    for (int y = 0; y < s->h; y++) {
        for (int x = 0; x < s->w; x++) {
            int a = rgbaAt(s, x, y).a;
            bool edge = x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1;
            int& most = edge ? edgeAlpha : innerAlpha;
            most = std::max(most, a);
        }
    }
    EXPECT_EQ(edgeAlpha, 0) << what << ": its outermost pixels are not all transparent";
    EXPECT_EQ(innerAlpha, 255) << what << ": nothing opaque inside";
}

TEST(Icon, KeepsATransparentMarginAtEverySize) {
    for (int size : {ART_ICON_SIZES}) {
        std::string path = std::string(ART_ICON_DIR) + "/icon-" + std::to_string(size) + ".png";
        Picture icon = load(path);
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->w, size);
        expectTransparentMargin(icon.get(), path);
    }
}

TEST(Icon, TheWindowIconFitsALargeTaskbarEntry) {
    // Read as start-up reads it: a BMP through SDL's own loader.
    constexpr int TaskbarEntry = 64;
    Picture icon(SDL_LoadBMP("Media/favicon.bmp"), SDL_FreeSurface);
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_GE(icon->w, TaskbarEntry);
    expectTransparentMargin(icon.get(), "Media/favicon.bmp");
}

} // namespace
