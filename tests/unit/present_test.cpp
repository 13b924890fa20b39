#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "draw/present.h"
#include "draw/primitives.h"
#include "support/colour_ramp.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

// The dummy driver has everything the direct path asks for but a window
// anyone sees: SDL 2's software renderer and a window surface of the
// screen's size and layout. Start-up must still keep SDL_Flip there.
TEST(PresentPath, TheDummyDriverKeepsSdlFlip) {
    startTestWorld();
    EXPECT_EQ(presenter.path, PresentPath::ByFlip);
    choosePresentPath(presenter);
    EXPECT_EQ(presenter.path, PresentPath::ByFlip);
    EXPECT_EQ(presenter.getWindow, nullptr);

    fillColourRamp(static_cast<Uint32*>(screen->pixels),
                   static_cast<size_t>(ScreenWidth) * ScreenHeight);
    std::vector<Uint32> before = screenWords();
    presentScreen(presenter);
    EXPECT_TRUE(screenWords() == before) << "presenting leaves the frame as it was";
}

// A window of our own behind the direct path, to see what it writes where
// and when it gives up. The layer may replace its window at any time; the
// presenter asks which one it is at each present.
struct FakeWindow {
    Sdl2PixelFormat format;
    WindowSurface surface;
    std::vector<Uint32> memory;
    const char* renderer;
    int surfaceAsks;
    int updates;
    int updateResult;
};

FakeWindow fake, other;
FakeWindow* current = &fake; // what the layer hands out as its window

void* fakeWindow() {
    return current;
}

void* fakeRenderer(void* window) {
    return window;
}

int fakeRendererInfo(void* renderer, Sdl2RendererInfo* info) {
    info->name = static_cast<FakeWindow*>(renderer)->renderer;
    return 0;
}

WindowSurface* fakeSurface(void* window) {
    EXPECT_EQ(window, current) << "the surface of the window the layer has now";
    static_cast<FakeWindow*>(window)->surfaceAsks++;
    return &static_cast<FakeWindow*>(window)->surface;
}

int fakeUpdate(void* window) {
    FakeWindow* w = static_cast<FakeWindow*>(window);
    w->updates++;
    return w->updateResult;
}

struct DirectPathTest : testing::Test {
    const Uint32 Untouched = 0xDEADBEEF;
    std::vector<Uint32> frame;

    void SetUp() override {
        startTestWorld();
        fillColourRamp(static_cast<Uint32*>(screen->pixels),
                       static_cast<size_t>(ScreenWidth) * ScreenHeight);
        frame = screenWords();
        current = &fake;
        useWindow(fake, ScreenWidth, ScreenHeight, ScreenWidth);
        useWindow(other, ScreenWidth, ScreenHeight, ScreenWidth);
        presenter.path = PresentPath::Direct;
        presenter.getWindow = fakeWindow;
        presenter.getRenderer = fakeRenderer;
        presenter.getRendererInfo = fakeRendererInfo;
        presenter.getWindowSurface = fakeSurface;
        presenter.updateWindowSurface = fakeUpdate;
    }

    // A window drawn by the software renderer, its surface w x h with rows
    // `pitchPixels` apart, in the screen's layout.
    static void useWindow(FakeWindow& window, int w, int h, int pitchPixels) {
        const SDL_PixelFormat* f = screen->format;
        window.format = {};
        window.format.BitsPerPixel = 32;
        window.format.BytesPerPixel = 4;
        window.format.Rmask = f->Rmask;
        window.format.Gmask = f->Gmask;
        window.format.Bmask = f->Bmask;
        window.memory.assign(static_cast<size_t>(pitchPixels * h), 0xDEADBEEF);
        window.surface = {0, &window.format, w, h, pitchPixels * 4, window.memory.data()};
        window.renderer = "software";
        window.surfaceAsks = 0;
        window.updates = 0;
        window.updateResult = 0;
    }
    void useWindow(int w, int h, int pitchPixels) { useWindow(fake, w, h, pitchPixels); }

