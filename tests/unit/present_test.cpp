#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/app_flags.h"
#include "app/main_loop.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/sdl2_layer.h"
#include "support/colour_ramp.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

// The dummy driver has a software renderer and a window surface of the
// screen's layout, but no window anyone sees: start-up keeps SDL_Flip.
TEST(PresentPath, TheDummyDriverKeepsSdlFlip) {
    startTestWorld();
    EXPECT_FALSE(sdl2.onX11);
    EXPECT_EQ(presenter.path, PresentPath::ByFlip);

    fillColourRamp(static_cast<Uint32*>(screen->pixels),
                   static_cast<size_t>(ScreenWidth) * ScreenHeight);
    std::vector<Uint32> before = screenWords();
    presentFrame(presenter);
    EXPECT_TRUE(screenWords() == before) << "presenting leaves the frame as it was";
    int x = 1234, y = 567;
    windowToFrame(presenter, x, y);
    EXPECT_EQ(x, 1234) << "SDL has read the pointer in frame pixels already";
    EXPECT_EQ(y, 567);
}

// A window of our own behind SDL 2's calls, to see what the direct path
// writes where and when it gives up.
struct FakeWindow {
    Sdl2PixelFormat format;
    WindowSurface surface;
    std::vector<Uint32> memory;
    const char* renderer;
    std::vector<Sdl2Rect> updates;
    int updateResult;
    int logicalW, logicalH; // the renderer's logical size, as last set
    int mouseX, mouseY;     // where SDL has the pointer, in window pixels
    int left, top;          // where the window is on the screen
    std::vector<std::pair<int, int>> warps;
};

FakeWindow fake;

void* fakeWindow() {
    return &fake;
}
void* fakeRenderer(void* window) {
    return window;
}
int fakeRendererInfo(void*, Sdl2RendererInfo* info) {
    info->name = fake.renderer;
    return 0;
}
int fakeLogicalSize(void*, int w, int h) {
    fake.logicalW = w;
    fake.logicalH = h;
    return 0;
}
WindowSurface* fakeSurface(void*) {
    return &fake.surface;
}
int fakeUpdate(void*, const Sdl2Rect* rects, int count) {
    fake.updates.insert(fake.updates.end(), rects, rects + count);
    return fake.updateResult;
}

Uint32 fakeMouse(int* x, int* y) {
    *x = fake.mouseX;
    *y = fake.mouseY;
    return SDL_BUTTON(1);
}
void fakeWindowPosition(void*, int* x, int* y) {
    *x = fake.left;
    *y = fake.top;
}
void fakeWarp(void*, int x, int y) {
    fake.warps.push_back({x, y});
}

