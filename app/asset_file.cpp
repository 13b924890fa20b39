#include "app/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static SDL_RWops* refuse(int fd, const char* why) {
    SDL_SetError("%s", why);
    if (fd >= 0) {
        close(fd);
    }
    return nullptr;
}

// Opened without blocking, so that a FIFO answers at once, and looked at
// through the descriptor it is then read by: a look by name first could be
// raced by another file put in its place.
SDL_RWops* openAssetFile(const char* path) {
    SDL_ClearError();
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return refuse(fd, std::strerror(errno));
    }
    struct stat about;
    if (fstat(fd, &about) != 0) {
        return refuse(fd, std::strerror(errno));
    }
    if (!S_ISREG(about.st_mode)) {
        return refuse(fd, S_ISDIR(about.st_mode) ? "a folder, not a file" : "not a regular file");
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refuse(fd, std::strerror(errno));
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        return refuse(fd, std::strerror(errno));
    }
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (stream == nullptr) {
        std::fclose(file);
    }
    return stream;
}

bool readAt(SDL_RWops* file, long offset, unsigned char* out, size_t n) {
    return SDL_RWseek(file, offset, RW_SEEK_SET) == offset && SDL_RWread(file, out, n, 1) == 1;
}
