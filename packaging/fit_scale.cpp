// The launcher's helper for --scale auto: prints the largest window scale that
// fits the screen SDL would open the game on, and exits 0; exits 1 with nothing
// printed when there is no screen to measure. Takes no options.
#include <SDL/SDL.h>

#include <cstdio>

#include "app/video_driver.h"
#include "app/window_scale.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) == -1) {
        return 1;
    }
    // Before a video mode is set, the current size is the desktop's.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const bool measured =
        !videoDriverShowsNothing() && info != nullptr && info->current_w > 0 && info->current_h > 0;
    const double scale = measured ? fittingWindowScale(info->current_w, info->current_h) : 0;
    SDL_Quit();
    if (!measured) {
        return 1;
    }
    std::printf("%g\n", scale);
    return 0;
}