bool operator==(const Sdl2Rect& a, const Sdl2Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

struct DirectPathTest : testing::Test {
    static constexpr Uint32 Untouched = 0xDEADBEEF;

    void SetUp() override {
        startTestWorld();
        useWindow(ScreenWidth, ScreenHeight, ScreenWidth);
        fake.renderer = "software";
        fake.logicalW = ScreenWidth;
        fake.logicalH = ScreenHeight;
        sdl2.onX11 = true;
        sdl2.getWindow = fakeWindow;
        sdl2.getRenderer = fakeRenderer;
        sdl2.getRendererInfo = fakeRendererInfo;
        sdl2.renderSetLogicalSize = fakeLogicalSize;
        sdl2.getWindowSurface = fakeSurface;
        sdl2.updateWindowSurfaceRects = fakeUpdate;
        sdl2.getMouseState = fakeMouse;
        sdl2.warpMouseInWindow = fakeWarp;
        sdl2.getWindowPosition = fakeWindowPosition;
        fake.left = fake.top = 0;
        fake.warps.clear();
        choosePresentPath(presenter);
    }
    void TearDown() override { unsetenv(PresentPathVariable); }

    // A new surface for the window, w x h with rows `pitchPixels` apart, in
    // the screen's layout.
    static void useWindow(int w, int h, int pitchPixels) {
        const SDL_PixelFormat* f = screen->format;
        fake.format = {};
        fake.format.BitsPerPixel = 32;
        fake.format.BytesPerPixel = 4;
        fake.format.Rmask = f->Rmask;
        fake.format.Gmask = f->Gmask;
        fake.format.Bmask = f->Bmask;
        fake.memory.assign(static_cast<size_t>(pitchPixels) * h, Untouched);
        fake.surface = {0, &fake.format, w, h, pitchPixels * 4, fake.memory.data(), nullptr};
        fake.updates.clear();
        fake.updateResult = 0;
    }

    static Uint32 windowPixel(int x, int y) {
        return fake.memory[static_cast<size_t>(y) * (fake.surface.pitch / 4) + x];
    }
};

TEST_F(DirectPathTest, StartUpTakesOverTheScalingInAnX11Window) {
    EXPECT_EQ(presenter.path, PresentPath::Direct);
    EXPECT_EQ(fake.logicalW, 0) << "SDL hands the pointer on in window pixels";
    EXPECT_EQ(fake.logicalH, 0);

    fake.renderer = "opengl";
    choosePresentPath(presenter);
    EXPECT_EQ(presenter.path, PresentPath::ByFlip) << "a window OpenGL draws";

    fake.renderer = "software";
    setenv(PresentPathVariable, "flip", 1);
    choosePresentPath(presenter);
    EXPECT_EQ(presenter.path, PresentPath::ByFlip) << "QUARVEL_PRESENT=flip";
}

// The frame is drawn on the window's own pixels: in a window of its size,
// padded rows too, nothing is copied to present it.
TEST_F(DirectPathTest, DrawsOnTheWindowsPixelsAndPresentsWithoutACopy) {
    for (const int pitchPixels : {ScreenWidth, ScreenWidth + 13}) {
        useWindow(ScreenWidth, ScreenHeight, pitchPixels);
        presentFrame(presenter); // a new surface: nothing drawn on it yet to show
        EXPECT_TRUE(fake.updates.empty());
        ASSERT_EQ(screen->pixels, fake.memory.data());
        ASSERT_EQ(screen->w, ScreenWidth);
        EXPECT_EQ(screen->pitch, pitchPixels * 4);
        fillRect(0, 0, ScreenWidth, ScreenHeight, 0x123456);
        presentFrame(presenter);
        presentFrame(presenter);
        const Sdl2Rect all = {0, 0, ScreenWidth, ScreenHeight};
        ASSERT_EQ(fake.updates.size(), 2u);
        EXPECT_TRUE(fake.updates[0] == all && fake.updates[1] == all);
        for (int y = 0; y < ScreenHeight; y++) {
            for (int x = 0; x < pitchPixels; x++) {
                ASSERT_EQ(windowPixel(x, y), x < ScreenWidth
                                                 ? (windowPixel(x, y) & ~0xFFFFFFu) | 0x123456u
                                                 : Untouched)
                    << "(" << x << ", " << y << ") of rows " << pitchPixels << " pixels apart";
            }
        }
    }
}

// Fullscreen on 1920x1080: the picture 1.8 times as large between bars of
// 240, drawn there at that size. The bars are filled once; each later frame
// sends the picture's rows only, until the window has lost what it showed.
TEST_F(DirectPathTest, DrawsThePictureAtItsSizeBetweenBarsFilledOnce) {
    useWindow(1920, 1080, 1920);
    presentFrame(presenter);
    const Sdl2Rect picture = {240, 0, 1440, 1080};
    EXPECT_TRUE(presenter.picture == picture);
    EXPECT_EQ(screen->w, 1440);
    EXPECT_EQ(screen->h, 1080);
    EXPECT_EQ(screen->pixels, &fake.memory[240]);
    fillRect(0, 0, ScreenWidth, ScreenHeight, 0x123456);
    fillRect(400, 300, 1, 1, 0xABCDEF); // a frame pixel: 2 or 1 screen pixels a side
    presentFrame(presenter);
    ASSERT_EQ(fake.updates.size(), 1u);
    EXPECT_TRUE(fake.updates[0] == (Sdl2Rect{0, 0, 1920, 1080})) << "the new surface, bars too";
    for (int y = 0; y < 1080; y++) {
        for (int x = 0; x < 1920; x++) {
            const bool bar = x < 240 || x >= 1680;
            const bool dot = x >= 240 + 720 && x < 240 + 722 && y >= 540 && y < 542;
            ASSERT_EQ(windowPixel(x, y) & 0xFFFFFF, bar   ? 0
                                                    : dot ? 0xABCDEFu
                                                          : 0x123456u)
                << "(" << x << ", " << y << ")";
        }
    }

    fake.memory[5] = Untouched; // in the left bar
    presentFrame(presenter);
    ASSERT_EQ(fake.updates.size(), 2u);
    EXPECT_TRUE(fake.updates[1] == (Sdl2Rect{0, 0, 1920, 1080}))
        << "a frame sends the picture's rows: whole rows cost the X server less than part rows";
    EXPECT_EQ(windowPixel(5, 0), Untouched) << "the bars are not filled again";

    useWindow(1000, 800, 1000);
    presentFrame(presenter);
    EXPECT_TRUE(presenter.picture == (Sdl2Rect{0, 25, 1000, 750})) << "resized: the width decides";
    EXPECT_EQ(windowPixel(0, 24), 0u) << "a new surface: its bars are filled";
    EXPECT_EQ(windowPixel(999, 775), 0u);
    presentFrame(presenter);
    EXPECT_TRUE(fake.updates.back() == (Sdl2Rect{0, 0, 1000, 800})) << "a new surface";
    presentFrame(presenter);
    EXPECT_TRUE(fake.updates.back() == (Sdl2Rect{0, 25, 1000, 750})) << "the picture's rows only";
    windowNeedsRedraw(presenter);
    takeWindowSurface(presenter); // as the next frame does
    presentFrame(presenter);
    EXPECT_TRUE(fake.updates.back() == (Sdl2Rect{0, 0, 1000, 800})) << "a window uncovered";
}

TEST_F(DirectPathTest, AnUnexpectedSurfaceOrAFailedUpdateKeepsSdlFlipFromThenOn) {
    const Uint32 red = screen->format->Rmask, blue = screen->format->Bmask;
    struct Case {
        const char* what;
        Uint32 redMask, blueMask, alphaMask;
        Uint8 bytes;
        int updateResult;
    };
    const Case cases[] = {
        {"red and blue swapped", blue, red, 0, 4, 0},
        {"a window with an alpha channel", red, blue, 0xFF000000, 4, 0},
        {"three bytes a pixel", red, blue, 0, 3, 0},
        {"the window update fails", red, blue, 0, 4, -1},
    };
    for (const Case& c : cases) {
        choosePresentPath(presenter);
        useWindow(1200, 900, 1200);
        fake.format.Rmask = c.redMask;
        fake.format.Bmask = c.blueMask;
        fake.format.Amask = c.alphaMask;
        fake.format.BytesPerPixel = c.bytes;
        fake.updateResult = c.updateResult;
        presentFrame(presenter);
        presentFrame(presenter);
        EXPECT_EQ(presenter.path, PresentPath::ByFlip) << c.what;
        EXPECT_EQ(screen, presenter.videoSurface) << c.what << ": frames are drawn 800x600 again";
        EXPECT_EQ(fake.logicalW, ScreenWidth) << c.what << ": SDL scales and reads the pointer";
        EXPECT_EQ(fake.logicalH, ScreenHeight) << c.what;
        const size_t updates = fake.updates.size();
        fake.format = {0, nullptr, 32, 4, {}, red, screen->format->Gmask, blue, 0};
        fake.updateResult = 0;
        presentFrame(presenter);
        EXPECT_EQ(fake.updates.size(), updates) << c.what << ": the window surface is left alone";
    }
}

// The pointer reads the frame pixel drawn under it, at every size: each
// window pixel of the picture reads the frame pixel whose screen pixels it
// is among (screenX and screenY, which place every frame pixel).
TEST_F(DirectPathTest, ThePointerReadsThePixelDrawnUnderIt) {
    const int sizes[][2] = {{1200, 900},  {1920, 1080}, {1600, 1200}, {2560, 1440},
                            {3840, 2160}, {1013, 677},  {901, 676},   {640, 480}};
    for (const auto& size : sizes) {
        useWindow(size[0], size[1], size[0]);
        presentFrame(presenter);
        const Sdl2Rect r = presenter.picture;
        ASSERT_EQ(screen->w, r.w);
        for (int axis = 0; axis < 2; axis++) {
            const int length = axis == 0 ? r.w : r.h;
            for (int j = 0; j < length; j++) {
                int x = r.x + (axis == 0 ? j : 0), y = r.y + (axis == 1 ? j : 0);
                windowToFrame(presenter, x, y);
                const int read = axis == 0 ? x : y;
                const int from = axis == 0 ? screenX(read) : screenY(read);
                const int to = axis == 0 ? screenX(read + 1) : screenY(read + 1);
                ASSERT_TRUE(from <= j && j < to)
                    << size[0] << "x" << size[1] << (axis == 0 ? " column " : " row ") << j
                    << " reads " << read << ", drawn on " << from << " to " << to;
            }
        }
    }
    // Beyond the picture, beyond the frame: nothing there takes a click.
    useWindow(1920, 1080, 1920);
    presentFrame(presenter);
    int x = 239, y = 0;
    windowToFrame(presenter, x, y);
    EXPECT_EQ(x, -1);
    x = 1680;
    windowToFrame(presenter, x, y);
    EXPECT_EQ(x, ScreenWidth);
}

// Across a switch the window changes size around a pointer that keeps its
// place on the screen. Over the picture, it is put back over the frame pixel
// it was over once the window has its new size, and that pixel is what the
// game reads meanwhile, and where every click lands (SDL reports a click
// that came at once in the old window's pixels, or in the new one's before
// the pointer is back), until SDL reads the pointer anywhere else.
TEST_F(DirectPathTest, APointerOverThePictureStaysOverItsPixelAcrossASwitch) {
    int x = 0, y = 0;
    fake.mouseX = 400;
    fake.mouseY = 300;
    fake.left = 560; // a window in the middle of a 1920x1080 screen
    fake.top = 240;
    holdPointerThroughSwitch(presenter);
    useWindow(1920, 1080, 1920); // fullscreen, once the window manager answers
    fake.left = fake.top = 0;
    takeWindowSurface(presenter); // the next frame, first
    for (const auto& click : {std::pair<int, int>{400, 300}, {1160, 470}}) {
        x = click.first;
        y = click.second;
        clickToFrame(presenter, x, y);
        EXPECT_EQ(x, 400) << "a click at once, at " << click.first;
        EXPECT_EQ(y, 300);
    }
    EXPECT_EQ(framePointer(presenter, x, y), Uint32{SDL_BUTTON(1)});
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300) << "SDL still has the pointer where it was in the small window, "
                         "though it has the window at the screen's corner";
    ASSERT_EQ(fake.warps.size(), 1u);
    EXPECT_EQ(fake.warps[0], (std::pair<int, int>{960, 540})) << "the middle of (400, 300) at 1.8";
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 400) << "held until SDL reads the pointer anew";

    fake.mouseX = 960 + 9;
    fake.mouseY = 540;
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 405) << "read anew: put back, or the player moved on";
    x = 1160;
    y = 470;
    clickToFrame(presenter, x, y);
    EXPECT_EQ(x, 511) << "clicks land where they are again";

    // Back to the window, from a pointer on the left bar: left where it is.
    fake.mouseX = 100;
    holdPointerThroughSwitch(presenter);
    useWindow(ScreenWidth, ScreenHeight, ScreenWidth);
    framePointer(presenter, x, y);
    EXPECT_EQ(fake.warps.size(), 1u);
    EXPECT_EQ(x, 100);
}

