// The frame drawn at the size the player sees it: rectangles that meet in
// the frame meet on the screen, pictures come from their masters and texts
// from the font at that size, and the copies made for it stay within their
// memory.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/help_viewer.h"
#include "draw/primitives.h"
#include "draw/shown_pictures.h"
#include "draw/text_link.h"
#include "support/test_world.h"

namespace {

// The screen at another size for one case, as the presenter makes it over a
// window's pixels; the game's own 800x600 one back afterwards.
struct AtSizeTest : testing::Test {
    SDL_Surface* frameScreen = nullptr;
    SDL_Surface* sized = nullptr;

    void SetUp() override {
        startTestWorld();
        frameScreen = screen;
    }
    void use(int w, int h) {
        const SDL_PixelFormat* f = frameScreen->format;
        screen = frameScreen;
        SDL_FreeSurface(sized);
        sized = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
        ASSERT_NE(sized, nullptr);
        screen = sized;
    }
    void TearDown() override {
        screen = frameScreen;
        nextShownFrame();
        SDL_FreeSurface(sized);
    }
};

Uint32 pixelOf(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The frame pixel a screen pixel shows, by the pointer's rule (the middle of
// the screen pixel, in the frame).
int framePixel(int p, int screenLength, int frameLength) {
    return static_cast<int>(std::floor((p + 0.5) * frameLength / screenLength));
}

// Columns and rows of every width from 1 to 9, each filled in a colour of its
// own: at every size each screen pixel shows the colour of the rectangle
// the pointer reads there, so no edge is left out or drawn twice.
TEST_F(AtSizeTest, RectanglesThatMeetInTheFrameMeetOnTheScreen) {
    std::vector<int> edges = {0};
    for (int width = 1; edges.back() < ScreenWidth; width = width % 9 + 1) {
        edges.push_back(std::min(ScreenWidth, edges.back() + width));
    }
    auto band = [&](int x) {
        return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), x) - edges.begin()) -
               1;
    };
    for (const auto& size :
         {std::pair{1440, 1080}, {2880, 2160}, {1013, 759}, {1203, 902}, {640, 480}}) {
        use(size.first, size.second);
        for (size_t i = 0; i + 1 < edges.size(); i++) {
            for (size_t j = 0; j + 1 < edges.size() && edges[j] < ScreenHeight; j++) {
                fillRect(edges[i], edges[j], edges[i + 1] - edges[i],
                         std::min(ScreenHeight, edges[j + 1]) - edges[j],
                         static_cast<Uint32>(i * 1000 + j));
            }
        }
        for (int y = 0; y < screen->h; y += 7) {
            for (int x = 0; x < screen->w; x++) {
                const Uint32 want =
                    static_cast<Uint32>(band(framePixel(x, screen->w, ScreenWidth)) * 1000 +
                                        band(framePixel(y, screen->h, ScreenHeight)));
                ASSERT_EQ(pixelOf(screen, x, y), want)
                    << "(" << x << ", " << y << ") at " << screen->w << "x" << screen->h;
            }
        }
    }
}

// What share of the pixels of `a` and `b` (of one size and layout, the top
// `rows` rows) lie within `levels` of each other on every channel.
double shareAlike(const SDL_Surface* a, const SDL_Surface* b, int rows, int levels) {
    long alike = 0;
    for (int y = 0; y < rows; y++) {
        for (int x = 0; x < a->w; x++) {
            Uint8 ar, ag, ab, br, bg, bb;
            SDL_GetRGB(pixelOf(a, x, y), a->format, &ar, &ag, &ab);
            SDL_GetRGB(pixelOf(b, x, y), b->format, &br, &bg, &bb);
            alike += std::abs(ar - br) <= levels && std::abs(ag - bg) <= levels &&
                     std::abs(ab - bb) <= levels;
        }
    }
    return static_cast<double>(alike) / (static_cast<double>(a->w) * rows);
}

// Help page 4 drawn fullscreen on 1920x1080 and 3840x2160, above its strip
// of links, against its own art rasterised at that size by the build: an
// 800x600 page enlarged matches in 96 to 97 % of its pixels (edges become
// blocks), one drawn at size in over 99 %.
TEST_F(AtSizeTest, HelpPagesAreAsSharpAsTheirArtAtTheSizeShown) {
    for (const int w : {1440, 2880}) {
        const int h = w * 3 / 4;
        use(w, h);
        SDL_Surface* art = IMG_Load(("tests/art-at-size/p4-" + std::to_string(w) + ".png").c_str());
        ASSERT_NE(art, nullptr) << "the build rasterises the page for this test";
        SDL_Surface* want = SDL_ConvertSurface(art, screen->format, SDL_SWSURFACE);
        SDL_FreeSurface(art);
        int page = 3;
        updateHelpViewer(page, 0, 0, false, false);
        const double share = shareAlike(screen, want, screenY(HelpLinkTop), 32);
        EXPECT_GE(share, 0.99) << w << "x" << h;
        SDL_FreeSurface(want);
    }
}

