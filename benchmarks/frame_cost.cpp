// What a frame costs, kind by kind, without the pacing wait; and what a whole
// run costs to start, to end and in memory. Headless (SDL's dummy drivers),
// run from a build folder that holds Media:
//
//   frame_cost [--frames N] [--runs N] [--digest FILE] [--size WxH]
//
// --size draws the frames on a screen of that size, as a window whose
// picture is that large shows them, without presenting them (the limits
// are those of 800x600), and leaves out the whole runs.
//
// --digest writes a hash of every frame the measuring pass drew (all four
// bytes of every pixel, before it is presented), one line per frame. The pass
// is the same every time, so two builds that draw alike write the same file:
// the check for a change meant to make drawing cheaper, not different.
//
// Frame work is the CPU time of runFrame + presentFrame: all a frame does but
// wait out the 16 ms pace. Start-up is timed from just before this program
// spawns a copy of itself to the end of that copy's first presented frame, so
// it takes in loading the program, SDL, the fonts and every picture.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/help_viewer.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "menu/menu_buttons.h"

extern char** environ;

// Limits on this 2-core machine; the table marks a kind that goes over.
constexpr double LightFrameLimitMicros = 1000; // menu and help
constexpr double FrameLimitMicros = 2000;      // every other kind, the heaviest included
constexpr double StartUpLimitMillis = 150;
constexpr double PeakRssLimitMB = 64;

static double clockMicros(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Wall time, for start-up and shut-down as a player waits for them.
static double nowMicros() {
    return clockMicros(CLOCK_MONOTONIC);
}

// Frames are timed in this thread's CPU time: on a machine that other work
// shares, wall time would also count the slices the scheduler gave away.
static double workMicros() {
    return clockMicros(CLOCK_THREAD_CPUTIME_ID);
}

// ---------------------------------------------------------------- scripting

static MainLoop loop;
static std::FILE* digest = nullptr;
static double lastPresentMicros; // the part of the last frame that presentFrame took

static unsigned long long screenHash() {
    unsigned long long h = 1469598103934665603ull; // FNV-1a
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        for (int i = 0; i < screen->w * 4; i++) {
            h = (h ^ row[i]) * 1099511628211ull;
        }
    }
    SDL_UnlockSurface(screen);
    return h;
}

static void pointAt(int x, int y, bool down) {
    scriptedMouse.active = true;
    scriptedMouse.sample = {x, y, static_cast<Uint8>(down ? SDL_BUTTON(1) : 0)};
}

// One frame's work in microseconds. The hash is taken outside the timed part,
// before presenting clears the frame.
static double frame() {
    double start = workMicros();
    runFrame(loop);
    double drawn = workMicros();
    if (digest != nullptr) {
        // What was on show, so a line that differs says where to look.
        std::fprintf(digest, "%016llx menu %d help %d game %d fader %d/%d\n", screenHash(),
                     appFlags.menuActive, appFlags.helpActive, appFlags.gameActive,
                     static_cast<int>(fader.state), fader.elapsed);
    }
    // Drawn at another size, there is no window here to present it to:
    // SDL_Flip would only copy the 800x600 screen nothing was drawn on.
    double presenting = workMicros();
    if (screen == presenter.videoSurface) {
        presentFrame(presenter);
    }
    lastPresentMicros = workMicros() - presenting;
    return drawn - start + lastPresentMicros;
}

