// The two costs at the end of a frame, in one process, in a real window
// (window_cost.sh runs it on its virtual X display, from the build folder
// that holds Media, at 800x600 and in a window scaled 1.8 times, the size
// of fullscreen on 1920x1080):
//
//   present_cost [--repeats N]
//
//   fade step   at each alpha of a 120-frame fade-out: SDL's blend of a
//               black overlay as large as the frame drawn (the fader's own
//               at 800x600), and the frame darkened in place as the fader
//               does it;
//   presenting  both ways: SDL_Flip, which stretches an 800x600 frame into
//               the window, and the game's own, which draws the frame on the
//               window's surface at its size and only tells the X server.
//
// Each measurement starts from the same menu frame, the two ways taking
// turns, so both meet the same machine. CPU time is this thread's; wall time
// also counts the wait for the X server.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/app_flags.h"
#include "app/assets.h"
#include "app/main_loop.h"
#include "app/mouse_input.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"

static double micros(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Timing {
    std::vector<double> cpu, wall;
};

template <typename Work> static void timeOnce(Timing& t, Work work) {
    double cpu = micros(CLOCK_THREAD_CPUTIME_ID), wall = micros(CLOCK_MONOTONIC);
    work();
    t.wall.push_back(micros(CLOCK_MONOTONIC) - wall);
    t.cpu.push_back(micros(CLOCK_THREAD_CPUTIME_ID) - cpu);
}

static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

static std::vector<Uint32> saved;

static void saveFrame() {
    const Uint32* p = static_cast<const Uint32*>(screen->pixels);
    saved.assign(p, p + static_cast<size_t>(screen->pitch / 4) * screen->h);
}

static void restoreFrame() {
    std::memcpy(screen->pixels, saved.data(), saved.size() * 4);
}

static void printRow(const char* what, const Timing& t, const Timing* against) {
    std::printf("  %-44s %8.0f %8.0f", what, median(t.cpu), median(t.wall));
    if (against != nullptr) {
        std::printf("   %.2fx", median(t.cpu) / median(against->cpu));
    }
    std::printf("\n");
}

int main(int argc, char** argv) {
    int repeats = 5;
    if (argc == 3 && std::strcmp(argv[1], "--repeats") == 0) {
        repeats = std::max(1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--repeats N]\n", argv[0]);
        return 2;
    }
    initProcessRecords();
    if (int code = startUp()) {
        std::fprintf(stderr, "present_cost: start-up failed with %d; run it where Media is\n",
                     code);
        return 1;
    }
    // A menu frame with the buttons in place.
    MainLoop loop;
    scriptedMouse.active = true;
    scriptedMouse.sample = {90, 300, 0};
    beginMainLoop(loop);
    for (int i = 0; i < 80; i++) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        runFrame(loop);
    }
    saveFrame();

    // The window manager's answer to a scaled window may come a little later.
    for (int i = 0; i < 30; i++) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(10);
    }
    Timing blend, darken;
    SDL_Surface* overlay = fader.overlay;
    if (overlay->w != screen->w || overlay->h != screen->h) {
        const SDL_PixelFormat* f = screen->format;
        overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32, f->Rmask, f->Gmask,
                                       f->Bmask, 0);
        SDL_FillRect(overlay, nullptr, FadeBlack);
    }
    for (int r = 0; r < repeats; r++) {
        for (int k = 0; k < ScreenFadeFrames; k++) {
            Uint8 alpha = static_cast<Uint8>(255 * k / ScreenFadeFrames);
            SDL_SetAlpha(overlay, SDL_SRCALPHA, alpha);
            restoreFrame();
            timeOnce(blend, [&] { SDL_BlitSurface(overlay, nullptr, screen, nullptr); });
            restoreFrame();
            fader.state = FaderState::Covered; // draws at the alpha it has
            timeOnce(darken, [] { stepFader(fader); });
        }
    }

    const bool direct = presenter.path == PresentPath::Direct;
    Timing flip, own;
    for (int i = 0; i < repeats * 60; i++) {
        restoreFrame();
        presenter.path = PresentPath::ByFlip;
        timeOnce(flip, [] { presentFrame(presenter); });
        if (direct) {
            presenter.path = PresentPath::Direct;
            restoreFrame();
            timeOnce(own, [] { presentFrame(presenter); });
        }
    }
    const Sdl2Rect picture = presenter.picture;
    if (overlay != fader.overlay) {
        SDL_FreeSurface(overlay);
    }
    shutDown();

    std::printf("\nThe end of a frame (microseconds, medians; CPU of this thread, and "
                "wall)\n\n");
    std::printf("  %-44s %8s %8s\n", "", "CPU", "wall");
    std::printf("  fade step, %zu: every alpha of a %d-frame fade-out\n", blend.cpu.size(),
                ScreenFadeFrames);
    printRow("  SDL's blend of a black overlay", blend, nullptr);
    printRow("  darkened in place", darken, &blend);
    std::printf("    (in place dividing by %d under this SDL; 0: SDL blends)\n", fader.darkenBy);
    std::printf("  presenting one frame, %zu times\n", flip.cpu.size());
    printRow("  SDL_Flip", flip, nullptr);
    if (direct) {
        char what[64];
        std::snprintf(what, sizeof what, "  the game's own, a %dx%d picture", picture.w, picture.h);
        printRow(what, own, &flip);
    } else {
        std::printf("    (the game's own way is not open here: start-up kept SDL_Flip)\n");
    }
    return 0;
}
