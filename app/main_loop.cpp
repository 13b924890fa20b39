#include "app/main_loop.h"

#include <cstdio>
#include <ctime>

#include "app/about_panel.h"
#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/window_modes.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/sdl2_layer.h"
#include "draw/shown_pictures.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "game/score_panel.h"
#include "menu/menu_buttons.h"

void beginMainLoop(MainLoop& loop) {
    loop.scroll = {640, 640, 1, 1};
    loop.aboutOffset = aboutHiddenOffset();
    startFadeIn(fader, FirstFadeInFrames, SDL_MapRGB(screen->format, 0, 0, 0));
    loop.mouse = frameMouse(clickQueue, sampleMouse());
    // A button already held at the start counts as held before, so the first frame doesn't take it
    // for a new press.
    loop.previousButtons = loop.mouse.buttons;
    loop.helpPage = 0;
    // The bookkeeping starts afresh, so no earlier frame counts as the last one drawn; only the
    // caller's choice of verify survives.
    bool verify = loop.skip.verify;
    loop.skip = FrameSkip{};
    loop.skip.verify = verify;
}

void togglePauseMenu() {
    // Escape is ignored while Resume slides out, so a closing menu can't be reopened halfway. One
    // still sliding in can be closed.
    if (btnResume.slideState == SlideState::SlidingOut) {
        return;
    }
    board.pauseOpen = !board.pauseOpen;
    setPauseButtonsSliding(board.pauseOpen ? SlideState::SlidingIn : SlideState::SlidingOut);
}

bool isFullscreenKey(const SDL_keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

bool handleEvent(const SDL_Event& event) {
    bool lost = event.type == SDL_VIDEOEXPOSE || event.type == SDL_ACTIVEEVENT ||
                event.type == SDL_VIDEORESIZE;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && appFlags.gameActive) {
        togglePauseMenu();
    } else if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key.keysym)) {
        switchFullscreen(windowModes);
        lost = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        queueButtonEvent(clickQueue, event.button);
    } else if (event.type == SDL_QUIT) {
        appFlags.running = false;
    }
    if (lost) {
        windowNeedsRedraw(presenter);
    }
    return lost;
}

static void pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

// Called when a fade-out has covered the screen: the first pending switch
// that applies, then nothing pending and a fade into the new screen. With
// none pending the screen stays covered.
static void switchScreens(MainLoop& loop) {
    if (appFlags.pendingGame) {
        appFlags.menuActive = false;
        appFlags.gameActive = true;
        // Dealt under full cover, with the difficulty as it stands at the switch, not at the
        // request.
        dealBoard(board, difficulty);
    } else if (appFlags.pendingMenu) {
        appFlags.menuActive = true;
        appFlags.gameActive = appFlags.helpActive = false;
        setMainMenuSliding(SlideState::SlidingIn);
        loop.helpPage = 0;
    } else if (appFlags.pendingHelp) {
        appFlags.menuActive = false;
        appFlags.helpActive = true;
    } else {
        return;
    }
    clearPendingScreens();
    startFadeIn(fader, ScreenFadeFrames, FadeBlack);
}

// How much of the screen, from its left edge, a frame clears to white first:
// the screen drawn first paints the rest opaquely (the menu background and a
// help page all of it, the game screen its board area), so white there would
// never show.
static int whiteWidth(const MainLoop& loop) {
    if (appFlags.menuActive) {
        return menuCoversScreen() ? 0 : ScreenWidth;
    }
    if (appFlags.gameActive) {
        return SidePanelWidth;
    }
    return appFlags.helpActive && helpCoversScreen(loop.helpPage) ? 0 : ScreenWidth;
}