// Frames until `done` holds; false if it never did within `limit` frames.
static bool frameUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; i++) {
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

// Menu buttons act on release; links and cells on the press.
static void click(int x, int y) {
    pointAt(x, y, true);
    frame();
    pointAt(x, y, false);
    frame();
}

static void pressEscape() {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

static int menuButtonCentreY(const MenuButton& b) {
    return b.y + b.h / 2;
}

// The centre of a button wherever it rests now.
static void clickButton(const MenuButton& b) {
    frameUntil([&] { return b.slideState == SlideState::Resting; });
    click(b.x + b.slideOffset + b.w / 2, menuButtonCentreY(b));
}

static bool faderClear() {
    return fader.state == FaderState::Clear;
}

// Links, by their right edge and top; a point just inside the text.
static void clickLink(int right, int top) {
    click(right - 12, top + 8);
}

static int cellCentreX(int c) {
    return CellCentreX + CellPitch * c;
}
static int cellCentreY(int r) {
    return CellCentreY + CellPitch * r;
}

static void fail(const char* what) {
    std::fprintf(stderr, "frame_cost: the script lost its way: %s\n", what);
    std::exit(2);
}

static void require(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

static void enterHelpFromMenu() {
    clickButton(btnHelp);
    require(frameUntil([] { return appFlags.helpActive && faderClear(); }), "into help");
}

static void backToMenuFromHelp() {
    clickLink(BackRight, HelpLinkTop);
    require(frameUntil([] { return appFlags.menuActive && faderClear(); }), "help to menu");
}

static void enterGameFromMenu(const MenuButton& level) {
    clickButton(btnPlay);
    clickButton(level);
    require(frameUntil([] { return appFlags.gameActive && faderClear(); }), "into a game");
}

static void openPause() {
    pressEscape();
    frame();
    require(frameUntil([] { return btnResume.slideState == SlideState::Resting; }),
            "pause menu opens");
}

static void exitToMenuFromGame() {
    if (!board.pauseOpen) {
        openPause();
    }
    clickButton(btnExitToMenu);
    require(frameUntil([] { return appFlags.menuActive && faderClear(); }), "game to menu");
}

// Two face-down cells in play, turned in one turn.
static void pickTwoCards() {
    int picked = 0;
    for (int c = 0; c < BoardColumns && picked < 2; c++) {
        for (int r = 0; r < BoardRows && picked < 2; r++) {
            const CardCell& cell = board.cells[c][r];
            if (cell.inPlay && cell.state != CardState::Turned) {
                click(cellCentreX(c), cellCentreY(r));
                picked++;
            }
        }
    }
    require(board.phase == TurnPhase::P1Verdict || board.phase == TurnPhase::P2Verdict,
            "a verdict");
}

// ---------------------------------------------------------------- measuring

struct Kind {
    const char* name;
    double limit;
    std::vector<double> micros;
    std::vector<double> presentMicros;
};

enum KindIndex {
    KMenu,
    KAbout,
    KHelp,
    KPicking,
    KVerdict,
    KPause,
    KMenuFade,
    KHelpFade,
    KGameFade,
    KindCount,
};

static Kind kinds[KindCount] = {
    {"menu", LightFrameLimitMicros, {}, {}},
    {"menu, About panel moving", FrameLimitMicros, {}, {}},
    {"help", LightFrameLimitMicros, {}, {}},
    {"game, picking", FrameLimitMicros, {}, {}},
    {"game, verdict shown", FrameLimitMicros, {}, {}},
    {"game, pause menu open", FrameLimitMicros, {}, {}},
    {"menu, fading", FrameLimitMicros, {}, {}},
    {"help, fading", FrameLimitMicros, {}, {}},
    {"game, fading", FrameLimitMicros, {}, {}},
};

// A frame counts as fading when the fader draws its overlay in it.
static bool fading() {
    return fader.state == FaderState::FadeIn || fader.state == FaderState::FadeOut ||
           fader.state == FaderState::Covered;
}

// Runs one frame and files its cost under the kind the frame was, judged by
// the state it started in (and, for the About panel, whether it moved).
static void measuredFrame() {
    bool fade = fading();
    int kind = -1;
    if (appFlags.menuActive) {
        kind = fade ? KMenuFade : KMenu;
    } else if (appFlags.helpActive) {
        kind = fade ? KHelpFade : KHelp;
    } else if (appFlags.gameActive) {
        if (fade) {
            kind = KGameFade;
        } else if (board.pauseOpen) {
            kind = KPause;
        } else if (board.phase == TurnPhase::P1Verdict || board.phase == TurnPhase::P2Verdict) {
            kind = KVerdict;
        } else {
            kind = KPicking;
        }
    }
    float aboutBefore = loop.aboutOffset;
    double cost = frame();
    if (kind == KMenu && loop.aboutOffset != aboutBefore) {
        kind = KAbout;
    }
    if (kind >= 0) {
        kinds[kind].micros.push_back(cost);
        kinds[kind].presentMicros.push_back(lastPresentMicros);
    }
}

static void measureWhile(int frames, const std::function<void(int)>& input) {
    for (int i = 0; i < frames; i++) {
        input(i);
        measuredFrame();
    }
}

// A press on frame 0 of every `period` and the release on frame 1; the
// pointer rests at (x, y) in between.
static void clickEvery(int i, int period, int x, int y) {
    pointAt(x, y, i % period == 0);
}

static void measureFrames(int n) {
    // The first frames: the menu fading in.
    pointAt(600, 100, false);
    measureWhile(FirstFadeInFrames, [](int) {});
    require(frameUntil([] { return btnPlay.slideState == SlideState::Resting; }), "menu slides in");

    // Menu at rest, the pointer over Play so it shows its hovered look.
    measureWhile(n, [](int) { pointAt(600, menuButtonCentreY(btnPlay), false); });

    // The About panel comes and goes: a click on About every 40 frames
    // (35 to arrive, 25 to leave).
    while (static_cast<int>(kinds[KAbout].micros.size()) < n) {
        int aboutY = menuButtonCentreY(btnAbout);
        measureWhile(40, [&](int i) { clickEvery(i, 40, 600, aboutY); });
    }
    if (appFlags.aboutSliding) {
        frameUntil([] { return AboutState == AboutPhase::Shown; }, 200);
        clickButton(btnAbout);
    }
    require(frameUntil([] { return !appFlags.aboutSliding; }, 200), "About panel leaves");

    // Help: the fades in and out, and the pages turned now and then.
    for (int round = 0; round < 3; round++) {
        clickButton(btnHelp);
        while (!(appFlags.helpActive && faderClear())) {
            measuredFrame();
        }
        if (round == 0) {
            measureWhile(n, [](int i) {
                int right = (i / 50) % 14 < 7 ? NextRight : PreviousRight;
                clickEvery(i, 50, right - 12, HelpLinkTop + 8);
            });
        }
        clickLink(BackRight, HelpLinkTop);
        while (!(appFlags.menuActive && faderClear())) {
            measuredFrame();
        }
    }

    // A game: picking with the pointer over a card, then a verdict with the
    // pointer on the message, then the pause menu.
    for (int round = 0; round < 3; round++) {
        clickButton(btnPlay);
        clickButton(btnNormal);
        while (!(appFlags.gameActive && faderClear())) {
            measuredFrame();
        }
        if (round == 0) {
            measureWhile(n, [](int) { pointAt(cellCentreX(3), cellCentreY(4), false); });
            pickTwoCards();
            measureWhile(n, [](int) { pointAt(MessageRight - 12, MessageTop + 8, false); });
            openPause();
            measureWhile(n, [](int) {
                pointAt(btnResume.x + btnResume.slideOffset + 50, menuButtonCentreY(btnResume),
                        false);
            });
        }
        if (!board.pauseOpen) {
            openPause();
        }
        clickButton(btnExitToMenu);
        while (!(appFlags.menuActive && faderClear())) {
            measuredFrame();
        }
    }
}

static double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(p * static_cast<double>(v.size()) + 0.999999);
    return v[std::min(v.size(), std::max<size_t>(rank, 1)) - 1];
}

// The limits are 800x600's.
static void printFrameTable(bool withLimits) {
    std::printf("\nFrame work (runFrame + presentFrame, no pacing), microseconds; \"present\" is\n"
                "the median of presentFrame alone (the compatibility layer's copy to the\n"
                "window; the frame is cleared to white as it starts, in runFrame)\n\n");
    std::printf("  %-28s %7s %9s %9s %9s %9s\n", "kind", "frames", "median", "p99", "present",
                "limit");
    const Kind* heaviest = nullptr;
    double heaviestMedian = -1;
    for (const Kind& k : kinds) {
        if (k.micros.empty()) {
            std::printf("  %-28s %7s\n", k.name, "none");
            continue;
        }
        double median = percentile(k.micros, 0.5);
        std::printf("  %-28s %7zu %9.0f %9.0f %9.0f", k.name, k.micros.size(), median,
                    percentile(k.micros, 0.99), percentile(k.presentMicros, 0.5));
        if (withLimits) {
            std::printf(" %9.0f %s", k.limit, median <= k.limit ? "ok" : "OVER");
        }
        std::printf("\n");
        if (median > heaviestMedian) {
            heaviestMedian = median;
            heaviest = &k;
        }
    }
    if (heaviest != nullptr) {
        std::printf("\n  heaviest by median: %s, %.0f us\n", heaviest->name, heaviestMedian);
    }
}

// ---------------------------------------------------------------- a whole run

// The spawned copy: start up, present the first frame and report when, then
// one pass through the menu, the About panel, help, a game and the pause
// menu, and Exit. Writes, in microseconds: the clock at the first frame, the
// CPU time used until then, and the clock before and after shutDown.
static int wholeRun() {
    initProcessRecords();
    int code = startUp();
    if (code > 0) {
        return code;
    }
    beginMainLoop(loop);
    pointAt(0, 0, false);
    frame();
    double firstFrame = nowMicros();
    rusage self;
    getrusage(RUSAGE_SELF, &self);
    double startUpCpu = (self.ru_utime.tv_sec + self.ru_stime.tv_sec) * 1e6 +
                        self.ru_utime.tv_usec + self.ru_stime.tv_usec;

    frameUntil([] { return faderClear() && btnAbout.slideState == SlideState::Resting; });
    clickButton(btnAbout);
    frameUntil([] { return AboutState == AboutPhase::Shown; });
    clickButton(btnAbout);
    enterHelpFromMenu();
    for (int page = 0; page < LastHelpPage; page++) {
        clickLink(NextRight, HelpLinkTop);
    }
    backToMenuFromHelp();
    enterGameFromMenu(btnEasy);
    pickTwoCards();
    click(MessageRight - 12, MessageTop + 8);
    exitToMenuFromGame();
    clickButton(btnExit);
    require(frameUntil([] { return !appFlags.running; }, 200), "Exit ends the run");

    double shutDownStart = nowMicros();
    shutDown();
    double shutDownEnd = nowMicros();
    std::printf("%.0f %.0f %.0f %.0f\n", firstFrame, startUpCpu, shutDownStart, shutDownEnd);
    return 0;
}

struct RunFigures {
    double startUpMillis;
    double startUpCpuMillis;
    double shutDownMillis;   // the shutDown call
    double quitToExitMillis; // from the end of the last frame until the process is gone
    double peakRssMB;
};

static bool spawnWholeRun(const char* self, RunFigures& out) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char mode[] = "--whole-run";
    char* argv[] = {const_cast<char*>(self), mode, nullptr};
    pid_t pid;
    double spawned = nowMicros();
    int err = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    double reaped = nowMicros();
    double firstFrame, startUpCpu, shutDownStart, shutDownEnd;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %lf %lf", &firstFrame, &startUpCpu, &shutDownStart,
                    &shutDownEnd) != 4) {
        std::fprintf(stderr, "frame_cost: the whole run failed (status %d): %s\n", status,
                     text.c_str());
        return false;
    }
    out.startUpMillis = (firstFrame - spawned) / 1000;
    out.startUpCpuMillis = startUpCpu / 1000;
    out.shutDownMillis = (shutDownEnd - shutDownStart) / 1000;
    out.quitToExitMillis = (reaped - shutDownStart) / 1000;
    out.peakRssMB = usage.ru_maxrss / 1024.0;
    return true;
}

