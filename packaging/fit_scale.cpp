// The launcher's helper for --scale and --fullscreen: measures the screen the
// game opens on, through the video driver the game asks SDL for.
//
//   fit-scale auto     the largest quarter step that fits, with room for panels
//   fit-scale FACTOR   FACTOR, or the largest quarter step below it whose
//                      window and title bar fit
//
// Prints one line, "WINDOW_SCALE FULLSCREEN_SCALE WIDTHxHEIGHT" (for example
// "1.5 1.8 1920x1080"), and exits 0; exits 1 with nothing printed when there is
// no screen to measure, and 2 on a wrong argument. The launcher has checked
// FACTOR already and applies its limits.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/video_driver.h"
#include "packaging/window_scale.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const bool automatic = argc == 2 && std::strcmp(argv[1], "auto") == 0;
    const double factor = argc == 2 && !automatic ? std::strtod(argv[1], &end) : 0;
    if (!automatic && (end == nullptr || end == argv[1] || *end != '\0' || factor <= 0)) {
        std::fprintf(stderr, "usage: fit-scale auto|FACTOR\n");
        return 2;
    }
    requestVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) == -1) {
        return 1;
    }
    // Before a video mode is set, the current size is the desktop's. A driver
    // that shows nothing has no desktop worth measuring, even when asked for.
    char driver[32];
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const bool measured = SDL_VideoDriverName(driver, sizeof driver) != nullptr &&
                          !isUnseenFallbackDriver(driver, nullptr) && info != nullptr &&
                          info->current_w > 0 && info->current_h > 0;
    const int width = measured ? info->current_w : 0;
    const int height = measured ? info->current_h : 0;
    SDL_Quit();
    if (!measured) {
        return 1;
    }
    const double window =
        automatic ? fittingWindowScale(width, height) : fittedWindowScale(factor, width, height);
    std::printf("%g %g %dx%d\n", window, fullscreenScale(width, height), width, height);
    return 0;
}