// Back from fullscreen the window shrinks and moves, and SDL reads the
// pointer that stays put in the small window's pixels before it is put back:
// the hold goes by the screen, so that reading and a click read there still
// take the held pixel.
TEST_F(DirectPathTest, LeavingFullscreenThePointerIsHeldByItsPlaceOnTheScreen) {
    useWindow(1920, 1080, 1920);
    int x = 0, y = 0;
    fake.mouseX = 1320; // over the game's (600, 230) at 1.8
    fake.mouseY = 414;
    framePointer(presenter, x, y);
    ASSERT_EQ(x, 600);
    holdPointerThroughSwitch(presenter);
    fake.left = 560; // an 800x600 window in the middle of the screen
    fake.top = 240;
    fake.mouseX = 760;
    fake.mouseY = 174;
    x = 760;
    y = 174;
    clickToFrame(presenter, x, y);
    EXPECT_EQ(x, 600) << "a click at once, in the small window's pixels";
    EXPECT_EQ(y, 230);
    useWindow(ScreenWidth, ScreenHeight, ScreenWidth);
    takeWindowSurface(presenter);
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 600) << "SDL has the pointer where it was on the screen";
    ASSERT_EQ(fake.warps.size(), 1u);
    EXPECT_EQ(fake.warps[0], (std::pair<int, int>{600, 230}));
    fake.mouseX = 600;
    fake.mouseY = 230;
    fake.mouseX += 3; // put back, and moved on
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 603);
}

