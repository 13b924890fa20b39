#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "app/about_panel.h"
#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "draw/screen_fader.h"
#include "menu/menu_buttons.h"
#include "support/frame_driver.h"
#include "support/test_world.h"

namespace {

constexpr int LinkTop = HelpLinkTop;
constexpr int StripLeft = HelpStripLeft, StripRight = HelpStripLeft + HelpStripWidth;
constexpr int StripBottom = HelpLinkTop + HelpStripHeight;

struct HelpLink {
    const char* label;
    int right;
};
const HelpLink Previous = {"Previous", PreviousRight};
const HelpLink Back = {"Back", BackRight};
const HelpLink Next = {"Next", NextRight};

int linkWidth(const HelpLink& link) {
    int w = 0, h = 0;
    TTF_SizeText(assets.font30, link.label, &w, &h);
    return w;
}

// A point in the middle of the link's text.
int linkX(const HelpLink& link) {
    return link.right - linkWidth(link) / 2;
}
constexpr int LinkY = LinkTop + 15;

// Pixels of exactly this colour inside the black strip where the link's text
// would be drawn; the strip is plain black wherever no link is drawn.
int pixelsInLink(const HelpLink& link, Rgb8 colour) {
    int count = 0;
    int from = link.right - linkWidth(link);
    for (int y = LinkTop; y < StripBottom; y++) {
        for (int x = from < StripLeft ? StripLeft : from; x < link.right && x < StripRight; x++) {
            count += screenPixel(x, y) == colour;
        }
    }
    return count;
}

// An idle link is this red; the one under the pointer turns {0, 100, 0}, so a link counted in Red
// must not be hovered.
const Rgb8 Red = {255, 0, 0};

// True when the screen above the strip shows help page `index`.
bool showsPage(int index) {
    std::vector<Uint32> now = screenSnapshot();
    clearScreen(255, 255, 255);
    blitAt(0, 0, assets.helpPages[index]);
    std::vector<Uint32> page = screenSnapshot();
    // A snapshot holds ScreenWidth pixels a row, top row first, so this range is the rows from 0
    // to LinkTop - 1; the strip and its links are left out.
    bool same = std::equal(now.begin(), now.begin() + ScreenWidth * LinkTop, page.begin());
    // Put back what was drawn, for any further checks.
    SDL_LockSurface(screen);
    // Copied row by row because pitch counts bytes and may be larger than ScreenWidth pixels of
    // four bytes.
    for (int y = 0; y < ScreenHeight; y++) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
        std::copy(now.begin() + y * ScreenWidth, now.begin() + (y + 1) * ScreenWidth, row);
    }
    SDL_UnlockSurface(screen);
    return same;
}

struct HelpTest : testing::Test {
    void SetUp() override {
        startTestWorld();
        resetProcessState();
    }
};

TEST_F(HelpTest, ShowsThePageWithOnlyTheLinksThatLeadSomewhere) {
    struct Case {
        int page;
        bool previous, next;
        int shownPage;
    } cases[] = {
        {0, false, true, 0},  {3, true, true, 3},
        {6, true, false, 6},  {9, true, false, 6}, // out of range: held at the last page
        {-3, false, true, 0},                      // and at the first
    };
    for (const Case& c : cases) {
        int page = c.page;
        clearScreen(255, 255, 255);
        // The last two arguments are a new press and the button being down; at (0, 0) the pointer
        // is over no link, so those shown are idle red.
        updateHelpViewer(page, 0, 0, false, false);
        EXPECT_EQ(page, c.shownPage);
        EXPECT_TRUE(showsPage(c.shownPage)) << "page " << c.page;
        EXPECT_EQ(pixelsInLink(Previous, Red) > 0, c.previous) << "page " << c.page;
        EXPECT_EQ(pixelsInLink(Next, Red) > 0, c.next) << "page " << c.page;
        EXPECT_GT(pixelsInLink(Back, Red), 0) << "page " << c.page;
        EXPECT_TRUE(screenPixel(StripLeft, LinkTop) == (Rgb8{0, 0, 0}));
        EXPECT_TRUE(screenPixel(StripRight - 1, StripBottom - 1) == (Rgb8{0, 0, 0}));
    }
}

