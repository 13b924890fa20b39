// A long, seeded run of whole frames under random input: mouse moves, presses,
// holds, releases and drags, Escape keys (sometimes two in one frame) and the
// odd window-close request, from a player who mostly does something sensible
// on each screen and now and then clicks a card it has seen. After every
// frame the records the screens share are checked against the rules they
// keep. When the run ends (Exit, Exit Game or a closed window) the records
// are put back as a fresh process has them and play goes on.
//
//   soak_test [FRAMES] [SEED] [--require-coverage]
//
// The same FRAMES and SEED give the same run. --require-coverage also fails
// the run unless it reached every screen, ending and kind of event below.
#include <SDL/SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "app/about_panel.h"
#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "menu/menu_screen.h"
#include "support/enum_print.h"
#include "support/headless.h"

namespace {

// ------------------------------------------------------------------ input

struct Input {
    // Window coordinates that nothing clamps: wander() starts x anywhere from -10 to 809, and its
    // drags can carry it further out.
    int x, y;
    // The state of the button in this frame, not an event. A press is a frame with it set that
    // follows one with it clear, so two clicks need an up frame between them.
    bool down;
    int escapes;   // Escape key presses queued before the frame
    bool otherKey; // a key the game ignores
    bool quit;     // a window-close request
};

// The player's own source of numbers. The standard fixes the sequence of mt19937 for a given seed,
// and roll() reduces it with a plain modulo, because the results of the standard distributions may
// differ between libraries.
std::mt19937 rng;
std::deque<Input> plan;
// The input of the frame being played. Until nextInput() returns, it still holds the previous
// frame's input, which the planners read to leave the mouse where it was.
Input current = {400, 300, false, 0, false, false};

// Never two rolls in one argument list: compilers evaluate arguments in
// different orders, and a seed must give the same run under any of them.
// Where a call takes two, the second coordinate is rolled first, the order
// the runs recorded so far were made in.
int roll(int n) {
    // n must be above zero, and the result runs from 0 to n - 1. Every call uses up one number, so
    // adding, dropping or reordering a call changes the rest of the run for every seed.
    return static_cast<int>(rng() % static_cast<unsigned>(n));
}

bool chance(int percent) {
    return roll(100) < percent;
}

// Nothing happens until the queued frames are played. A count of 0 queues nothing, which clickAt()
// uses to skip the pointing and press at once.
void hold(int x, int y, bool down, int frames = 1) {
    for (int i = 0; i < frames; i++) {
        plan.push_back({x, y, down, 0, false, false});
    }
}

// Point, press for a frame or three, release: links and cells act on the
// press, menu buttons on the release.
void clickAt(int x, int y) {
    hold(x, y, false, roll(3));
    hold(x, y, true, 1 + roll(3));
    // Each plan ends with the button up. The next click depends on that when its own pointing step
    // rolls 0 frames, as its press would otherwise continue the old one.
    hold(x, y, false);
}

void clickButton(const MenuButton& b) {
    // The button is drawn slideOffset away from its x, and can rest at an offset below 0, so the
    // offset has to be part of the aim.
    clickAt(b.x + b.slideOffset + b.w / 2, b.y + b.h / 2);
}

void wander() {
    // These are separate initialisers, evaluated from left to right, so x is rolled before y under
    // any compiler.
    int x = roll(820) - 10, y = roll(620) - 10; // now and then just off the window
    switch (roll(4)) {
    case 0: // press somewhere, drag with the button held, let go elsewhere
        hold(x, y, true, 1 + roll(4));
        // The number of steps, 2 to 11, is rolled once at the start. Each step moves up to 60
        // pixels along each axis.
        for (int i = 0, n = 2 + roll(10); i < n; i++) {
            x += roll(121) - 60;
            y += roll(121) - 60;
            hold(x, y, true);
        }
        hold(x, y, false);
        break;
    case 1:
        clickAt(x, y);
        break;
    default:
        hold(x, y, false, 1 + roll(8));
        break;
    }
}

// The presses all fall in one frame, with the mouse left as it was. A count of 2 therefore has
// both keys handled before any check sees the result.
void escape(int presses) {
    plan.push_back({current.x, current.y, current.down, presses, false, false});
}

// ------------------------------------------------------------------ the player

constexpr int HelpLinkTop = 510;
constexpr int NextRight = 530, BackRight = 435, PreviousRight = 340;
constexpr int MessageRight = 180, MessageTop = 454;
constexpr int MenuLinkRight = 58, MenuLinkTop = 494;

// Aims 10 to 19 pixels left of the right edge and 4 to 15 below the top. For NextRight and
// HelpLinkTop that is x from 511 to 520 and y from 514 to 525.
void clickLink(int right, int top) {
    int y = top + 4 + roll(12);
    int x = right - 10 - roll(10);
    clickAt(x, y);
}

// A click's coordinates are fixed when it is planned but played over several frames, so a button
// still sliding could have moved away before the release.
bool resting(const MenuButton& b) {
    return b.slideState == SlideState::Resting && isMenuButtonOnScreen(b);
}

void planMenu() {
    struct Choice {
        MenuButton* button;
        int weight;
    } choices[] = {
        {&btnPlay, 30}, {&btnHelp, 10},   {&btnAbout, 25}, {&btnExit, 2},
        {&btnEasy, 12}, {&btnNormal, 14}, {&btnHard, 4},   {&btnBack, 6},
    };
    // Mostly let the About panel come all the way down before going on.
    if (AboutState == AboutPhase::Arriving && chance(80)) {
        hold(current.x, current.y, false, 10);
        return;
    }
    // Only resting buttons share in the draw, so the weights need not add up to 100. With just
    // Play, Help, About and Exit at rest the total is 67, and Play is picked 30 times in 67.
    int total = 0;
    for (const Choice& c : choices) {
        total += resting(*c.button) ? c.weight : 0;
    }
    if (total == 0 || chance(25)) {
        // Also taken when no button rests. Wandering then lets frames go by until the slides are
        // over.
        chance(3) ? escape(1) : wander();
        return;
    }
    // Walks the weights until pick falls inside one. With those four at rest, a pick of 35 passes
    // Play's 30, leaving 5, which is under Help's 10, so Help is clicked. As pick is below total,
    // the loop cannot end without a click.
    int pick = roll(total);
    for (const Choice& c : choices) {
        if (!resting(*c.button)) {
            continue;
        }
        if (pick < c.weight) {
            clickButton(*c.button);
            return;
        }
        pick -= c.weight;
    }
}

// Next gets 45 in 100, Previous 25, Back 8, Escape 2 and wandering the other 20. The lean towards
// Next is what carries the player to the last page, which fullyCovered() asks for.
void planHelp() {
    int r = roll(100);
    if (r < 45) {
        clickLink(NextRight, HelpLinkTop);
    } else if (r < 70) {
        clickLink(PreviousRight, HelpLinkTop);
    } else if (r < 78) {
        clickLink(BackRight, HelpLinkTop);
    } else if (r < 80) {
        escape(1);
    } else {
        wander();
    }
}

int cellX(int c) {
    return CellCentreX + CellPitch * c;
}
int cellY(int r) {
    return CellCentreY + CellPitch * r;
}

bool pickable(int c, int r) {
    const CardCell& cell = board.cells[c][r];
    return cell.inPlay && cell.state != CardState::Turned;
}

// A face-down cell showing `face`, other than (notC, notR); false if none.
bool findFace(int face, int notC, int notR, int& col, int& row) {
    // Searches column by column and takes the first match. Passing -1, -1 as the excluded cell
    // rules out nothing. When the search fails, col and row are left untouched, and planPick()
    // relies on that.
    for (int c = 0; c < BoardColumns; c++) {
        for (int r = 0; r < BoardRows; r++) {
            if ((c != notC || r != notR) && pickable(c, r) && board.cells[c][r].face == face) {
                col = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

void clickCell(int c, int r) {
    // Up to 20 pixels either side of the centre. The two rolls stand in separate statements so
    // that y comes first under any compiler.
    int y = cellY(r) + roll(41) - 20;
    int x = cellX(c) + roll(41) - 20;
    clickAt(x, y);
}

void clickRandomCell() {
    int r = roll(BoardRows);
    int c = roll(BoardColumns);
    clickCell(c, r);
}

// Picks as a player who remembers some of what was turned: often the partner
// of a face it knows, otherwise any card.
void planPick() {
    bool second =
        board.phase == TurnPhase::P1PicksSecond || board.phase == TurnPhase::P2PicksSecond;
    // On Hard every cell holds HiddenFace, so there is no partner to remember. The test
    // short-circuits there, and no number is drawn for chance().
    bool remembers = difficulty != Difficulty::Hard && chance(65);
    // A column of -1 means nothing was remembered. It stays so when a search below fails, and a
    // random cell is clicked instead.
    int c = -1, r = -1;
    if (remembers && second) {
        // A first pick is sure to stand here: checkBoard() ties these phases to one after each
        // game frame, and main() stops at the first frame that breaks a rule.
        const CardCell& first = board.cells[board.firstCol][board.firstRow];
        findFace(first.face, board.firstCol, board.firstRow, c, r);
    } else if (remembers) {
        // Finds the lowest face that still has two cells face down and clicks the first of them;
        // the partner is left to a later plan, which may forget it. The second search writes c and
        // r only on success, so a face with a single cell down leaves c at -1 and the loop goes
        // on.
        for (int face = 0; face < FaceCount && c < 0; face++) {
            int c1, r1;
            if (findFace(face, -1, -1, c1, r1) && findFace(face, c1, r1, c, r)) {
                c = c1;
                r = r1;
            }
        }
    }
    if (c >= 0) {
        clickCell(c, r);
    } else {
        clickRandomCell();
    }
}

void planGame() {
    if (board.pauseOpen) {
        // All three buttons must rest before one is chosen, since a plan made earlier could click
        // where a button no longer is.
        bool ready = resting(btnResume) && resting(btnExitToMenu) && resting(btnExitGame);
        if (!ready) { // mostly wait for the buttons to come in
            chance(80) ? hold(current.x, current.y, false, 4) : escape(1);
            return;
        }
        int r = roll(100);
        // Out of 100: Resume 45, Exit to menu 20, Exit Game 2, Escape 13, a cell 10, wandering 10.
        // Exit Game is rare because it ends the run and restarts everything.
        if (r < 45) {
            clickButton(btnResume);
        } else if (r < 65) {
            clickButton(btnExitToMenu);
        } else if (r < 67) {
            clickButton(btnExitGame);
        } else if (r < 80) {
            escape(chance(15) ? 2 : 1);
        } else if (r < 90) {
            clickRandomCell(); // must not reach the board
        } else {
            wander();
        }
        return;
    }
    // Hard games run long (a pair is a 1 in 32 chance): players leave them sooner.
    int leave = difficulty == Difficulty::Hard ? 40 : 14;
    // In thousandths: Escape 8, then the "Menu" link 6, or 32 on Hard, then wandering up to 90 and
    // the message link up to 120. The other 880 go to the game itself. The limits are running
    // totals, so leave has to stay between 8 and 90.
    int r = roll(1000);
    if (r < 8) {
        escape(chance(15) ? 2 : 1);
    } else if (r < leave) {
        clickLink(MenuLinkRight, MenuLinkTop);
    } else if (r < 90) {
        wander();
    } else if (r < 120) {
        clickLink(MessageRight, MessageTop); // does nothing while picking
    } else if (board.matchCount == PairCount && board.phase != TurnPhase::P1Verdict &&
               board.phase != TurnPhase::P2Verdict) {
        // A finished game: look around a little, then leave it.
        chance(20) ? clickLink(MenuLinkRight, MenuLinkTop) : clickRandomCell();
    } else if (board.phase == TurnPhase::P1Verdict || board.phase == TurnPhase::P2Verdict) {
        chance(85) ? clickLink(MessageRight, MessageTop) : clickRandomCell();
    } else {
        planPick();
    }
}

// The screen is looked at only when the plan has run out. A plan already begun is played to its
// end even if the screen changes meanwhile, so clicks can also land during fades and on the next
// screen.
Input nextInput() {
    if (plan.empty()) {
        // One planning in 1500, not one frame in 1500, so the odds per frame are lower still.
        if (roll(1500) == 0) {
            plan.push_back({current.x, current.y, current.down, 0, false, true});
        } else if (appFlags.gameActive) {
            planGame();
        } else if (appFlags.helpActive) {
            planHelp();
        } else {
            planMenu();
        }
        if (chance(1)) {
            // Marks the first frame of the new plan. Every planner must queue at least one frame,
            // because this line and the plan.front() below take it without asking whether the plan
            // is empty.
            plan.front().otherKey = true;
        }
    }
    Input in = plan.front();
    plan.pop_front();
    return in;
}

void pushKey(SDLKey key) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    // Only the key going down is sent; no key-up follows. SDL copies the event into its queue, so
    // the local variable may go out of scope.
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pushInput(const Input& in) {
    // The mouse is handed over as a state for the whole frame, while keys and the close request go
    // through SDL's event queue, Escapes first and the close request last. Both must be in place
    // before advanceFrame() runs.
    scriptedMouse.active = true;
    scriptedMouse.sample = {in.x, in.y, static_cast<Uint8>(in.down ? SDL_BUTTON(1) : 0)};
    for (int i = 0; i < in.escapes; i++) {
        pushKey(SDLK_ESCAPE);
    }
    if (in.otherKey) {
        pushKey(SDLK_SPACE);
    }
    if (in.quit) {
        SDL_Event e = {};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

// ------------------------------------------------------------------ checking

long long frameNumber = 0;
unsigned seed = 1;
// Counts failed checks and also ends the run: main() plays no further frame once it is above zero.
// A single frame can still report several.
int failures = 0;

// Checked like printf, so a scoped enum passed without num() is caught.
__attribute__((format(printf, 1, 2))) void fail(const char* format, ...) {
    // Only the first 20 are printed, but the count goes on, so the total at the end includes the
    // silent ones.
    if (++failures > 20) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    std::fprintf(stderr, "soak: frame %lld (seed %u): ", frameNumber, seed);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

// A failed check does not leave the function, so later checks still run and report. The message's
// arguments are evaluated only on failure. The do/while makes the macro a single statement, which
// keeps it usable in an unbraced if.
#define CHECK(cond, ...)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fail(__VA_ARGS__);                                                                     \
        }                                                                                          \
    } while (0)

// What the player scored, counted apart from the board from what each frame
// showed, to hold the board's scores against.
struct Tally {
    int scoreP1, scoreP2, matches;
};
// Lives across frames and starts again from zero on the frame of a deal, in checkBoard().
Tally tally;

int pairScore(int face) {
    return face == BonusFace ? 5 : face == PenaltyFace ? -5 : 1;
}

// The state a frame starts from, for checks that compare before and after.
struct Before {
    AppFlags flags;
    // A full copy, cells included, since the frame changes the global board in place and the old
    // verdict and picks are needed afterwards.
    Board board;
    AboutPhase aboutState;
    float aboutOffset;
    int helpPage;
    BackgroundScroll scroll;
};

bool verdictPhase(TurnPhase phase) {
    return phase == TurnPhase::P1Verdict || phase == TurnPhase::P2Verdict;
}

void checkBoardFaces() {
    // One slot for each face and one for HiddenFace. The range test below must come before the
    // counting, or a bad face would index outside the array.
    int count[HiddenFace + 1] = {};
    for (const auto& column : board.cells) {
        for (const CardCell& cell : column) {
            if (cell.face < 0 || cell.face > HiddenFace) {
                fail("a cell holds face %d", cell.face);
                return;
            }
            count[cell.face]++;
        }
    }
    switch (difficulty) {
    case Difficulty::Easy:
        CHECK(count[18] == 32 && count[2] == 32, "an Easy deal is not 32 x face 18, 32 x face 2");
        break;
    case Difficulty::Normal:
        for (int f = 0; f < FaceCount; f++) {
            CHECK(count[f] == 2, "a Normal deal has face %d %d times", f, count[f]);
        }
        break;
    case Difficulty::Hard:
        CHECK(count[HiddenFace] == 64, "a Hard deal is not all hidden faces");
        break;
    default:
        fail("a game runs with difficulty %d", num(difficulty));
    }
}

// Runs in two parts: first the rules one board must keep by itself, then, unless it was just
// dealt, the rules between this board and the one before the frame.
void checkBoard(const Before& was, bool dealt) {
    const Board& b = board;
    CHECK(b.phase >= TurnPhase::P1PicksFirst && b.phase <= TurnPhase::P2Verdict, "phase %d",
          num(b.phase));
    // A column of -1 stands for no pick. Row and face must agree with it, so a half-written or
    // half-cleared pick is caught here.
    bool first = b.firstCol != -1, second = b.secondCol != -1;
    CHECK((b.firstRow != -1) == first && (b.firstFace != -1) == first,
          "first pick fields not set together: %d %d %d", b.firstCol, b.firstRow, b.firstFace);
    CHECK((b.secondRow != -1) == second && (b.secondFace != -1) == second,
          "second pick fields not set together: %d %d %d", b.secondCol, b.secondRow, b.secondFace);
    switch (b.phase) {
    case TurnPhase::P1PicksFirst:
    case TurnPhase::P2PicksFirst:
        CHECK(!first && !second, "a pick stands at the start of a turn");
        break;
    case TurnPhase::P1PicksSecond:
    case TurnPhase::P2PicksSecond:
        CHECK(first && !second, "picking the second card without exactly one pick");
        break;
    default:
        CHECK(first && second, "a verdict without two picks");
        CHECK(b.verdict == Verdict::Match || b.verdict == Verdict::NoMatch, "verdict %d on show",
              num(b.verdict));
        break;
    }
    if (!verdictPhase(b.phase)) {
        // NotJudged is what a deal leaves. Once a verdict has been clicked away, it reads
        // Acknowledged instead.
        CHECK(b.verdict == Verdict::NotJudged || b.verdict == Verdict::Acknowledged,
              "verdict %d while picking", num(b.verdict));
    }

    // The picked cells, and no other in play, are turned.
    int turnedInPlay = 0, outOfPlay = 0;
    for (int c = 0; c < BoardColumns; c++) {
        for (int r = 0; r < BoardRows; r++) {
            const CardCell& cell = b.cells[c][r];
            bool picked = (first && c == b.firstCol && r == b.firstRow) ||
                          (second && c == b.secondCol && r == b.secondRow);
            if (!cell.inPlay) {
                outOfPlay++;
                CHECK(!picked, "picked cell (%d, %d) is out of play", c, r);
            } else if (cell.state == CardState::Turned) {
                turnedInPlay++;
                CHECK(picked, "cell (%d, %d) is turned but not picked", c, r);
            } else {
                CHECK(!picked, "picked cell (%d, %d) is face down", c, r);
            }
            CHECK(cell.rect.x == CellLeft + CellPitch * c &&
                      cell.rect.y == CellTop + CellPitch * r && cell.rect.w == CellSize &&
                      cell.rect.h == CellSize,
                  "cell (%d, %d) moved", c, r);
        }
    }
    // Adds what the loop cannot see: a pick whose coordinates lie outside the board matches no
    // cell there, and shows up here as too few turned cells.
    CHECK(turnedInPlay == int(first) + int(second), "%d cells turned for %d picks", turnedInPlay,
          int(first) + int(second));
    if (first && second) {
        CHECK(b.firstCol != b.secondCol || b.firstRow != b.secondRow, "one card picked twice");
    }
    // A match is counted when its second card turns, but its cells leave play only when the
    // verdict is acknowledged. With three pairs gone and a fourth on show, 6 cells are out and
    // matchCount is 6 / 2 + 1 = 4.
    bool pending = verdictPhase(b.phase) && b.verdict == Verdict::Match; // still on the board
    CHECK(outOfPlay % 2 == 0 && b.matchCount == outOfPlay / 2 + int(pending),
          "matchCount %d with %d cells out of play", b.matchCount, outOfPlay);
    CHECK(b.matchCount >= 0 && b.matchCount <= PairCount, "matchCount %d", b.matchCount);

    // The faces shown for the picks.
    if (first) {
        int face = b.cells[b.firstCol][b.firstRow].face;
        CHECK(face == HiddenFace ? b.firstFace >= 0 && b.firstFace < FaceCount
                                 : b.firstFace == face,
              "first card shows %d for a card of face %d", b.firstFace, face);
    }
    if (second) {
        int face = b.cells[b.secondCol][b.secondRow].face;
        // A hidden card turned second never shows face 0, while one turned first may. So on Hard a
        // first card showing 0 cannot be matched.
        CHECK(face == HiddenFace ? b.secondFace >= 1 && b.secondFace < FaceCount
                                 : b.secondFace == face,
              "second card shows %d for a card of face %d", b.secondFace, face);
    }
    if (verdictPhase(b.phase)) {
        CHECK((b.verdict == Verdict::Match) == (b.firstFace == b.secondFace),
              "verdict %d on %d and %d", num(b.verdict), b.firstFace, b.secondFace);
    }

    // On the frame of a deal, was.board is the board from before it, so nothing below applies. The
    // return also skips the final mouseDown check, as a deal clears that field even while the
    // button is held.
    if (dealt) {
        CHECK(b.phase == TurnPhase::P1PicksFirst && b.matchCount == 0 && b.scoreP1 == 0 &&
                  b.scoreP2 == 0 && !b.pauseOpen && b.verdict == Verdict::NotJudged && !b.mouseDown,
              "a fresh deal is not reset");
        checkBoardFaces();
        tally = {0, 0, 0};
        return;
    }

    // Turn by turn: only the moves of the rules, scored when the second card
    // turns, and only on the frame the left button goes down with the pause
    // menu closed.
    TurnPhase from = was.board.phase, to = b.phase;
    bool moved = from != to;
    if (moved) {
        // At most one move per frame: going from a first pick straight to a verdict is illegal.
        // Either player may follow a verdict here; which one it must be is checked further down.
        bool legal = (from == TurnPhase::P1PicksFirst && to == TurnPhase::P1PicksSecond) ||
                     (from == TurnPhase::P1PicksSecond && to == TurnPhase::P1Verdict) ||
                     (from == TurnPhase::P2PicksFirst && to == TurnPhase::P2PicksSecond) ||
                     (from == TurnPhase::P2PicksSecond && to == TurnPhase::P2Verdict) ||
                     (verdictPhase(from) &&
                      (to == TurnPhase::P1PicksFirst || to == TurnPhase::P2PicksFirst));
        CHECK(legal, "phase went from %d to %d", num(from), num(to));
        // The board keeps its own history of the button: a deal forgets it.
        bool pressed = current.down && !was.board.mouseDown;
        CHECK(pressed, "phase went from %d to %d without a press", num(from), num(to));
        // An Escape in the same frame may close the pause menu before the press reaches the board,
        // so such a move is allowed.
        CHECK(!was.board.pauseOpen || current.escapes > 0,
              "phase went from %d to %d with the pause menu open", num(from), num(to));
    }
    if (moved && verdictPhase(to)) {
        // Tallied only on the frame the phase changes, or a verdict left on show would score again
        // each frame. In a match both faces are equal, so firstFace stands for the pair.
        if (b.verdict == Verdict::Match) {
            (to == TurnPhase::P1Verdict ? tally.scoreP1 : tally.scoreP2) += pairScore(b.firstFace);
            tally.matches++;
        }
    }
    if (moved && verdictPhase(from)) {
        // The old board is needed because acknowledging overwrites the verdict and clears the
        // picks.
        const Board& w = was.board;
        // The player goes on after a match, unless it was the penalty pair. For P2Verdict with an
        // ordinary match, the next line compares false with true and gives P2PicksFirst; with no
        // match it compares false with false and gives P1PicksFirst.
        bool keeps = w.verdict == Verdict::Match && w.firstFace != PenaltyFace;
        TurnPhase next = (from == TurnPhase::P1Verdict) == keeps ? TurnPhase::P1PicksFirst
                                                                 : TurnPhase::P2PicksFirst;
        CHECK(to == next, "after verdict %d on face %d in phase %d the turn went to phase %d",
              num(w.verdict), w.firstFace, num(from), num(to));
        CHECK(b.verdict == Verdict::Acknowledged, "an acknowledged verdict reads %d",
              num(b.verdict));
    }
    CHECK(b.scoreP1 == tally.scoreP1 && b.scoreP2 == tally.scoreP2 && b.matchCount == tally.matches,
          "scores %d:%d and %d matches, but the pairs scored %d:%d in %d matches", b.scoreP1,
          b.scoreP2, b.matchCount, tally.scoreP1, tally.scoreP2, tally.matches);
    // With 32 pairs, one of each face, 30 score 1 each, and the bonus and penalty pairs cancel out
    // at +5 and -5: 30 in all, however the players share them.
    if (b.matchCount == PairCount && difficulty == Difficulty::Normal) {
        CHECK(b.scoreP1 + b.scoreP2 == 30, "a finished Normal game scored %d in all",
              b.scoreP1 + b.scoreP2);
    }
    // The deal is 16 pairs of each of two faces, and these score +5 and -5, so 80 - 80 leaves 0.
    if (b.matchCount == PairCount && difficulty == Difficulty::Easy) {
        CHECK(b.scoreP1 + b.scoreP2 == 0, "a finished Easy game scored %d in all",
              b.scoreP1 + b.scoreP2);
    }
    CHECK(b.mouseDown == current.down, "the board's mouseDown does not follow the mouse");
    // Resume and Escape close the pause menu as its buttons leave; only the
    // two exits leave it open behind them, so the board stays deaf.
    bool leaving =
        btnResume.slideState == SlideState::SlidingOut || btnResume.slideState == SlideState::Gone;
    CHECK(!b.pauseOpen || !leaving || appFlags.pendingMenu || appFlags.quitFromPause,
          "the pause buttons left but the pause menu is still open");
}

// Compares the state of play field by field. mouseDown and the cells' rectangles are left out, so
// a difference there is not reported.
bool sameGame(const Board& a, const Board& b) {
    if (a.phase != b.phase || a.pauseOpen != b.pauseOpen || a.matchCount != b.matchCount ||
        a.scoreP1 != b.scoreP1 || a.scoreP2 != b.scoreP2 || a.firstCol != b.firstCol ||
        a.firstRow != b.firstRow || a.secondCol != b.secondCol || a.secondRow != b.secondRow ||
        a.firstFace != b.firstFace || a.secondFace != b.secondFace || a.verdict != b.verdict) {
        return false;
    }
    for (int c = 0; c < BoardColumns; c++) {
        for (int r = 0; r < BoardRows; r++) {
            const CardCell &x = a.cells[c][r], &y = b.cells[c][r];
            if (x.state != y.state || x.face != y.face || x.inPlay != y.inPlay) {
                return false;
            }
        }
    }
    return true;
}

void checkButton(const MenuButton& b, const char* name) {
    CHECK(b.slideState >= SlideState::Resting && b.slideState <= SlideState::SlidingIn,
          "%s slides %d", name, num(b.slideState));
    CHECK(b.state == ButtonState::Unset || b.state == ButtonState::Hovered ||
              b.state == ButtonState::Pressed || b.state == ButtonState::Idle,
          "%s looks %d", name, num(b.state));
    CHECK(b.state != ButtonState::Pressed || b.slideState == SlideState::Resting,
          "%s pressed while sliding", name);
    // No lower bound: a resting button told to slide in again steps 20 further
    // left and rests there (a new deal leaves the pause buttons resting, and
    // the "Menu" link then does just that).
    CHECK(b.slideOffset <= GoneLeftEdge - b.x, "%s at offset %d", name, b.slideOffset);
    CHECK(b.slideState != SlideState::Resting || b.slideOffset <= 0, "%s rests at offset %d", name,
          b.slideOffset);
    // x plus slideOffset is the drawn left edge, so a button that is gone must stand exactly at
    // ScreenWidth or at GoneLeftEdge.
    if (b.slideState == SlideState::Gone) {
        CHECK(b.slideOffset == ScreenWidth - b.x || b.slideOffset == GoneLeftEdge - b.x,
              "%s gone at offset %d", name, b.slideOffset);
    }
    CHECK(b.labelSurface != nullptr && b.enabled, "%s lost its label", name);
}

// One step, stopped at both ends: from 0 with dir -1 it stays at 0. The caller passes the
// direction from before the frame, so a turn at the edge shows in the position one frame later.
int nextAxis(int pos, int dir, int max) {
    int next = pos + dir;
    return next <= 0 ? 0 : next >= max ? max : next;
}

// Why `running` may be clear after this frame.
bool endingAllowed(const Before& was) {
    if (current.quit) {
        return true;
    }
    // Exit Game ends the run only after the pause buttons have slid away; btnResume stands for all
    // three.
    if (appFlags.quitFromPause && btnResume.slideState == SlideState::Gone) {
        return true;
    }
    // Exit from the menu likewise waits until the buttons are off the screen, judged by btnPlay.
    return was.flags.menuActive && appFlags.exitRequested && !isMenuButtonOnScreen(btnPlay);
}

void checkFrame(const Before& was, const MainLoop& loop) {
    const AppFlags& f = appFlags;
    int screens = int(f.menuActive) + int(f.gameActive) + int(f.helpActive);
    CHECK(screens == 1, "%d screens active (menu %d, game %d, help %d)", screens, f.menuActive,
          f.gameActive, f.helpActive);
    int pending = int(f.pendingMenu) + int(f.pendingGame) + int(f.pendingHelp);
    CHECK(pending <= 1, "%d switches pending", pending);
    // Both exit requests are one-way within a run. Only restartRun() clears them, and it comes
    // after this check and before the next snapshot.
    CHECK(!was.flags.exitRequested || f.exitRequested, "exitRequested was cleared");
    CHECK(!was.flags.quitFromPause || f.quitFromPause, "quitFromPause was cleared");
    if (!f.running) {
        CHECK(endingAllowed(was), "the run ended with no reason to");
    }

    // The fader: every fade-out comes with a pending switch, so a covered
    // screen is always switched in the frame it is covered.
    CHECK(fader.overlay != nullptr, "the fader lost its overlay");
    CHECK(fader.state == FaderState::FadeIn || fader.state == FaderState::FadeOut ||
              fader.state == FaderState::Clear,
          "the fader ends a frame in state %d", num(fader.state));
    CHECK(fader.duration == ScreenFadeFrames || fader.duration == FirstFadeInFrames,
          "a fade of %d frames", fader.duration);
    // The step counter and the state must agree: a clear fader has used all its steps, while a
    // running one has at least one left.
    if (fader.state == FaderState::Clear) {
        CHECK(fader.elapsed == fader.duration, "clear with %d of %d steps", fader.elapsed,
              fader.duration);
    } else {
        CHECK(fader.elapsed >= 0 && fader.elapsed < fader.duration, "fading at %d of %d",
              fader.elapsed, fader.duration);
    }
    if (fader.state == FaderState::FadeOut) {
        CHECK(pending == 1, "a fade-out with %d switches pending", pending);
        CHECK(!(f.pendingMenu && f.menuActive) && !(f.pendingGame && f.gameActive) &&
                  !(f.pendingHelp && f.helpActive),
              "a fade-out towards the screen on show");
    }

    // The About panel.
    float hidden = aboutHiddenOffset();
    CHECK(AboutState >= AboutPhase::Shown && AboutState <= AboutPhase::Arriving, "AboutState %d",
          num(AboutState));
    CHECK(f.aboutSliding == (AboutState != AboutPhase::Hidden),
          "aboutSliding %d with AboutState %d", f.aboutSliding, num(AboutState));
    switch (AboutState) {
    case AboutPhase::Hidden:
        // Compared exactly, here and for Shown, so a panel that stops a fraction short of either
        // place fails.
        CHECK(loop.aboutOffset == hidden, "hidden About panel at %g", loop.aboutOffset);
        break;
    case AboutPhase::Shown:
        CHECK(loop.aboutOffset == 0, "resting About panel at %g", loop.aboutOffset);
        break;
    case AboutPhase::Arriving:
        CHECK(loop.aboutOffset >= hidden && loop.aboutOffset <= 0, "arriving About panel at %g",
              loop.aboutOffset);
        break;
    default:
        // The one state left is leaving, which goes down and off the bottom. Once the panel's top
        // reaches ScreenHeight it must already count as Hidden.
        CHECK(loop.aboutOffset + AboutRestTop < ScreenHeight, "leaving About panel at %g",
              loop.aboutOffset);
    }
    if (!was.flags.menuActive) {
        CHECK(loop.aboutOffset == was.aboutOffset, "the About panel moved off the menu");
    }

    // Help and the menu background.
    CHECK(loop.helpPage >= 0 && loop.helpPage <= LastHelpPage, "help page %d", loop.helpPage);
    CHECK(!f.menuActive || loop.helpPage == 0, "the menu shows with help page %d", loop.helpPage);
    // Help turns one page per frame at most. The jump back to page 0, from page 5 say, is allowed
    // only on a frame that ends on the menu.
    CHECK(std::abs(loop.helpPage - was.helpPage) <= 1 || f.menuActive, "help jumped %d pages",
          loop.helpPage - was.helpPage);
    const BackgroundScroll& s = loop.scroll;
    CHECK(s.x >= 0 && s.x <= ScrollMaxX && s.y >= 0 && s.y <= ScrollMaxY &&
              (s.dx == 1 || s.dx == -1) && (s.dy == 1 || s.dy == -1),
          "background at (%d, %d) drifting (%d, %d)", s.x, s.y, s.dx, s.dy);
    // Decided by the screen the frame began on, so the frame that switches away from the menu must
    // still take its step and the one that switches to it must not.
    if (was.flags.menuActive) {
        CHECK(s.x == nextAxis(was.scroll.x, was.scroll.dx, ScrollMaxX) &&
                  s.y == nextAxis(was.scroll.y, was.scroll.dy, ScrollMaxY),
              "the background did not take one step");
    } else {
        CHECK(s.x == was.scroll.x && s.y == was.scroll.y, "the background moved off the menu");
    }

    for (const MenuEntry& e : menuTable) {
        checkButton(*e.button, e.label);
    }

    bool dealt = f.gameActive && !was.flags.gameActive;
    if (f.gameActive) {
        checkBoard(was, dealt);
    } else if (!was.flags.gameActive) {
        // Compared only when the frame neither began nor ended in a game. A frame that leaves the
        // game is not compared, and one that enters it is checked as a deal.
        CHECK(sameGame(was.board, board), "the board changed off the game screen");
    }
    CHECK(screen != nullptr && assets.randenImage != nullptr, "the screen or assets went away");
}

// ------------------------------------------------------------------ coverage

struct Coverage {
    long long menuFrames = 0, helpFrames = 0, gameFrames = 0, fadeFrames = 0;
    int aboutShown = 0;
    unsigned helpPages = 0; // bit N: page index N seen
    int games[4] = {};      // by difficulty
    int gamesFinished = 0, verdicts = 0, matches = 0;
    // These count changes between frames, so a pause menu opened and closed within one frame adds
    // to neither. resumed covers every closing while the game stays on, by button or by Escape.
    int pauseOpened = 0, resumed = 0, exitToMenu = 0;
    int endedByExit = 0, endedByExitGame = 0, endedByClose = 0;
    int escapes = 0;
    long long skippable = 0; // frames the game would leave out
};
Coverage seen;

void countFrame(const Before& was, const MainLoop& loop) {
    const AppFlags& f = appFlags;
    seen.menuFrames += f.menuActive;
    seen.helpFrames += f.helpActive;
    seen.gameFrames += f.gameActive;
    seen.fadeFrames += fader.state != FaderState::Clear;
    seen.escapes += current.escapes;
    if (AboutState == AboutPhase::Shown && was.aboutState != AboutPhase::Shown) {
        seen.aboutShown++;
    }
    if (f.helpActive) {
        seen.helpPages |= 1u << loop.helpPage;
    }
    if (f.gameActive && !was.flags.gameActive) {
        // The array has four slots, so the number behind each difficulty must stay between 0 and
        // 3.
        seen.games[num(difficulty)]++;
    }
    if (was.flags.gameActive && f.gameActive) {
        // A game counts as finished when its last pair is turned, while that verdict is still on
        // show. Comparing with the frame before counts it once, however long the player stays.
        if (board.matchCount == PairCount && was.board.matchCount < PairCount) {
            seen.gamesFinished++;
        }
        if (verdictPhase(was.board.phase) && !verdictPhase(board.phase)) {
            seen.verdicts++;
            seen.matches += was.board.verdict == Verdict::Match;
        }
        if (board.pauseOpen && !was.board.pauseOpen) {
            seen.pauseOpened++;
        }
        if (!board.pauseOpen && was.board.pauseOpen) {
            seen.resumed++;
        }
    }
    if (f.menuActive && was.flags.gameActive) {
        seen.exitToMenu++;
    }
}

bool fullyCovered() {
    // 0x7F is bits 0 to 6, one for each of seven help pages. It does not follow LastHelpPage, so a
    // change in the number of pages has to be made here too.
    return seen.menuFrames > 0 && seen.helpFrames > 0 && seen.gameFrames > 0 &&
           seen.aboutShown > 0 && seen.helpPages == 0x7F && seen.games[num(Difficulty::Easy)] > 0 &&
           seen.games[num(Difficulty::Normal)] > 0 && seen.games[num(Difficulty::Hard)] > 0 &&
           seen.gamesFinished > 0 && seen.verdicts > 0 && seen.pauseOpened > 0 &&
           seen.resumed > 0 && seen.exitToMenu > 0 && seen.endedByExit > 0 &&
           seen.endedByExitGame > 0 && seen.endedByClose > 0 && seen.skippable > 0;
}

void printCoverage(long long frames) {
    std::printf("soak: %lld frames, seed %u\n", frames, seed);
    std::printf("  frames on the menu %lld, in help %lld, in games %lld, fading %lld; the game "
                "would skip %lld\n",
                seen.menuFrames, seen.helpFrames, seen.gameFrames, seen.fadeFrames, seen.skippable);
    int pages = 0;
    for (int i = 0; i <= LastHelpPage; i++) {
        pages += (seen.helpPages >> i) & 1;
    }
    std::printf("  About panel shown %d times; help pages seen %d of %d\n", seen.aboutShown, pages,
                LastHelpPage + 1);
    std::printf("  games started: Easy %d, Normal %d, Hard %d; played to the end %d\n",
                seen.games[num(Difficulty::Easy)], seen.games[num(Difficulty::Normal)],
                seen.games[num(Difficulty::Hard)], seen.gamesFinished);
    std::printf("  verdicts acknowledged %d (%d matches); pause menu opened %d, closed %d; "
                "back to the menu from a game %d\n",
                seen.verdicts, seen.matches, seen.pauseOpened, seen.resumed, seen.exitToMenu);
    std::printf("  runs ended by Exit %d, by Exit Game %d, by closing the window %d; Escape "
                "keys %d\n",
                seen.endedByExit, seen.endedByExitGame, seen.endedByClose, seen.escapes);
}

// ------------------------------------------------------------------ the run

// The records as a fresh process has them, around the loaded assets.
void restartRun(MainLoop& loop) {
    // Left alone here are rng, so that the new run differs from the last, and seen, which adds up
    // over all runs. The tally needs no reset, since the next deal does it.
    appFlags = AppFlags{};
    AboutState = AboutPhase::Hidden;
    difficulty = Difficulty::Unset;
    // Has to come before the buttons are blanked, which drops their pointers to the label
    // surfaces.
    freeMenuButtonLabels();
    for (const MenuEntry& e : menuTable) {
        *e.button = MenuButton{}; // no state and no previous state yet
    }
    initMenuButtons();
    if (prepareMenuButtons()) {
        fail("the menu labels could not be rendered again");
    }
    initBoard(board);
    SDL_Event discarded;
    // Throws away events still queued, so that an Escape or close request from the old run cannot
    // act in the new one.
    while (SDL_PollEvent(&discarded)) {
    }
    // The rest of an unfinished plan was meant for the old screen. The button is also put up
    // below, to match the sample and to let the first click count as a press.
    plan.clear();
    scriptedMouse.active = true;
    scriptedMouse.sample = {current.x, current.y, 0};
    current.down = false;
    beginMainLoop(loop);
}

Before snapshot(const MainLoop& loop) {
    return {appFlags, board, AboutState, loop.aboutOffset, loop.helpPage, loop.scroll};
}

} // namespace

int main(int argc, char** argv) {
    long long frames = 20000;
    bool requireCoverage = false;
    int positional = 0;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--require-coverage") == 0) {
            requireCoverage = true;
        } else if (positional == 0) {
            frames = std::atoll(argv[i]);
            positional++;
        } else {
            seed = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
        }
    }
    if (int code = startHeadless()) {
        std::fprintf(stderr, "soak: start-up failed with %d; run it where Media is\n", code);
        return 1;
    }
    // Seeded after start-up, so numbers drawn during it cannot shift the run. The player draws
    // only from rng, apart from std::rand().
    std::srand(seed);
    rng.seed(seed);

    static MainLoop loop;
    scriptedMouse.active = true;
    scriptedMouse.sample = {current.x, current.y, 0};
    loop.skip.verify = true;
    beginMainLoop(loop);
    for (frameNumber = 1; frameNumber <= frames && failures == 0; frameNumber++) {
        // The order matters: the snapshot comes before anything changes, and the input is planned
        // from the old screen and queued before the frame runs. Checking and counting then need
        // both states, so a restart can only come last.
        Before was = snapshot(loop);
        current = nextInput();
        pushInput(current);
        // Every frame is computed; one the game would skip must change nothing.
        // Nothing is presented: the checks read the records, not the window.
        long skippedBefore = loop.skip.skipped;
        advanceFrame(loop);
        // Only the growth within this frame is added, so whatever a restart does to the counter
        // cannot disturb the total.
        seen.skippable += loop.skip.skipped - skippedBefore;
        CHECK(loop.skip.mismatchFrame == 0, "a frame the game would skip is not the same: %s",
              loop.skip.mismatch);
        // The caption, as the real loop writes it (it leaves out only the wait).
        std::string caption = statusLine(62, loop.mouse.x, loop.mouse.y,
                                         static_cast<int>(AboutState), loop.aboutOffset);
        SDL_WM_SetCaption(caption.c_str(), nullptr);
        checkFrame(was, loop);
        countFrame(was, loop);
        if (!appFlags.running) {
            // A close request is tested first, so it takes the credit when another ending falls on
            // the same frame. This must be settled before restartRun() clears the flags.
            if (current.quit) {
                seen.endedByClose++;
            } else if (appFlags.quitFromPause) {
                seen.endedByExitGame++;
            } else {
                seen.endedByExit++;
            }
            restartRun(loop);
        }
    }
    // The loop has already stepped the number past the last frame played, also when a failure
    // stopped it: a failure on frame 1 leaves 2 here, and 1 frame ran.
    long long ran = frameNumber - 1;
    shutDown();
    printCoverage(ran);
    if (failures > 0) {
        std::printf("soak: %d failed checks (the first ones are above)\n", failures);
        return 1;
    }
    // Judged only when every check held, since a run cut short by a failure would also lack
    // coverage and hide the real cause.
    if (requireCoverage && !fullyCovered()) {
        std::printf("soak: the run did not reach every screen, ending and event\n");
        return 1;
    }
    std::printf("soak: every check held after every frame\n");
    return 0;
}