// A link at 3.6 times is the word rendered in the font at 108 points, ending
// where its place ends on the screen, its hot area the frame's own.
TEST_F(AtSizeTest, LinksAreTheWordInTheFontAtTheSizeShown) {
    use(2880, 2160);
    SDL_FillRect(screen, nullptr, 0);
    drawTextLink("Next", NextRight, HelpLinkTop, 0, 0, false, assets.font30, false);
    SDL_RWops* file = SDL_RWFromFile(FontPath, "rb");
    TTF_Font* big = TTF_OpenFontRW(file, 1, 108);
    ASSERT_NE(big, nullptr);
    SDL_Surface* word = TTF_RenderText_Solid(big, "Next", SDL_Color{255, 0, 0, 0});
    TTF_CloseFont(big);
    const int left = screenX(NextRight) - word->w, top = screenY(HelpLinkTop);
    long same = 0, either = 0;
    for (int y = 0; y < word->h; y++) {
        for (int x = 0; x < word->w; x++) {
            const bool drawn = pixelOf(screen, left + x, top + y) != 0;
            const bool ink = static_cast<const Uint8*>(word->pixels)[y * word->pitch + x] != 0;
            same += drawn && ink;
            either += drawn || ink;
        }
    }
    SDL_FreeSurface(word);
    EXPECT_GT(either, 1000);
    EXPECT_EQ(same, either) << "every pixel of the word, and no other";

    int w = 0, h = 0;
    TTF_SizeText(assets.font30, "Next", &w, &h);
    EXPECT_EQ(drawTextLink("Next", NextRight, HelpLinkTop, NextRight - w, HelpLinkTop + h, true,
                           assets.font30, true),
              ButtonState::Pressed)
        << "the frame's hot area, as at 800x600";
    EXPECT_EQ(drawTextLink("Next", NextRight, HelpLinkTop, NextRight - w - 1, HelpLinkTop, true,
                           assets.font30, true),
              ButtonState::Idle);
}

// The copies a frame needs stay, and those of the frame before it: beyond
// them, two screens' worth are kept, the least recently drawn going first.
TEST_F(AtSizeTest, CopiesTakeAFewScreensAndTheLeastRecentlyDrawnGo) {
    use(1440, 1080);
    const size_t page = static_cast<size_t>(1440) * 1080 * 4;
    for (SDL_Surface* p : assets.helpPages) {
        blitAt(0, 0, p); // all in one frame: all kept
    }
    EXPECT_GE(shownPictures.shownBytes, 7 * page);
    for (int i = 0; i < HelpPageCount; i++) {
        nextShownFrame();
        blitAt(0, 0, assets.helpPages[i]);
        if (i > 0) {
            EXPECT_LE(shownPictures.shownBytes, 2 * page + page / 10)
                << "a page a frame, page " << i;
        }
    }
    nextShownFrame();
    const size_t kept = shownPictures.shownBytes;
    blitAt(0, 0, assets.helpPages[HelpPageCount - 1]);
    EXPECT_EQ(shownPictures.shownBytes, kept) << "the last page drawn has its copy still";
    blitAt(0, 0, assets.helpPages[0]);
    EXPECT_LE(shownPictures.shownBytes, 2 * page + page / 10);

    use(1200, 900);
    nextShownFrame();
    EXPECT_EQ(shownPictures.shownBytes, 0u) << "copies for another size go";
    blitAt(-300, -400, assets.backgroundImage);
    EXPECT_EQ(shownPictures.shownBytes, 0u) << "the background is enlarged each frame, not copied";
}

// Without its master, or with one of the wrong size, a picture is drawn from
// its own pixels enlarged, and the game says so once.
TEST_F(AtSizeTest, APictureWithoutAWholeMasterIsEnlargedAndSaidOnce) {
    use(1440, 1080);
    shownPictures.saidBroken.clear();
    SDL_Surface* flat = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, screen->format->Rmask,
                                             screen->format->Gmask, screen->format->Bmask, 0);
    SDL_FillRect(flat, nullptr, 0x00FF8000);
    struct Case {
        const char* path;
        const char* said;
    };
    const Case cases[] = {
        {"Media/Images/no-such.png", "cannot load Media/4x/Images/no-such.png: "},
        {"Media/Images/v.png",
         "cannot load Media/4x/Images/v.png: 176x304 at 32 bits, not 4 times 10x10"},
    };
    for (const Case& c : cases) {
        addShownPicture(flat, ShownFrom::Master, c.path);
        for (int frame = 0; frame < 2; frame++) {
            testing::internal::CaptureStderr();
            SDL_FillRect(screen, nullptr, 0);
            blitAt(100, 100, flat);
            nextShownFrame();
            forgetShown(flat);
            addShownPicture(flat, ShownFrom::Master, c.path);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(said.find(c.said) != std::string::npos, frame == 0) << said;
        }
        EXPECT_EQ(pixelOf(screen, screenX(100), screenY(100)) & 0xFFFFFF, 0xFF8000u);
        EXPECT_EQ(pixelOf(screen, screenX(110) - 1, screenY(110) - 1) & 0xFFFFFF, 0xFF8000u);
        EXPECT_EQ(pixelOf(screen, screenX(110), screenY(110)), 0u);
    }
    forgetShown(flat);
    SDL_FreeSurface(flat);
}

} // namespace
