#include "app/video_driver.h"

#include <SDL/SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "draw/sdl2_layer.h"

// No X server, no Wayland: SDL 2 (under the 1.2 compatibility layer) ends up
// on offscreen; classic SDL 1.2 may draw ASCII art into the terminal.
static const char* const UnseenDrivers[] = {"offscreen", "dummy", "caca", "aalib"};

// SDL 2 reads SDL_VIDEODRIVER as a comma-separated list in any letter case;
// the 1.2 layer wants one exact name. Naming the driver either way counts.
static bool isRequested(const char* driver, const char* requested) {
    if (requested == nullptr) {
        return false;
    }
    const size_t length = std::strlen(driver);
    for (const char* item = requested;; item++) {
        const char* end = std::strchr(item, ',');
        const size_t itemLength = end != nullptr ? size_t(end - item) : std::strlen(item);
        if (itemLength == length && strncasecmp(item, driver, length) == 0) {
            return true;
        }
        if (end == nullptr) {
            return false;
        }
        item = end;
    }
}

bool isUnseenFallbackDriver(const char* driver, const char* requested) {
    for (const char* unseen : UnseenDrivers) {
        if (strcasecmp(driver, unseen) == 0) {
            return !isRequested(driver, requested);
        }
    }
    return false;
}

bool videoDriverShowsNothing() {
    char name[32];
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) {
        return false;
    }
    return isUnseenFallbackDriver(name, std::getenv("SDL_VIDEODRIVER"));
}

static bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

const char* videoDriversFor(const char* videoDriver, const char* sdl3VideoDriver,
                            const char* waylandDisplay, const char* display) {
    if (isSet(videoDriver) || isSet(sdl3VideoDriver) || !isSet(waylandDisplay) || !isSet(display)) {
        return nullptr;
    }
    return "x11,wayland";
}

const char* requestVideoDrivers() {
    const char* drivers =
        videoDriversFor(std::getenv("SDL_VIDEODRIVER"), std::getenv("SDL_VIDEO_DRIVER"),
                        std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    if (drivers == nullptr || dlsym(RTLD_DEFAULT, CompatLayerMark) == nullptr) {
        return nullptr;
    }
    setenv("SDL_VIDEODRIVER", drivers, 1);
    return drivers;
}