// The picture is drawn before the click is handled and the links after it, so this one frame pairs
// picture 6 with the links of page 5.
TEST_F(HelpTest, PreviousOnTheLastPageShowsNextInTheSameFrame) {
    int page = LastHelpPage;
    clearScreen(255, 255, 255);
    updateHelpViewer(page, linkX(Previous), LinkY, true, true);
    EXPECT_EQ(page, 5);
    EXPECT_TRUE(showsPage(6)) << "the old picture stays until the next frame";
    EXPECT_FALSE(showsPage(5));
    EXPECT_GT(pixelsInLink(Next, Red), 0);
    EXPECT_GT(pixelsInLink(Previous, Rgb8{0, 100, 0}), 0);

    clearScreen(255, 255, 255);
    updateHelpViewer(page, linkX(Previous), LinkY, false, true);
    EXPECT_EQ(page, 5) << "a held button is not a new click";
    EXPECT_TRUE(showsPage(5));
}

TEST_F(HelpTest, NextAndPreviousStepThroughEveryPage) {
    int page = 0;
    for (int expected = 1; expected <= LastHelpPage; expected++) {
        updateHelpViewer(page, linkX(Next), LinkY, true, true);
        EXPECT_EQ(page, expected);
    }
    updateHelpViewer(page, linkX(Next), LinkY, true, true); // not shown on the last page
    EXPECT_EQ(page, LastHelpPage);
    for (int expected = LastHelpPage - 1; expected >= 0; expected--) {
        updateHelpViewer(page, linkX(Previous), LinkY, true, true);
        EXPECT_EQ(page, expected);
    }
    updateHelpViewer(page, linkX(Previous), LinkY, true, true);
    EXPECT_EQ(page, 0);
    EXPECT_NE(fader.state, FaderState::FadeOut) << "no page link fades";
}

TEST_F(HelpTest, BackFadesOutAndAsksForTheMenu) {
    appFlags.pendingMenu = false;
    int page = 4;
    updateHelpViewer(page, linkX(Back), LinkY, true, true);
    EXPECT_EQ(page, 4);
    EXPECT_TRUE(appFlags.pendingMenu);
    EXPECT_EQ(fader.state, FaderState::FadeOut);
    EXPECT_EQ(fader.duration, ScreenFadeFrames);
    EXPECT_EQ(fader.elapsed, 0);
    EXPECT_EQ(fader.overlayColour, FadeBlack);

    // Hovering or holding over Back does nothing more.
    stepFader(fader);
    updateHelpViewer(page, linkX(Back), LinkY, false, true);
    updateHelpViewer(page, linkX(Back), LinkY, false, false);
    // The fader step above took elapsed from 0 to 1; a second fade started by either call would
    // have put it back to 0.
    EXPECT_EQ(fader.elapsed, 1);
}

// The help viewer as the main loop runs it, which tells a press from a hold.
struct HelpFramesTest : HelpTest {
    MainLoop loop;
    // Not part of SetUp, because each case places the mouse before beginMainLoop runs. The flags
    // are set after that call so that help, not the menu, is what the frames run.
    void begin() {
        beginMainLoop(loop);
        appFlags.menuActive = false;
        appFlags.helpActive = true;
        appFlags.pendingMenu = false;
    }
};

TEST_F(HelpFramesTest, HoldingTheButtonTurnsOnePageOnly) {
    setMouse(linkX(Next), LinkY, false);
    begin();
    setMouse(linkX(Next), LinkY, true);
    // The first of the six frames sees the button go down and turns page 0 to 1; in the other five
    // it is merely held.
    runFrames(loop, 6);
    EXPECT_EQ(loop.helpPage, 1);
    setMouse(linkX(Next), LinkY, false);
    runFrame(loop);
    setMouse(linkX(Next), LinkY, true);
    runFrame(loop);
    EXPECT_EQ(loop.helpPage, 2);
}

TEST_F(HelpFramesTest, APressThatBeganElsewhereTurnsNothing) {
    setMouse(400, 200, false);
    begin();
    setMouse(400, 200, true);
    runFrame(loop);
    setMouse(linkX(Next), LinkY, true);
    runFrames(loop, 3);
    setMouse(linkX(Next), LinkY, false);
    runFrame(loop);
    EXPECT_EQ(loop.helpPage, 0);
}

TEST_F(HelpFramesTest, AButtonHeldBeforeTheFirstFrameIsNoClick) {
    // Down before begin(), so the loop must take the button's state at the start as its previous
    // one; starting from "up" would make the first frame a click.
    setMouse(linkX(Next), LinkY, true);
    begin();
    runFrames(loop, 3);
    EXPECT_EQ(loop.helpPage, 0);
}

