#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/app_flags.h"
#include "app/assets.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "menu/menu_buttons.h"
#include "support/screen_compare.h"
#include "support/test_world.h"

namespace {

constexpr Uint8 Left = SDL_BUTTON(1);
const SDL_Color LinkRed = {255, 0, 0, 0};

struct Point {
    int x, y;
};
struct Cell {
    int col, row;
};

// Over neither a cell nor a link.
constexpr Point Away = {90, 300};
// Inside the message link, whatever its text, just left of its right end.
constexpr Point OnMessage = {MessageRight - 4, MessageTop + 8};
// Inside the "Menu" link.
constexpr Point OnMenuLink = {MenuLinkRight - 18, MenuLinkTop + 11};

Point centreOf(Cell c) {
    return {CellCentreX + CellPitch * c.col, CellCentreY + CellPitch * c.row};
}

MenuButton* const pauseButtons[] = {&btnResume, &btnExitToMenu, &btnExitGame};

class GameScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        startTestWorld();
        enterGameScreen();
        deal(Difficulty::Normal, 11);
    }

    void deal(Difficulty kind, unsigned seed) {
        std::srand(seed);
        dealBoard(board, kind);
        byFace.clear();
        for (int r = 0; r < BoardRows; r++) {
            for (int c = 0; c < BoardColumns; c++) {
                byFace[board.cells[c][r].face].push_back({c, r});
            }
        }
    }

    // One frame on the white the main loop leaves behind.
    void frame(Point p, Uint8 buttons) {
        clearScreen(255, 255, 255);
        runGameFrame(board, p.x, p.y, buttons);
    }

    // A press frame, then a release frame, at the same place.
    void click(Point p) {
        frame(p, Left);
        frame(p, 0);
    }

    CardCell& cell(Cell c) { return board.cells[c.col][c.row]; }

    // The message as an idle link shows it; the pointer must be off it.
    ScreenMatch message(const std::string& text) {
        return compareSolidText(text.c_str(), assets.font20, LinkRed, MessageRight, MessageTop);
    }

    void expectMessage(const std::string& text) {
        ScreenMatch m = message(text);
        EXPECT_TRUE(m.shown()) << "\"" << text << "\": " << m.differing << " of " << m.compared
                               << " pixels differ";
    }

    std::map<int, std::vector<Cell>> byFace;
};

} // namespace

TEST_F(GameScreenTest, PausePictureMovesFurtherFromTheMiddleThanTheResumeButton) {
    struct Case {
        int resumeLeft, x;
    } cases[] = {{300, 400}, {290, 382}, {800, 1268}, {810, 1286}, {-100, -295}};
    for (const Case& c : cases) {
        EXPECT_EQ(pausePictureX(c.resumeLeft), c.x) << c.resumeLeft;
    }

    // And the frame draws it there: Resume at rest after sliding back in.
    board.pauseOpen = true;
    for (MenuButton* b : pauseButtons) {
        b->slideState = SlideState::Resting;
        b->slideOffset = -10;
    }
    frame(Away, 0);
    EXPECT_TRUE(comparePictureCentred(assets.pauseImage, 382, PausePictureY).shown());
}

TEST_F(GameScreenTest, SidePanelBarsLieUnderTheFramePicture) {
    frame(Away, 0);
    EXPECT_TRUE(comparePictureAt(assets.randenImage, 0, 0).shown());

    // Wherever the frame picture lets the bar through, it is board blue.
    SDL_Surface* randen = assets.randenImage;
    SDL_LockSurface(randen);
    for (const SDL_Rect& bar : SidePanelBars) {
        SCOPED_TRACE(testing::Message() << "bar at " << bar.x << "," << bar.y);
        int seen = 0;
        for (int y = bar.y; y < bar.y + bar.h; y++) {
            for (int x = bar.x; x < bar.x + bar.w; x++) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(readPixel(randen, x, y), randen->format, &r, &g, &b, &a);
                if (a != 0) {
                    continue;
                }
                seen++;
                Rgb8 p = screenPixel(x, y);
                ASSERT_EQ(p, (Rgb8{0, 191, 255})) << x << "," << y;
            }
        }
        EXPECT_GT(seen, 0);
    }
    SDL_UnlockSurface(randen);
}