static bool printWholeRuns(const char* self, int runs) {
    std::vector<double> startUp, startUpCpu, shut, quit, rss;
    for (int i = 0; i < runs; i++) {
        RunFigures f;
        if (!spawnWholeRun(self, f)) {
            return false;
        }
        startUp.push_back(f.startUpMillis);
        startUpCpu.push_back(f.startUpCpuMillis);
        shut.push_back(f.shutDownMillis);
        quit.push_back(f.quitToExitMillis);
        rss.push_back(f.peakRssMB);
    }
    std::printf("\nWhole runs (start-up, menu, About, help, a game, pause, Exit), %d runs\n\n",
                runs);
    std::printf("  %-40s %9s %9s %9s\n", "", "median", "max", "limit");
    double startMedian = percentile(startUp, 0.5);
    std::printf("  %-40s %9.1f %9.1f %9.0f %s\n", "start-up to first frame, ms", startMedian,
                percentile(startUp, 1.0), StartUpLimitMillis,
                startMedian <= StartUpLimitMillis ? "ok" : "OVER");
    std::printf("  %-40s %9.1f %9.1f\n", "  of which CPU time, ms", percentile(startUpCpu, 0.5),
                percentile(startUpCpu, 1.0));
    std::printf("  %-40s %9.1f %9.1f\n", "shut-down (shutDown), ms", percentile(shut, 0.5),
                percentile(shut, 1.0));
    std::printf("  %-40s %9.1f %9.1f\n", "shut-down to process end, ms", percentile(quit, 0.5),
                percentile(quit, 1.0));
    double rssMax = percentile(rss, 1.0);
    std::printf("  %-40s %9.1f %9.1f %9.0f %s\n", "peak resident memory, MB", percentile(rss, 0.5),
                rssMax, PeakRssLimitMB, rssMax <= PeakRssLimitMB ? "ok" : "OVER");
    return true;
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int frames = 2000;
    int runs = 5;
    int w = ScreenWidth, h = ScreenHeight;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--whole-run") == 0) {
            return wholeRun();
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--digest") == 0 && i + 1 < argc) {
            digest = std::fopen(argv[++i], "w");
            if (digest == nullptr) {
                std::perror(argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            runs = 0;
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--runs N] [--digest FILE] [--size WxH]\n",
                         argv[0]);
            return 2;
        }
    }
    frames = std::max(frames, 100);

    initProcessRecords();
    if (int code = startUp()) {
        std::fprintf(stderr, "frame_cost: start-up failed with %d; run it where Media is\n", code);
        return 1;
    }
    SDL_Surface* const sdlScreen = screen;
    SDL_Surface* sized = nullptr;
    const bool atSize = w != ScreenWidth || h != ScreenHeight;
    if (atSize) {
        const SDL_PixelFormat* f = screen->format;
        screen = sized =
            SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
        std::printf("\nDrawn at %dx%d\n", w, h);
    }
    std::srand(1); // the same deals every time
    beginMainLoop(loop);
    measureFrames(frames);
    screen = sdlScreen;
    shutDown();
    SDL_FreeSurface(sized);
    if (digest != nullptr) {
        std::fclose(digest);
    }
    printFrameTable(!atSize);

    char self[4096];
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        return 1;
    }
    self[len] = '\0';
    return runs == 0 || printWholeRuns(self, runs) ? 0 : 1;
}