// The About panel.

float step(float offset) {
    // Adds up the same way as the panel does, one float addition a frame, so that EXPECT_EQ can
    // ask for exact equality; a product of frame and step could round differently.
    return offset + AboutStep;
}

// The screen as it must look with only the panel drawn at top edge `y`
// (or nothing at all), on white.
std::vector<Uint32> panelAt(int y, bool drawn = true) {
    // Overwrites the screen, like afterPanelUpdate. Both clear it first and return copies, so
    // comparing their results in one expression works whichever of the two calls runs first.
    clearScreen(255, 255, 255);
    if (drawn) {
        blitAt(AboutLeft, y, assets.aboutImage);
    }
    return screenSnapshot();
}

std::vector<Uint32> afterPanelUpdate(float& offset) {
    clearScreen(255, 255, 255);
    updateAboutPanel(offset);
    return screenSnapshot();
}

struct AboutTest : HelpTest {
    // Distance from the resting place: 0 is at rest, negative is above it, and the top edge is
    // drawn at offset + AboutRestTop.
    float offset = 0;
    int h = 0;
    void SetUp() override {
        HelpTest::SetUp();
        h = assets.aboutImage->h;
    }
};

TEST_F(AboutTest, ArrivesFromAboveTheTopAndRestsAt267) {
    offset = aboutHiddenOffset();
    // For a picture 200 high this is -467, a top edge at -200, so the bottom edge just touches the
    // top of the screen.
    EXPECT_EQ(offset, static_cast<float>(-267 - h));
    AboutState = AboutPhase::Arriving;
    appFlags.aboutSliding = true;

    std::vector<int> drawnAt;
    float expected = offset;
    for (int frame = 1; frame <= 100 && AboutState == AboutPhase::Arriving; frame++) {
        expected = step(expected);
        // The step that passes 0 is drawn at the resting place, not beyond it; otherwise the cast
        // drops the fraction toward zero, so 253.9 gives 253.
        int y = expected > 0 ? AboutRestTop : static_cast<int>(expected + AboutRestTop);
        std::vector<Uint32> shown = afterPanelUpdate(offset);
        EXPECT_TRUE(shown == panelAt(y)) << "frame " << frame << " not drawn at y " << y;
        drawnAt.push_back(y);
    }
    EXPECT_EQ(AboutState, AboutPhase::Shown);
    EXPECT_EQ(offset, 0.0f);
    EXPECT_TRUE(appFlags.aboutSliding) << "only the departure clears it";
    ASSERT_GE(drawnAt.size(), 3u);
    EXPECT_EQ(drawnAt.back(), AboutRestTop);
    EXPECT_LT(drawnAt[0], 0) << "the first frame still hangs above the top edge";
    EXPECT_GT(drawnAt[0] + h, 0) << "but is partly on the screen";
    // These numbers hold for a height of 200: with the step of 13.35 that the -186.65 below
    // implies, 467 / 13.35 is just under 35, so the 35th step overshoots by 0.25 and is pulled
    // back to 0.
    if (h == 200) {
        EXPECT_EQ(drawnAt.size(), 35u);
        EXPECT_EQ(drawnAt[0], -186); // -186.65 truncated toward zero
        EXPECT_EQ(drawnAt[1], -173);
        EXPECT_EQ(drawnAt[2], -159);
        EXPECT_EQ(drawnAt[drawnAt.size() - 3], 240);
        EXPECT_EQ(drawnAt[drawnAt.size() - 2], 253);
    }

    // Shown, it stays put.
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(afterPanelUpdate(offset) == panelAt(AboutRestTop));
    }
    EXPECT_EQ(AboutState, AboutPhase::Shown);
}

TEST_F(AboutTest, LeavesThroughTheBottomIn24DrawnFrames) {
    offset = 0;
    AboutState = AboutPhase::Leaving;
    appFlags.aboutSliding = true;
    // 267 + 13.35 is 280.35 and 267 + 24 * 13.35 is 587.4; a 25th step gives 600.75, which is
    // below the screen.
    const int firstY = 280, lastY = 587;
    float expected = 0;
    for (int frame = 1; frame <= 24; frame++) {
        expected = step(expected);
        int y = static_cast<int>(expected + AboutRestTop);
        if (frame == 1) {
            EXPECT_EQ(y, firstY);
        }
        if (frame == 24) {
            EXPECT_EQ(y, lastY);
        }
        EXPECT_TRUE(afterPanelUpdate(offset) == panelAt(y)) << "frame " << frame;
        ASSERT_EQ(AboutState, AboutPhase::Leaving) << "frame " << frame;
    }
    EXPECT_TRUE(afterPanelUpdate(offset) == panelAt(0, false)) << "the 25th frame draws nothing";
    EXPECT_EQ(AboutState, AboutPhase::Hidden);
    EXPECT_FALSE(appFlags.aboutSliding);
    EXPECT_EQ(offset, aboutHiddenOffset());

    EXPECT_TRUE(afterPanelUpdate(offset) == panelAt(0, false));
    EXPECT_EQ(offset, aboutHiddenOffset());
}