TEST_F(GameScreenTest, ATurnFromFirstPickToAcknowledgement) {
    struct Case {
        bool match;
        SDL_Surface* const* mark;
        std::string verdictMessage, nextMessage;
    } cases[] = {
        {true, &assets.vImage, "Player one's turn!", "P1 chooses a card"},
        {false, &assets.xImage, "Player two's turn!", "P2 chooses a card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match ? "match" : "miss");
        SetUp();
        const Cell a = byFace[5][0];
        const Cell b = c.match ? byFace[5][1] : byFace[6][0];
        const Cell other = byFace[7][0];
        const int faceB = c.match ? 5 : 6;

        frame(Away, 0);
        expectMessage("P1 chooses a card");

        click(centreOf(a));
        EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
        expectMessage("P1 chooses a card");
        EXPECT_TRUE(comparePictureCentred(assets.cardFaces[5], PanelCentreX, FirstFaceY).shown());
        Point ca = centreOf(a);
        EXPECT_TRUE(comparePictureCentred(assets.textOne, ca.x, ca.y).shown());

        // The frame that turns the second card already judges it but reads "Aha!".
        frame(centreOf(b), Left);
        EXPECT_EQ(board.phase, TurnPhase::P1Verdict);
        EXPECT_EQ(board.scoreP1, c.match ? 1 : 0);
        expectMessage("Aha!");
        EXPECT_TRUE(comparePictureCentred(*c.mark, PanelCentreX, VerdictMarkY).shown());
        EXPECT_TRUE(comparePictureAt(assets.arrowsImage, ArrowsLeft, ArrowsTop).shown());
        EXPECT_TRUE(
            comparePictureCentred(assets.cardFaces[faceB], PanelCentreX, SecondFaceY).shown());
        Point cb = centreOf(b);
        EXPECT_TRUE(comparePictureCentred(assets.textTwo, cb.x, cb.y).shown());
        EXPECT_TRUE(comparePictureCentred(assets.textOne, ca.x, ca.y).shown());

        frame(centreOf(b), 0);
        expectMessage(c.verdictMessage);
        EXPECT_TRUE(comparePictureCentred(*c.mark, PanelCentreX, VerdictMarkY).shown());

        // The board takes no click while the verdict waits.
        click(centreOf(other));
        EXPECT_EQ(cell(other).state, CardState::FaceDown);
        EXPECT_EQ(board.phase, TurnPhase::P1Verdict);
        expectMessage(c.verdictMessage);

        // The acknowledging frame draws no mark and no arrows.
        frame(OnMessage, Left);
        EXPECT_EQ(board.phase, c.match ? TurnPhase::P1PicksFirst : TurnPhase::P2PicksFirst);
        EXPECT_GT(comparePictureCentred(*c.mark, PanelCentreX, VerdictMarkY).differing, 0);
        EXPECT_GT(comparePictureAt(assets.arrowsImage, ArrowsLeft, ArrowsTop).differing, 0);
        frame(Away, 0);
        expectMessage(c.nextMessage);
        EXPECT_GT(comparePictureCentred(assets.textOne, ca.x, ca.y).differing, 0);
        EXPECT_GT(comparePictureCentred(assets.cardFaces[5], PanelCentreX, FirstFaceY).differing,
                  0);
        EXPECT_EQ(cell(a).inPlay, !c.match);
        EXPECT_EQ(cell(b).inPlay, !c.match);
    }
}

TEST_F(GameScreenTest, HoldingTheButtonPicksOneCardOnly) {
    const Cell a = byFace[3][0], b = byFace[4][0], c = byFace[5][0];
    frame(centreOf(a), Left);
    frame(centreOf(b), Left);
    frame(centreOf(c), Left);
    EXPECT_EQ(cell(a).state, CardState::Turned);
    EXPECT_EQ(cell(b).state, CardState::FaceDown);
    EXPECT_EQ(cell(c).state, CardState::FaceDown);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
    EXPECT_EQ(board.firstCol, a.col);
    EXPECT_EQ(board.firstRow, a.row);

    frame(centreOf(c), 0);
    frame(centreOf(c), Left);
    EXPECT_EQ(cell(c).state, CardState::Turned);
    EXPECT_EQ(board.phase, TurnPhase::P1Verdict);
}

TEST_F(GameScreenTest, ANewGameCountsAButtonAlreadyHeldAsAPress) {
    const Cell a = byFace[3][0];
    frame(Away, Left);
    frame(Away, Left);
    dealBoard(board, Difficulty::Normal); // whatever it deals, `a` is a face-down cell in play
    frame(centreOf(a), Left);
    EXPECT_EQ(cell(a).state, CardState::Turned);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
}

TEST_F(GameScreenTest, ClickingTheMessageWhilePickingDoesNothing) {
    const Cell a = byFace[3][0];
    click(OnMessage);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksFirst);
    click(centreOf(a));
    click(OnMessage);
    EXPECT_EQ(board.phase, TurnPhase::P1PicksSecond);
    EXPECT_EQ(board.firstFace, 3);
    EXPECT_EQ(cell(a).state, CardState::Turned);
}

