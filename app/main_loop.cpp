#include "app/main_loop.h"

#include <sstream>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "menu/menu_buttons.h"

void beginMainLoop(MainLoop& loop) {
    loop.scroll = {640, 640, 1, 1};
    loop.aboutOffset = aboutHiddenOffset();
    startFadeIn(fader, FirstFadeInFrames, SDL_MapRGB(screen->format, 0, 0, 0));
    loop.mouse = sampleMouse();
    loop.previousButtons = loop.mouse.buttons;
    loop.helpPage = 0;
}

void togglePauseMenu() {
    if (btnResume.slideState == SlidingOut) {
        return;
    }
    board.pauseOpen = !board.pauseOpen;
    setPauseButtonsSliding(board.pauseOpen ? SlidingIn : SlidingOut);
}

void handleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && appFlags.gameActive) {
        togglePauseMenu();
    } else if (event.type == SDL_QUIT) {
        appFlags.running = false;
    }
}

static void clearPending() {
    appFlags.pendingGame = appFlags.pendingMenu = appFlags.pendingHelp = false;
}

static void fadeIntoNewScreen() {
    startFadeIn(fader, ScreenFadeFrames, FadeBlack);
}

// Called when a fade-out has covered the screen: the first pending switch
// that applies. With none pending the screen stays covered.
static void switchScreens(MainLoop& loop) {
    if (appFlags.pendingGame) {
        appFlags.menuActive = false;
        appFlags.gameActive = true;
        clearPending();
        dealBoard(board, difficulty);
        fadeIntoNewScreen();
    } else if (appFlags.pendingMenu) {
        appFlags.menuActive = true;
        appFlags.gameActive = appFlags.helpActive = false;
        clearPending();
        setMainMenuSliding(SlidingIn);
        fadeIntoNewScreen();
        loop.helpPage = 0;
    } else if (appFlags.pendingHelp) {
        appFlags.menuActive = false;
        appFlags.helpActive = true;
        clearPending();
        fadeIntoNewScreen();
    }
}

void runFrame(MainLoop& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }

    bool wasDown = loop.previousButtons & SDL_BUTTON(1);
    loop.mouse = sampleMouse();
    loop.previousButtons = loop.mouse.buttons;
    bool buttonDown = loop.mouse.buttons & SDL_BUTTON(1);

    if (appFlags.menuActive) {
        drawMenuScreen(loop.scroll);
        if (appFlags.aboutSliding) {
            updateAboutPanel(loop.aboutOffset);
        }
    }
    if (appFlags.gameActive) {
        runGameFrame(board, loop.mouse.x, loop.mouse.y, loop.mouse.buttons);
    }
    if (appFlags.helpActive) {
        updateHelpViewer(loop.helpPage, loop.mouse.x, loop.mouse.y, buttonDown && !wasDown,
                         buttonDown);
    }
    if (appFlags.quitFromPause && btnResume.slideState == Gone) {
        appFlags.running = false;
    }
    if (stepFader(fader) == Covered) {
        switchScreens(loop);
    }
}

void presentFrame() {
    presentScreen(presenter);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
}

void paceFrame(Uint32 frameStart, Uint32 frameEnd) {
    Sint32 elapsed = static_cast<Sint32>(frameEnd - frameStart);
    if (elapsed < FrameMillis) {
        SDL_Delay(static_cast<Uint32>(FrameMillis - elapsed));
    }
}

int framesPerSecond(Uint32 frameStart, Uint32 now) {
    Uint32 elapsed = now - frameStart;
    return static_cast<int>(1000 / (elapsed == 0 ? 1 : elapsed));
}

std::string statusLine(int fps, int mouseX, int mouseY, int aboutState, float aboutOffset) {
    std::ostringstream line;
    line << WindowTitle << " | " << fps << " Frames per Second | (" << mouseX << ", " << mouseY
         << ") " << aboutState << " | " << static_cast<double>(aboutOffset);
    return line.str();
}

void runMainLoop() {
    static MainLoop loop;
    beginMainLoop(loop);
    while (appFlags.running) {
        Uint32 frameStart = SDL_GetTicks();
        runFrame(loop);
        presentFrame();
        paceFrame(frameStart, SDL_GetTicks());
        int fps = framesPerSecond(frameStart, SDL_GetTicks());
        std::string caption =
            statusLine(fps, loop.mouse.x, loop.mouse.y, AboutState, loop.aboutOffset);
        SDL_WM_SetCaption(caption.c_str(), nullptr);
    }
}