TEST_F(AboutTest, StopsAndVanishesExactlyAtItsLimits) {
    constexpr int Nothing = -9999;
    // Each moving row starts one step short of the offset it is about, so the single update lands
    // on it. Arriving ends only past 0, so exactly 0 is still Arriving; leaving ends as soon as
    // the top edge reaches 600, so 599.5 is still drawn, at 599. A phase the panel does not know
    // is drawn without moving: -100 + 267 is 167.
    struct Case {
        const char* what;
        AboutPhase state;
        float from;
        AboutPhase stateAfter;
        int drawnAt;
    } cases[] = {
        {"arriving to -0.5", AboutPhase::Arriving, -0.5f - AboutStep, AboutPhase::Arriving, 266},
        {"arriving to exactly 0", AboutPhase::Arriving, -AboutStep, AboutPhase::Arriving, 267},
        {"arriving past 0", AboutPhase::Arriving, 0.5f - AboutStep, AboutPhase::Shown, 267},
        {"leaving to a top edge of 599.5", AboutPhase::Leaving, 332.5f - AboutStep,
         AboutPhase::Leaving, 599},
        {"leaving to a top edge of exactly 600", AboutPhase::Leaving, 333.0f - AboutStep,
         AboutPhase::Hidden, Nothing},
        {"shown", AboutPhase::Shown, 0.0f, AboutPhase::Shown, 267},
        {"an unknown state is drawn in place", AboutPhase{0}, -100.0f, AboutPhase{0}, 167},
        {"hidden", AboutPhase::Hidden, -467.0f, AboutPhase::Hidden, Nothing},
    };
    for (const Case& c : cases) {
        AboutState = c.state;
        appFlags.aboutSliding = true;
        offset = c.from;
        std::vector<Uint32> shown = afterPanelUpdate(offset);
        EXPECT_EQ(AboutState, c.stateAfter) << c.what;
        EXPECT_TRUE(shown == panelAt(c.drawnAt, c.drawnAt != Nothing)) << c.what;
        if (c.stateAfter == AboutPhase::Shown) {
            EXPECT_EQ(offset, 0.0f) << c.what;
        }
        // Only the update that ends a departure clears the flag and puts the offset back; a panel
        // already Hidden leaves the flag as this loop set it.
        if (c.stateAfter == AboutPhase::Hidden && c.state == AboutPhase::Leaving) {
            EXPECT_EQ(offset, aboutHiddenOffset()) << c.what;
            EXPECT_FALSE(appFlags.aboutSliding) << c.what;
        } else {
            EXPECT_TRUE(appFlags.aboutSliding) << c.what;
        }
    }
}

TEST_F(AboutTest, PlayWhileArrivingTurnsItIntoADeparture) {
    offset = aboutHiddenOffset();
    AboutState = AboutPhase::Arriving;
    appFlags.aboutSliding = true;
    for (int i = 0; i < 10; i++) {
        updateAboutPanel(offset);
    }
    onPlay();
    ASSERT_EQ(AboutState, AboutPhase::Leaving);
    bool passedRest = false;
    int frames = 0;
    while (AboutState == AboutPhase::Leaving && frames < 200) {
        float before = offset;
        updateAboutPanel(offset);
        frames++;
        // The last update of the departure puts the offset back to the hidden value, so the
        // comparison holds only while still Leaving.
        if (AboutState == AboutPhase::Leaving) {
            EXPECT_EQ(offset, step(before)) << "it keeps moving down from where it is";
            passedRest = passedRest || offset > 0;
        }
    }
    EXPECT_TRUE(passedRest) << "it must not stop at its resting place";
    EXPECT_EQ(AboutState, AboutPhase::Hidden);
    EXPECT_FALSE(appFlags.aboutSliding);
}

