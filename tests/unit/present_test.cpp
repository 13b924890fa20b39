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
    EXPECT_EQ(presenter.window, nullptr);

    fillColourRamp(static_cast<Uint32*>(screen->pixels),
                   static_cast<size_t>(ScreenWidth) * ScreenHeight);
    std::vector<Uint32> before = screenSnapshot();
    presentScreen(presenter);
    EXPECT_TRUE(screenSnapshot() == before) << "presenting leaves the frame as it was";
}

// A window surface of our own behind the direct path, to see what it writes
// where and when it gives up.
struct FakeWindow {
    Sdl2PixelFormat format;
    WindowSurface surface;
    std::vector<Uint32> memory;
    int updates;
    int updateResult;
};

FakeWindow fake;

WindowSurface* fakeSurface(void* window) {
    EXPECT_EQ(window, &fake);
    return &fake.surface;
}

int fakeUpdate(void* window) {
    EXPECT_EQ(window, &fake);
    fake.updates++;
    return fake.updateResult;
}

struct DirectPathTest : testing::Test {
    const Uint32 Untouched = 0xDEADBEEF;
    std::vector<Uint32> frame;

    void SetUp() override {
        startTestWorld();
        fillColourRamp(static_cast<Uint32*>(screen->pixels),
                       static_cast<size_t>(ScreenWidth) * ScreenHeight);
        frame = screenSnapshot();
        useWindow(ScreenWidth, ScreenHeight, ScreenWidth);
        presenter.path = PresentPath::Direct;
        presenter.window = &fake;
        presenter.getWindowSurface = fakeSurface;
        presenter.updateWindowSurface = fakeUpdate;
    }

    // A window surface w x h, rows `pitchPixels` apart, in the screen's layout.
    void useWindow(int w, int h, int pitchPixels) {
        const SDL_PixelFormat* f = screen->format;
        fake.format = {};
        fake.format.BitsPerPixel = 32;
        fake.format.BytesPerPixel = 4;
        fake.format.Rmask = f->Rmask;
        fake.format.Gmask = f->Gmask;
        fake.format.Bmask = f->Bmask;
        fake.memory.assign(static_cast<size_t>(pitchPixels * h), Untouched);
        fake.surface = {0, &fake.format, w, h, pitchPixels * 4, fake.memory.data()};
        fake.updates = 0;
        fake.updateResult = 0;
    }

    Uint32 windowPixel(int x, int y) const {
        return fake.memory[static_cast<size_t>(y * fake.surface.pitch / 4 + x)];
    }
};

TEST_F(DirectPathTest, CopiesTheFrameIntoTheWindowSurfaceAndUpdatesTheWindowOnce) {
    presentScreen(presenter);
    EXPECT_EQ(fake.updates, 1);
    EXPECT_TRUE(fake.memory == frame) << "every pixel, all four bytes";
    EXPECT_EQ(presenter.path, PresentPath::Direct);
    EXPECT_TRUE(screenSnapshot() == frame) << "the frame itself stays as it was";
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