TEST_F(GameScreenTest, NoClickReachesTheBoardOrItsLinksWhilePaused) {
    const Cell a = byFace[3][0], b = byFace[3][1], c = byFace[4][0];
    click(centreOf(a));
    click(centreOf(b));
    ASSERT_EQ(board.phase, TurnPhase::P1Verdict);

    board.pauseOpen = true;
    click(OnMessage);
    EXPECT_EQ(board.phase, TurnPhase::P1Verdict) << "the verdict is not acknowledged";
    for (MenuButton* btn : pauseButtons) {
        btn->slideState = SlideState::Gone;
    }
    click(OnMenuLink);
    EXPECT_EQ(btnResume.slideState, SlideState::Gone) << "the Menu link takes no click either";

    // A picking phase: the cell shows its hover look but is not picked.
    board.phase = TurnPhase::P2PicksFirst;
    frame(centreOf(c), Left);
    EXPECT_EQ(cell(c).state, CardState::FaceDown);
    EXPECT_TRUE(comparePicture(assets.kaartjeImage, {60, 0, 60, 60}, cell(c).rect.x, cell(c).rect.y)
                    .shown());

    // Closed with the button still held from the closing click: still nothing.
    board.pauseOpen = false;
    frame(centreOf(c), Left);
    EXPECT_EQ(cell(c).state, CardState::FaceDown);
    frame(centreOf(c), 0);
    click(centreOf(c));
    EXPECT_EQ(cell(c).state, CardState::Turned);
    EXPECT_EQ(board.phase, TurnPhase::P2PicksSecond);
}

TEST_F(GameScreenTest, MenuLinkOpensThePauseMenu) {
    struct Case {
        SlideState slideState;
        int slideOffset;
        SlideState after; // what the pause buttons show once this frame's update has run
    } cases[] = {
        {SlideState::Gone, 500, SlideState::SlidingIn},
        // Still leaving after Resume: they turn back and, being left of home
        // already, come to rest after the one step.
        {SlideState::SlidingOut, -40, SlideState::Resting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slideState);
        SetUp();
        for (MenuButton* b : pauseButtons) {
            b->slideState = c.slideState;
            b->slideOffset = c.slideOffset;
        }
        frame(OnMenuLink, Left);
        EXPECT_TRUE(board.pauseOpen);
        for (MenuButton* b : pauseButtons) {
            EXPECT_EQ(b->slideState, c.after);
        }
        // From the next frame on the board is deaf.
        const Cell a = byFace[3][0];
        click(centreOf(a));
        EXPECT_EQ(cell(a).state, CardState::FaceDown);
    }
}

TEST_F(GameScreenTest, TheBannerFollowsTheScoresOnceAllPairsAreMatched) {
    struct Case {
        int matches, p1, p2;
        SDL_Surface* const* banner; // null: none
    } cases[] = {
        {32, 17, 13, &assets.p1WinsImage},  {32, -5, -10, &assets.p1WinsImage},
        {32, -10, -5, &assets.p2WinsImage}, {32, 0, 5, &assets.p2WinsImage},
        {32, 3, 3, &assets.tiedImage},      {31, 3, 1, nullptr},
    };
    SDL_Surface* const* banners[] = {&assets.p1WinsImage, &assets.p2WinsImage, &assets.tiedImage};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matches << " matches, " << c.p1 << " vs " << c.p2);
        board.matchCount = c.matches;
        board.scoreP1 = c.p1;
        board.scoreP2 = c.p2;
        frame(Away, 0);
        for (SDL_Surface* const* banner : banners) {
            ScreenMatch m = comparePictureAt(*banner, BannerLeft, BannerTop);
            if (banner == c.banner) {
                EXPECT_TRUE(m.shown()) << m.differing << " of " << m.compared;
            } else {
                EXPECT_GT(m.differing, 0);
            }
        }
    }
}