struct AboutFramesTest : AboutTest {
    MainLoop loop;
    void SetUp() override {
        AboutTest::SetUp();
        beginMainLoop(loop);
        setMouse(0, 0, false);
        runFrames(loop, 15); // the main menu comes to rest
    }
};

TEST_F(AboutFramesTest, ClicksAreIgnoredWhileThePanelMoves) {
    clickFrames(loop, homeX(btnAbout), homeY(btnAbout)); // the panel's first frame is the release
    // A click takes two frames, press and release. The press only starts the panel, so just the
    // release frame has moved it; a click made while it is already moving counts as two.
    int frames = 1;
    runFrames(loop, 5);
    frames += 5;
    clickFrames(loop, homeX(btnAbout), homeY(btnAbout)); // ignored: still arriving
    frames += 2;
    EXPECT_EQ(AboutState, AboutPhase::Arriving);
    while (AboutState == AboutPhase::Arriving && frames < 100) {
        runFrame(loop);
        frames++;
    }
    EXPECT_EQ(AboutState, AboutPhase::Shown);
    if (h == 200) {
        EXPECT_EQ(frames, 35);
    }

    clickFrames(loop, homeX(btnAbout), homeY(btnAbout)); // sent away
    EXPECT_EQ(AboutState, AboutPhase::Leaving);
    frames = 1;
    runFrames(loop, 3);
    frames += 3;
    clickFrames(loop, homeX(btnAbout), homeY(btnAbout)); // ignored: leaving
    frames += 2;
    EXPECT_EQ(AboutState, AboutPhase::Leaving);
    while (AboutState == AboutPhase::Leaving && frames < 100) {
        runFrame(loop);
        frames++;
    }
    // 24 drawn frames and the one that hides it, the ignored click's two included. This needs no
    // check of h, because leaving ends on the top edge, not the bottom one.
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(AboutState, AboutPhase::Hidden);
    EXPECT_FALSE(appFlags.aboutSliding);
}

TEST_F(AboutFramesTest, ThePanelWaitsWhileTheMenuIsNotShown) {
    clickFrames(loop, homeX(btnAbout), homeY(btnAbout));
    runFrames(loop, 3);
    float stoppedAt = loop.aboutOffset;
    appFlags.menuActive = false;
    appFlags.helpActive = true;
    setMouse(0, 0, false);
    clearScreen(255, 255, 255);
    for (int i = 0; i < 5; i++) {
        runFrame(loop);
        EXPECT_EQ(loop.aboutOffset, stoppedAt);
        EXPECT_EQ(AboutState, AboutPhase::Arriving);
    }
    appFlags.helpActive = false;
    appFlags.menuActive = true;
    runFrame(loop);
    // One step on, not six: the panel moves by frames run with the menu shown and does not make up
    // for the five it waited.
    EXPECT_EQ(loop.aboutOffset, step(stoppedAt));
}

// A frame whose first screen covers everything with an opaque picture (the
// menu background, a help page) is drawn without the white clear beneath:
// nothing of the last frame may show through. A page that does not cover
// the screen still has the white beneath it.
TEST(WhiteClear, IsLeftOutOnlyUnderAnOpaqueCover) {
    MainLoop loop{};
    beginMainLoop(loop);
    fader.state = FaderState::Clear;
    clearScreen(1, 2, 3);
    runFrames(loop, 1);
    const Uint32 marker = SDL_MapRGB(screen->format, 1, 2, 3) & shownBits(screen->format);
    const std::vector<Uint32> menu = screenSnapshot();
    EXPECT_EQ(std::count(menu.begin(), menu.end(), marker), 0) << "the menu";

    appFlags.menuActive = false;
    appFlags.helpActive = true;
    clearScreen(1, 2, 3);
    runFrames(loop, 1);
    const std::vector<Uint32> help = screenSnapshot();
    EXPECT_EQ(std::count(help.begin(), help.end(), marker), 0) << "a help page";

    SDL_Surface* page = assets.helpPages[0];
    SDL_Surface* smaller = solidSurface(400, 300, 0, 0, 255);
    assets.helpPages[0] = smaller;
    clearScreen(1, 2, 3);
    runFrames(loop, 1);
    assets.helpPages[0] = page;
    SDL_FreeSurface(smaller);
    EXPECT_TRUE(screenPixel(700, 400) == (Rgb8{255, 255, 255})) << "white beside a small page";
}

} // namespace