// Everything a frame computes once its events are handled and its mouse
// sampled. Draws on white: the screen keeps the last frame until now.
static void drawFrame(MainLoop& loop, const MouseSample& mouse) {
    nextShownFrame();
    fillRect(0, 0, whiteWidth(loop), ScreenHeight, SDL_MapRGB(screen->format, 255, 255, 255));
    bool wasDown = loop.previousButtons & SDL_BUTTON(1);
    loop.mouse = mouse;
    loop.previousButtons = loop.mouse.buttons;
    bool buttonDown = loop.mouse.buttons & SDL_BUTTON(1);

    if (appFlags.menuActive) {
        drawMenuScreen(loop.scroll, loop.mouse);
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
    if (appFlags.quitFromPause && btnResume.slideState == SlideState::Gone) {
        appFlags.running = false;
    }
    if (stepFader(fader) == FaderState::Covered) {
        switchScreens(loop);
    }
}

void runFrame(MainLoop& loop) {
    pollEvents();
    takeWindowSurface(presenter);
    drawFrame(loop, frameMouse(clickQueue, sampleMouse()));
}

bool advanceFrame(MainLoop& loop) {
    FrameSkip& skip = loop.skip;
    pollEvents();
    takeWindowSurface(presenter);
    MouseSample input = frameMouse(clickQueue, sampleMouse());
    // Set by the events of this frame or of a wait while the window was
    // hidden, or by a window surface taken anew, until the window is shown
    // again.
    const bool windowLost = presenter.wholeWindow;
    captureFrameState(loop, skip.before);
    // A frame drawn straight on a window's surface went with it.
    bool cannotDiffer = frameCannotDiffer(skip, input) && !presenter.frameLost;
    presenter.frameLost = false;
    if (cannotDiffer && !skip.verify) {
        skip.skipped++;
        return windowLost;
    }
    drawFrame(loop, input);
    captureFrameState(loop, skip.after);
    if (cannotDiffer) {
        checkSkippedFrame(skip);
        return windowLost;
    }
    rememberFrame(skip, input);
    return true;
}

static Sint32 ticksSince(Uint32 start, Uint32 now) {
    // Unsigned subtraction survives the tick counter's wrap: from 4294967290 to 5 is 11. The
    // signed result keeps paceFrame's comparisons with its limits signed.
    return static_cast<Sint32>(now - start);
}

// Waits in two stages: one long delay that stops short of the deadline, as SDL_Delay may
// oversleep, then short naps that reread the clock. A frame that has overrun passes through both,
// and the lost time is not made up later.
void paceFrame(Uint32 frameStart, Uint32 frameEnd) {
    const Sint32 elapsed = ticksSince(frameStart, frameEnd);
    if (elapsed < FrameMillis - PaceMarginMillis) {
        SDL_Delay(static_cast<Uint32>(FrameMillis - PaceMarginMillis - elapsed));
    }
    const timespec shortSleep = {0, PaceSleepMicros * 1000};
    while (ticksSince(frameStart, SDL_GetTicks()) < FrameMillis) {
        nanosleep(&shortSleep, nullptr);
    }
}

int framesPerSecond(Uint32 frameStart, Uint32 now) {
    // Zero elapsed milliseconds count as 1, which avoids dividing by zero and caps the result at
    // 1000. The division truncates: 16 ms gives 62.
    Uint32 elapsed = now - frameStart;
    return static_cast<int>(1000 / (elapsed == 0 ? 1 : elapsed));
}

// printf's %g is what a stream writes for a double by default, for a fraction
// of the cost: an idle game builds this line 62 times a second.
std::string statusLine(int fps, int mouseX, int mouseY, int aboutState, float aboutOffset) {
    char line[128];
    std::snprintf(line, sizeof line, "%s | %d Frames per Second | (%d, %d) %d | %g", WindowTitle,
                  fps, mouseX, mouseY, aboutState, static_cast<double>(aboutOffset));
    return line;
}

bool windowHidden() {
    return (SDL_GetAppState() & SDL_APPACTIVE) == 0;
}

void waitWhileHidden() {
    while (appFlags.running && windowHidden()) {
        if (sdl2.onX11) {
            sdl2.waitEventTimeout(nullptr, HiddenWaitMillis);
        } else {
            SDL_WaitEvent(nullptr);
        }
        pollEvents();
    }
}

void runMainLoop() {
    static MainLoop loop;
    static std::string shownCaption;
    beginMainLoop(loop);
    while (appFlags.running) {
        waitWhileHidden();
        Uint32 frameStart = SDL_GetTicks();
        if (advanceFrame(loop)) {
            presentFrame(presenter);
        }
        paceFrame(frameStart, SDL_GetTicks());
        int fps = framesPerSecond(frameStart, SDL_GetTicks());
        std::string caption = statusLine(fps, loop.mouse.x, loop.mouse.y,
                                         static_cast<int>(AboutState), loop.aboutOffset);
        // Setting a title costs the window system a round of work even when
        // nothing changed; an idle game mostly repeats the same line.
        if (caption != shownCaption) {
            SDL_WM_SetCaption(caption.c_str(), nullptr);
            shownCaption = caption;
        }
    }
}