// A switch the window's size does not follow (a screen of the window's own
// size, a window manager that says no): nothing puts the pointer back, and
// the first move is read at once.
TEST_F(DirectPathTest, APointerHeldThroughASwitchThatKeepsTheSizeGoesAtTheFirstMove) {
    int x = 0, y = 0;
    fake.mouseX = 600;
    fake.mouseY = 230;
    holdPointerThroughSwitch(presenter);
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 600);
    fake.mouseX = 601;
    framePointer(presenter, x, y);
    EXPECT_EQ(x, 601);
    EXPECT_TRUE(fake.warps.empty());
}

// When the window's surface goes (a new size), the frames are drawn on the
// new one, and the next frame is drawn even where nothing moved, as the one
// on show went with the surface.
TEST_F(DirectPathTest, DrawsTheNextFrameOnANewSurface) {
    MainLoop loop{};
    beginMainLoop(loop);
    fader.state = FaderState::Clear;
    appFlags.menuActive = false;
    appFlags.helpActive = true;
    for (int i = 0; i < 3; i++) {
        advanceFrame(loop);
        presentFrame(presenter);
    }
    const long drawnFrames = loop.skip.drawn;
    EXPECT_FALSE(advanceFrame(loop)) << "at rest";
    useWindow(1920, 1080, 1920);
    EXPECT_TRUE(advanceFrame(loop));
    EXPECT_EQ(screen->pixels, &fake.memory[240]);
    EXPECT_EQ(loop.skip.drawn, drawnFrames + 1) << "the frame was drawn, not only shown again";

    // A wider window keeps the picture at the frame's size, between bars.
    useWindow(1000, 600, 1000);
    advanceFrame(loop);
    EXPECT_EQ(screen->pixels, &fake.memory[100]);
    EXPECT_EQ(screen->pitch, 4000);
    EXPECT_EQ(windowPixel(99, 300), 0u);

    // Resized away and back between two frames: SDL's new surface has the
    // old one's size, and may have its address and its pixels' address too.
    for (int i = 0; i < 3; i++) {
        advanceFrame(loop);
        presentFrame(presenter);
    }
    EXPECT_FALSE(advanceFrame(loop)) << "at rest";
    void* const pixels = fake.memory.data();
    useWindow(1000, 600, 1000);
    ASSERT_EQ(fake.memory.data(), pixels) << "the same memory, made anew";
    EXPECT_TRUE(advanceFrame(loop)) << "a new surface, though the same size and place";
    EXPECT_EQ(windowPixel(99, 300), 0u) << "its bars filled";
    EXPECT_NE(windowPixel(100, 300), Untouched) << "and the frame drawn on it";
}

