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

template <class T> void putOne(StateWriter& w, const T& value) {
    static_assert(std::is_scalar_v<T>, "one field at a time: records have padding");
    if (w.used + sizeof value > w.out.size()) {
        w.out.resize(2 * (w.used + sizeof value));
    }
    std::memcpy(w.out.data() + w.used, &value, sizeof value);
    w.used += sizeof value;
}

template <class... T> void put(StateWriter& w, const T&... values) {
    (putOne(w, values), ...);
}

// Each record below is taken apart into all its fields by name, and a
// structured binding must name every field: a field added to a record stops
// the build here until it is named, and then put (or left out with a reason).

void putRect(StateWriter& out, const SDL_Rect& r) {
    put(out, r.x, r.y, r.w, r.h);
}

void putFlags(StateWriter& out, const AppFlags& f) {
    const auto& [running, pendingMenu, menuActive, pendingGame, pendingHelp, gameActive, helpActive,
                 aboutSliding, quitFromPause, exitRequested] = f;
    put(out, running, pendingMenu, menuActive, pendingGame, pendingHelp, gameActive, helpActive,
        aboutSliding, quitFromPause, exitRequested);
}

// The label is drawn only as labelSurface, rendered once from it.
void putButton(StateWriter& out, const MenuButton& b) {
    const auto& [x, y, w, h, border, state, prevState, slideState, slideOffset, slideSpeed, enabled,
                 label, labelSurface, frameColour, fillColour] = b;
    put(out, x, y, w, h, border, state, prevState, slideState, slideOffset, slideSpeed, enabled,
        labelSurface, frameColour, fillColour);
}

// How a fade darkens is found once, at start-up.
void putFader(StateWriter& out, const ScreenFader& f) {
    const auto& [state, duration, elapsed, initialColour, overlayColour, overlay, darkenBy] = f;
    put(out, state, duration, elapsed, initialColour, overlayColour, overlay,
        overlay != nullptr ? overlay->format->alpha : Uint8{0});
}

void putCell(StateWriter& out, const CardCell& c) {
    const auto& [rect, state, face, inPlay] = c;
    putRect(out, rect);
    put(out, state, face, inPlay);
}

void putBoard(StateWriter& out, const Board& b) {
    const auto& [phase, pauseOpen, matchCount, cells, scoreP1, scoreP2, firstCol, firstRow,
                 secondCol, secondRow, firstFace, secondFace, mouseDown, mouseWasDown, verdict] = b;
    put(out, phase, pauseOpen, matchCount);
    for (const auto& column : cells) {
        for (const CardCell& cell : column) {
            putCell(out, cell);
        }
    }
    put(out, scoreP1, scoreP2, firstCol, firstRow, secondCol, secondRow, firstFace, secondFace,
        mouseDown, mouseWasDown, verdict);
}

void putScroll(StateWriter& out, const BackgroundScroll& s) {
    const auto& [x, y, dx, dy] = s;
    put(out, x, y, dx, dy);
}

// The mouse sample is this frame's input, which the rule compares on its
// own; the skip is the rule's own bookkeeping.
void putLoop(StateWriter& out, const MainLoop& loop) {
    const auto& [scroll, helpPage, aboutOffset, previousButtons, mouse, skip] = loop;
    putScroll(out, scroll);
    put(out, helpPage, aboutOffset, previousButtons);
}

} // namespace

void captureFrameState(const MainLoop& loop, std::vector<unsigned char>& buffer) {
    StateWriter out = {buffer, 0};
    putFlags(out, appFlags);
    put(out, AboutState, difficulty);
    for (const MenuEntry& e : menuTable) {
        putButton(out, *e.button);
    }
    putFader(out, fader);
    putBoard(out, board);
    putLoop(out, loop);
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
    pixels.resize(static_cast<size_t>(screen->w) * screen->h);
    const Uint32 shown = shownBits(screen->format);
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        Uint32* out = &pixels[static_cast<size_t>(y) * screen->w];
        for (int x = 0; x < screen->w; x++) {
            out[x] = row[x] & shown;
        }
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
