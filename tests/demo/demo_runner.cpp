// Plays a scripted demo through the real frame code, headless, and prints the
// state the game ends in. The demo checks compare that dump with a recorded
// one, so any change in timing, rules or flow shows up as a diff.
//
// Script lines (one command each, '#' starts a comment):
//   seed N        reseed rand (do it before the deal)
//   move X Y      put the pointer at (X, Y)
//   click X Y     move there, hold the left button for one frame, release
//   hold / release
//   wait N        run N frames with the mouse as it stands
//   key escape    queue an Escape key press for the next frame
//   quit          queue a window-close request for the next frame
//   pair          click a matching pair still in play, then the message
//   miss          click two cards of different faces, then the message
//   dump          print the state now (the final state is always printed)
//   shot FILE     run one frame and save it as a BMP picture before presenting
//
// With --size WxH the frames are drawn on a screen of that size, as a window
// of the game shows them: every demo must end as it does at 800x600, and
// `shot` saves the picture at that size.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/main_loop.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"
#include "support/enum_print.h"
#include "support/headless.h"

static MainLoop loop;
static long frames = 0;

// A frame as the game runs it, but computed even where it would be skipped,
// which must then change nothing.
static void frame() {
    if (advanceFrame(loop)) {
        presentFrame(presenter);
    }
    frames++;
    if (loop.skip.mismatchFrame != 0) {
        std::cerr << "demo_runner: frame " << frames << " would have been skipped, but "
                  << loop.skip.mismatch << "\n";
        std::exit(1);
    }
}

static void wait(int n) {
    for (int i = 0; i < n && appFlags.running; i++) {
        frame();
    }
}

static void click(int x, int y) {
    scriptedMouse.sample = {x, y, 0};
    frame();
    scriptedMouse.sample.buttons = SDL_BUTTON(1);
    frame();
    scriptedMouse.sample.buttons = 0;
    frame();
}

static void pushEvent(Uint8 type, SDLKey key) {
    SDL_Event e = {};
    e.type = type;
    if (type == SDL_KEYDOWN) {
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
    }
    SDL_PushEvent(&e);
}

static void clickCell(int c, int r) {
    click(CellCentreX + CellPitch * c, CellCentreY + CellPitch * r);
}

// Finds two face-down cells in play whose faces are equal (want == true) or
// differ; false when there are none.
static bool findTwo(bool wantEqual, int& c1, int& r1, int& c2, int& r2) {
    for (int a = 0; a < 64; a++) {
        const CardCell& x = board.cells[a % 8][a / 8];
        if (!x.inPlay || x.state == CardState::Turned) {
            continue;
        }
        for (int b = a + 1; b < 64; b++) {
            const CardCell& y = board.cells[b % 8][b / 8];
            if (y.inPlay && y.state != CardState::Turned && (x.face == y.face) == wantEqual) {
                c1 = a % 8, r1 = a / 8, c2 = b % 8, r2 = b / 8;
                return true;
            }
        }
    }
    return false;
}

static void playTwo(bool wantEqual) {
    int c1, r1, c2, r2;
    if (!findTwo(wantEqual, c1, r1, c2, r2)) {
        std::cout << "# no such cards at frame " << frames << "\n";
        return;
    }
    clickCell(c1, r1);
    clickCell(c2, r2);
    click(150, 464); // the turn message
}

