// A whole run for the leak check: start-up, the menu with the About panel,
// every help page, a game with a verdict and the pause menu, a second game,
// and then a window-close request in its middle; then shut-down, as the entry
// point does it. The frames are the main loop's without the wait, caption
// included. Exits 0 after a clean shut-down, 3 if the run lost its way.
//
//   leak_run [--drop-a-surface]
//
// --drop-a-surface loses one surface on purpose between start-up and
// shut-down, without the tour, so the check can show quickly that it would
// see a leak of ours.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/headless.h"

namespace {

MainLoop loop;

void frame() {
    runFrame(loop);
    presentFrame(presenter);
    std::string caption =
        statusLine(62, loop.mouse.x, loop.mouse.y, static_cast<int>(AboutState), loop.aboutOffset);
    SDL_WM_SetCaption(caption.c_str(), nullptr);
}

void pointAt(int x, int y, bool down) {
    scriptedMouse.active = true;
    scriptedMouse.sample = {x, y, static_cast<Uint8>(down ? SDL_BUTTON(1) : 0)};
}

void lost(const char* where) {
    std::fprintf(stderr, "leak_run: the run lost its way: %s\n", where);
    std::exit(3);
}

void frameUntil(const std::function<bool()>& done, const char* what) {
    for (int i = 0; i < 1000 && !done(); i++) {
        frame();
    }
    if (!done()) {
        lost(what);
    }
}

void click(int x, int y) {
    pointAt(x, y, true);
    frame();
    pointAt(x, y, false);
    frame();
}

void clickButton(const MenuButton& b) {
    frameUntil([&] { return b.slideState == SlideState::Resting; }, b.label.c_str());
    click(b.x + b.slideOffset + b.w / 2, b.y + b.h / 2);
}

void clickLink(int right, int top) {
    click(right - 12, top + 8);
}

void pushEvent(Uint8 type, SDLKey key = SDLK_UNKNOWN) {
    SDL_Event e = {};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

bool settled() {
    return fader.state == FaderState::Clear;
}

void pickTwoCards() {
    int picked = 0;
    for (int c = 0; c < BoardColumns && picked < 2; c++) {
        for (int r = 0; r < BoardRows && picked < 2; r++) {
            if (board.cells[c][r].inPlay && board.cells[c][r].state != CardState::Turned) {
                click(CellCentreX + CellPitch * c, CellCentreY + CellPitch * r);
                picked++;
            }
        }
    }
}

void startGame(const MenuButton& level) {
    clickButton(btnPlay);
    clickButton(level);
    frameUntil([] { return appFlags.gameActive && settled(); }, "into a game");
}

// Made and forgotten in a frame of its own, so no pointer to it survives.
__attribute__((noinline)) void dropASurface() {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
    std::fprintf(stderr, "leak_run: dropped a surface at %p on purpose\n", static_cast<void*>(s));
}

void tour() {
    frameUntil([] { return settled(); }, "the first fade-in");
    clickButton(btnAbout);
    frameUntil([] { return AboutState == AboutPhase::Shown; }, "the About panel arriving");
    clickButton(btnAbout);

    clickButton(btnHelp);
    frameUntil([] { return appFlags.helpActive && settled(); }, "into help");
    for (int page = 0; page < LastHelpPage; page++) {
        clickLink(530, 510); // Next
    }
    clickLink(340, 510); // Previous
    clickLink(435, 510); // Back
    frameUntil([] { return appFlags.menuActive && settled(); }, "back from help");

    startGame(btnNormal);
    pickTwoCards();
    click(168, 462); // the message: acknowledge
    click(45, 502);  // the "Menu" link
    clickButton(btnResume);
    // Escape is ignored while the pause buttons are still leaving.
    frameUntil([] { return btnResume.slideState == SlideState::Gone; }, "the pause menu closing");
    pushEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    clickButton(btnExitToMenu);
    frameUntil([] { return appFlags.menuActive && settled(); }, "back from the game");

    startGame(btnHard);
    pickTwoCards();
    pushEvent(SDL_QUIT);
    frame();
    if (appFlags.running) {
        lost("the window-close request");
    }
}

} // namespace

int main(int argc, char** argv) {
    bool drop = argc > 1 && std::strcmp(argv[1], "--drop-a-surface") == 0;
    if (int code = startHeadless()) {
        std::fprintf(stderr, "leak_run: start-up failed with %d; run it where Media is\n", code);
        return 1;
    }
    if (drop) {
        dropASurface();
    } else {
        beginMainLoop(loop);
        pointAt(0, 0, false);
        tour();
    }
    shutDown();
    // Nothing may keep drawing on the surface SDL_Quit freed.
    if (screen != nullptr || assets.font30 != nullptr || assets.randenImage != nullptr) {
        lost("shut-down left pointers to what it freed");
    }
    std::printf(drop ? "leak_run: start-up, a surface dropped, shut-down\n"
                     : "leak_run: start-up, menu, About, help, two games, close, shut-down\n");
    return 0;
}
