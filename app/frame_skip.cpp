#include "app/frame_skip.h"

#include <cstring>
#include <type_traits>

#include "app/app_flags.h"
#include "app/main_loop.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"

namespace {

// Appends fields to a buffer that keeps its size between frames: two frames'
// states are compared byte for byte, 62 times a second.
struct StateWriter {
    std::vector<unsigned char>& out;
    size_t used;
};

template <class T> void put(StateWriter& w, const T& value) {
    static_assert(std::is_scalar_v<T>, "one field at a time: records have padding");
    if (w.used + sizeof value > w.out.size()) {
        w.out.resize(2 * (w.used + sizeof value));
    }
    std::memcpy(w.out.data() + w.used, &value, sizeof value);
    w.used += sizeof value;
}

// The records below are written out field by field. A field added to one
// changes its size and stops the build here until the snapshot takes it: put
// the field in its put… function below (or make sure no frame reads it), then
// write the record's new size. The sizes are those of 64-bit builds; a field
// small enough to fit in padding slips past, so a record's fields and its put…
// function are still read side by side. MainLoop is counted without its
// FrameSkip, the rule's own bookkeeping, which the snapshot leaves out.
constexpr bool Is64Bit = sizeof(void*) == 8;
static_assert(!Is64Bit || sizeof(AppFlags) == 10, "a new AppFlags field: add it to putFlags");
static_assert(!Is64Bit || sizeof(MenuButton) == 88, "a new MenuButton field: add it to putButton");
static_assert(!Is64Bit || sizeof(ScreenFader) == 32, "a new ScreenFader field: add it to putFader");
static_assert(!Is64Bit || sizeof(CardCell) == 20, "a new CardCell field: add it to putBoard");
static_assert(!Is64Bit || sizeof(Board) == 1332, "a new Board field: add it to putBoard");
static_assert(!Is64Bit || sizeof(BackgroundScroll) == 16,
              "a new BackgroundScroll field: add it to captureFrameState");
static_assert(!Is64Bit || sizeof(MainLoop) == 40 + sizeof(FrameSkip),
              "a new MainLoop field: add it to captureFrameState");

void putRect(StateWriter& out, const SDL_Rect& r) {
    put(out, r.x);
    put(out, r.y);
    put(out, r.w);
    put(out, r.h);
}

void putFlags(StateWriter& out, const AppFlags& f) {
    for (bool flag :
         {f.running, f.pendingMenu, f.menuActive, f.pendingGame, f.pendingHelp, f.gameActive,
          f.helpActive, f.aboutSliding, f.quitFromPause, f.exitRequested}) {
        put(out, flag);
    }
}

void putButton(StateWriter& out, const MenuButton& b) {
    put(out, b.x);
    put(out, b.y);
    put(out, b.w);
    put(out, b.h);
    put(out, b.border);
    put(out, b.state);
    put(out, b.prevState);
    put(out, b.slideState);
    put(out, b.slideOffset);
    put(out, b.slideSpeed);
    put(out, b.enabled);
    put(out, b.labelSurface);
    put(out, b.frameColour);
    put(out, b.fillColour);
}

void putFader(StateWriter& out, const ScreenFader& f) {
    put(out, f.state);
    put(out, f.duration);
    put(out, f.elapsed);
    put(out, f.initialColour);
    put(out, f.overlayColour);
    put(out, f.overlay);
    put(out, f.overlay != nullptr ? f.overlay->format->alpha : Uint8{0});
}

void putBoard(StateWriter& out, const Board& b) {
    put(out, b.phase);
    put(out, b.pauseOpen);
    put(out, b.matchCount);
    for (const auto& column : b.cells) {
        for (const CardCell& cell : column) {
            putRect(out, cell.rect);
            put(out, cell.state);
            put(out, cell.face);
            put(out, cell.inPlay);
        }
    }
    for (int v : {b.scoreP1, b.scoreP2, b.firstCol, b.firstRow, b.secondCol, b.secondRow,
                  b.firstFace, b.secondFace}) {
        put(out, v);
    }
    put(out, b.mouseDown);
    put(out, b.mouseWasDown);
    put(out, b.verdict);
}

} // namespace

void captureFrameState(const MainLoop& loop, std::vector<unsigned char>& buffer) {
    StateWriter out = {buffer, 0};
    putFlags(out, appFlags);
    put(out, AboutState);
    put(out, difficulty);
    for (const MenuEntry& e : menuTable) {
        putButton(out, *e.button);
    }
    putFader(out, fader);
    putBoard(out, board);
    put(out, loop.scroll.x);
    put(out, loop.scroll.y);
    put(out, loop.scroll.dx);
    put(out, loop.scroll.dy);
    put(out, loop.helpPage);
    put(out, loop.aboutOffset);
    put(out, loop.previousButtons);
    buffer.resize(out.used);
}

static bool sameInput(const MouseSample& a, const MouseSample& b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

bool frameCannotDiffer(const FrameSkip& skip, const MouseSample& input) {
    return skip.haveLast && !skip.lastChanged && sameInput(input, skip.lastInput) &&
           skip.before == skip.lastState;
}

static void copyScreen(std::vector<Uint32>& pixels) {
    pixels.resize(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    SDL_LockSurface(screen);
    for (int y = 0; y < ScreenHeight; y++) {
        std::memcpy(&pixels[static_cast<size_t>(y) * ScreenWidth],
                    static_cast<const Uint8*>(screen->pixels) + y * screen->pitch,
                    ScreenWidth * sizeof(Uint32));
    }
    SDL_UnlockSurface(screen);
}

void rememberFrame(FrameSkip& skip, const MouseSample& input) {
    skip.lastChanged = skip.after != skip.before;
    skip.lastState.swap(skip.after);
    skip.lastInput = input;
    skip.haveLast = true;
    skip.drawn++;
    // Only a frame that changed nothing can be followed by a skipped one.
    if (skip.verify && !skip.lastChanged) {
        copyScreen(skip.lastPixels);
    }
}

void checkSkippedFrame(FrameSkip& skip) {
    skip.skipped++;
    if (skip.mismatchFrame != 0) {
        return;
    }
    const char* wrong = nullptr;
    if (skip.after != skip.lastState) {
        wrong = "the state changed";
    } else {
        copyScreen(skip.pixels);
        if (skip.pixels != skip.lastPixels) {
            wrong = "the pixels changed";
        }
    }
    if (wrong != nullptr) {
        skip.mismatchFrame = skip.drawn + skip.skipped;
        skip.mismatch = wrong;
    }
}