static void dump() {
    const AppFlags& f = appFlags;
    std::cout << "frame " << frames << "\n"
              << "flags running=" << f.running << " menu=" << f.menuActive
              << " game=" << f.gameActive << " help=" << f.helpActive
              << " pending=" << f.pendingMenu << f.pendingGame << f.pendingHelp
              << " aboutSliding=" << f.aboutSliding << " quitFromPause=" << f.quitFromPause
              << " exitRequested=" << f.exitRequested << "\n"
              << "about state=" << AboutState << " offset=" << loop.aboutOffset << "\n"
              << "help page=" << loop.helpPage << "\n"
              << "scroll " << loop.scroll.x << "," << loop.scroll.y << " " << loop.scroll.dx << ","
              << loop.scroll.dy << "\n"
              << "fader state=" << fader.state << " elapsed=" << fader.elapsed << "/"
              << fader.duration << "\n"
              << "difficulty " << difficulty << "\n";
    for (const MenuEntry& e : menuTable) {
        std::cout << "button " << e.label << " slide=" << e.button->slideState
                  << " left=" << e.button->x + e.button->slideOffset << " state=" << e.button->state
                  << "\n";
    }
    const Board& b = board;
    std::cout << "board phase=" << b.phase << " pause=" << b.pauseOpen
              << " matches=" << b.matchCount << " score=" << b.scoreP1 << ":" << b.scoreP2
              << " first=" << b.firstCol << "," << b.firstRow << "/" << b.firstFace
              << " second=" << b.secondCol << "," << b.secondRow << "/" << b.secondFace
              << " verdict=" << b.verdict << "\n";
    for (int r = 0; r < BoardRows; r++) {
        std::cout << "row";
        for (int c = 0; c < BoardColumns; c++) {
            const CardCell& cell = b.cells[c][r];
            std::cout << ' ' << (cell.inPlay ? (cell.state == CardState::Turned ? 'T' : 'd') : '.');
            std::cout << cell.face;
        }
        std::cout << "\n";
    }
}

int main(int argc, char** argv) {
    int w = ScreenWidth, h = ScreenHeight;
    if (argc == 4 && std::string(argv[1]) == "--size" &&
        std::sscanf(argv[2], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::cerr << "usage: demo_runner [--size WxH] SCRIPT (run where Media is)\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "demo_runner: cannot read " << argv[1] << "\n";
        return 2;
    }
    if (int code = startHeadless()) {
        std::cerr << "demo_runner: start-up failed with " << code << "\n";
        return 3;
    }
    SDL_Surface* const sdlScreen = screen;
    SDL_Surface* sized = nullptr;
    if (w != ScreenWidth || h != ScreenHeight) {
        const SDL_PixelFormat* f = screen->format;
        sized = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
        if (sized == nullptr) {
            std::cerr << "demo_runner: no screen of " << w << "x" << h << "\n";
            return 3;
        }
        screen = sized;
    }
    std::srand(1);
    scriptedMouse.active = true;
    scriptedMouse.sample = {400, 300, 0};
    loop.skip.verify = true;
    beginMainLoop(loop);

    std::string line;
    while (std::getline(script, line) && appFlags.running) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string cmd;
        if (!(words >> cmd)) {
            continue;
        }
        int a = 0, b = 0;
        if (cmd == "seed" && words >> a) {
            std::srand(static_cast<unsigned>(a));
        } else if (cmd == "move" && words >> a >> b) {
            scriptedMouse.sample.x = a, scriptedMouse.sample.y = b;
        } else if (cmd == "click" && words >> a >> b) {
            click(a, b);
        } else if (cmd == "hold") {
            scriptedMouse.sample.buttons = SDL_BUTTON(1);
        } else if (cmd == "release") {
            scriptedMouse.sample.buttons = 0;
        } else if (cmd == "wait" && words >> a) {
            wait(a);
        } else if (cmd == "key") {
            pushEvent(SDL_KEYDOWN, SDLK_ESCAPE);
        } else if (cmd == "quit") {
            pushEvent(SDL_QUIT, SDLK_UNKNOWN);
        } else if (cmd == "pair" || cmd == "miss") {
            playTwo(cmd == "pair");
        } else if (cmd == "shot" && words >> line) {
            advanceFrame(loop);
            SDL_SaveBMP(screen, line.c_str());
            presentFrame(presenter);
            frames++;
        } else if (cmd == "dump") {
            dump();
        } else {
            std::cerr << "demo_runner: bad line: " << line << "\n";
            return 2;
        }
    }
    dump();
    std::cerr << "demo_runner: " << frames << " frames, " << loop.skip.skipped
              << " of them the game would skip, each checked\n";
    screen = sdlScreen;
    shutDown();
    SDL_FreeSurface(sized);
    return 0;
}