    Uint32 windowPixel(int x, int y) const {
        return fake.memory[static_cast<size_t>(y * fake.surface.pitch / 4 + x)];
    }
};

TEST_F(DirectPathTest, CopiesTheFrameIntoTheWindowSurfaceAndUpdatesTheWindowOnce) {
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);
    EXPECT_TRUE(fake.memory == frame) << "every pixel, all four bytes";
    EXPECT_EQ(presenter.path, PresentPath::Direct);
    EXPECT_TRUE(screenWords() == frame) << "the frame itself stays as it was";
}

TEST_F(DirectPathTest, CopiesRowByRowIntoAPaddedWindowSurface) {
    const int pitchPixels = ScreenWidth + 13;
    useWindow(ScreenWidth, ScreenHeight, pitchPixels);
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);
    for (int y = 0; y < ScreenHeight; y++) {
        for (int x = 0; x < pitchPixels; x++) {
            Uint32 want =
                x < ScreenWidth ? frame[static_cast<size_t>(y * ScreenWidth + x)] : Untouched;
            ASSERT_EQ(windowPixel(x, y), want) << "(" << x << ", " << y << ")";
        }
    }
}

// What the direct path must refuse, frame by frame: it leaves the window
// surface alone, and the frame goes through SDL_Flip instead.
TEST_F(DirectPathTest, LeavesAWindowSurfaceThatDoesNotMatchTheScreenAlone) {
    const Uint32 red = screen->format->Rmask, blue = screen->format->Bmask;
    struct Case {
        const char* what;
        int w, h;
        Uint32 redMask, blueMask, alphaMask;
    };
    const Case cases[] = {
        {"a window scaled up", 1200, 900, red, blue, 0},
        {"a window one pixel short", ScreenWidth, ScreenHeight - 1, red, blue, 0},
        {"red and blue swapped", ScreenWidth, ScreenHeight, blue, red, 0},
        {"a window with an alpha channel", ScreenWidth, ScreenHeight, red, blue, 0xFF000000},
    };
    for (const Case& c : cases) {
        useWindow(c.w, c.h, c.w);
        fake.format.Rmask = c.redMask;
        fake.format.Bmask = c.blueMask;
        fake.format.Amask = c.alphaMask;
        presentScreen(presenter);
        EXPECT_EQ(fake.updates, 0) << c.what;
        EXPECT_EQ(windowPixel(0, 0), Untouched) << c.what;
        EXPECT_EQ(presenter.path, PresentPath::Direct) << c.what << ": the next frame asks again";
    }

    // Back to the screen's size: the direct path again.
    useWindow(ScreenWidth, ScreenHeight, ScreenWidth);
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);
    EXPECT_TRUE(fake.memory == frame);
}

// The layer makes a new window on a new video mode: each present asks for
// the window there is now, and copies only into one the software renderer
// draws.
TEST_F(DirectPathTest, FindsTheWindowAnewAtEachPresent) {
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);

    current = &other;
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1) << "the old window is left alone";
    EXPECT_EQ(other.updates, 1);
    EXPECT_TRUE(other.memory == frame);

    const char* others[] = {"opengl", "opengles2", nullptr};
    for (const char* renderer : others) {
        useWindow(other, ScreenWidth, ScreenHeight, ScreenWidth);
        other.renderer = renderer;
        presentScreen(presenter);
        const char* what = renderer != nullptr ? renderer : "no renderer name";
        EXPECT_EQ(other.updates, 0) << what;
        EXPECT_EQ(other.surfaceAsks, 0) << what << ": asking would make a second framebuffer";
    }

    current = nullptr;
    presentScreen(presenter);
    EXPECT_EQ(presenter.path, PresentPath::Direct) << "no window for now: SDL_Flip this time";

    current = &fake;
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 2);
}

TEST_F(DirectPathTest, AFailedWindowUpdateKeepsSdlFlipFromThenOn) {
    fake.updateResult = -1;
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);
    EXPECT_EQ(presenter.path, PresentPath::ByFlip);

    fake.updateResult = 0;
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1) << "the window surface is not tried again";
}

} // namespace