namespace {

struct Step {
    Cell a, b;
    std::string next; // the message while the verdict waits
};

} // namespace

class WholeGameTest : public GameScreenTest {
  protected:
    // Plays the steps by clicking, each verdict acknowledged through the
    // message; checks the banner appears with the last match and not before.
    void play(const std::vector<Step>& steps, SDL_Surface* banner) {
        for (size_t i = 0; i < steps.size(); i++) {
            const Step& s = steps[i];
            SCOPED_TRACE(i);
            ASSERT_FALSE(comparePictureAt(banner, BannerLeft, BannerTop).shown());
            click(centreOf(s.a));
            click(centreOf(s.b));
            ASSERT_TRUE(board.phase == TurnPhase::P1Verdict || board.phase == TurnPhase::P2Verdict);
            expectMessage(s.next);
            if (i + 1 == steps.size()) {
                EXPECT_TRUE(comparePictureAt(banner, BannerLeft, BannerTop).shown())
                    << "the banner shows while the last verdict waits";
            }
            click(OnMessage);
            ASSERT_EQ(board.verdict, Verdict::Acknowledged);
        }
        frame(Away, 0);
        EXPECT_EQ(board.matchCount, 32);
        EXPECT_TRUE(comparePictureAt(banner, BannerLeft, BannerTop).shown());
    }
};

TEST_F(WholeGameTest, NormalGameEndsWithScoresAddingUpTo30) {
    // Player one matches faces 0 to 18 in order, missing once with player two
    // at face 10; the penalty pair hands the rest to player two.
    const std::string one = "Player one's turn!", two = "Player two's turn!";
    std::vector<Step> steps;
    for (int f = 0; f < 32; f++) {
        if (f == 10) {
            steps.push_back({byFace[10][0], byFace[11][0], two});
            steps.push_back({byFace[10][0], byFace[12][0], one});
        }
        steps.push_back({byFace[f][0], byFace[f][1], f < 18 ? one : two});
    }
    play(steps, assets.p1WinsImage);
    EXPECT_EQ(board.scoreP1, 17); // 16 pairs, +5 for face 2, -5 for face 18
    EXPECT_EQ(board.scoreP2, 13);
    EXPECT_EQ(board.scoreP1 + board.scoreP2, 30);
    expectMessage("P2 chooses a card");
    EXPECT_EQ(board.phase, TurnPhase::P2PicksFirst);

    // The board is empty: a click picks nothing and the banner stays.
    click(centreOf({4, 4}));
    frame(Away, 0);
    EXPECT_EQ(board.phase, TurnPhase::P2PicksFirst);
    EXPECT_TRUE(comparePictureAt(assets.p1WinsImage, BannerLeft, BannerTop).shown());
}

TEST_F(WholeGameTest, EasyGameEndsWithScoresAddingUpToZero) {
    deal(Difficulty::Easy, 23);
    // Player one opens with a penalty pair; player two takes all sixteen
    // bonus pairs, then the fifteen penalty pairs alternate from player two.
    const std::string one = "Player one's turn!", two = "Player two's turn!";
    const std::vector<Cell>& penalty = byFace[18];
    const std::vector<Cell>& bonus = byFace[2];
    ASSERT_EQ(penalty.size(), 32u);
    ASSERT_EQ(bonus.size(), 32u);
    std::vector<Step> steps = {{penalty[0], penalty[1], two}};
    for (int i = 0; i < 16; i++) {
        steps.push_back({bonus[2 * i], bonus[2 * i + 1], two});
    }
    bool playerTwo = true;
    for (int i = 1; i < 16; i++) {
        steps.push_back({penalty[2 * i], penalty[2 * i + 1], playerTwo ? one : two});
        playerTwo = !playerTwo;
    }
    play(steps, assets.p2WinsImage);
    EXPECT_EQ(board.scoreP1, -40);
    EXPECT_EQ(board.scoreP2, 40);
    EXPECT_EQ(board.scoreP1 + board.scoreP2, 0);
}