// Under SDL 3 a resized window keeps its surface record, and what the game
// put in it, with new pixels: they are taken anew, so no frame is drawn on
// the freed ones. Resized away and back they may even come at the old
// address; the expose event that comes with it says so.
TEST_F(DirectPathTest, ASurfaceKeptWithNewPixelsIsTakenAnew) {
    takeWindowSurface(presenter);
    WindowSurface* const kept = &fake.surface;
    ASSERT_EQ(kept->userdata, &presenter);
    std::vector<Uint32> moved(static_cast<size_t>(ScreenWidth) * ScreenHeight, Untouched);
    kept->pixels = moved.data();
    takeWindowSurface(presenter);
    EXPECT_EQ(screen->pixels, moved.data()) << "drawn on the new pixels";

    SDL_Surface* const drawnOn = screen;
    takeWindowSurface(presenter);
    EXPECT_EQ(screen, drawnOn) << "nothing changed: the same surface goes on";
    handleEvent(SDL_Event{SDL_VIDEOEXPOSE});
    takeWindowSurface(presenter);
    EXPECT_NE(screen, drawnOn) << "after an expose, taken anew though nothing looks changed";
    EXPECT_TRUE(presenter.frameLost) << "and the frame drawn there again";
    fake.surface.pixels = fake.memory.data(); // `moved` goes with this case
    takeWindowSurface(presenter);
}

} // namespace
