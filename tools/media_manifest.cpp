// Writes every file start-up reads, in the order it reads them, one per line:
// the exit code start-up gives when the file is missing or unreadable, a space,
// and the path relative to the game's working folder. The build runs it so the
// launcher takes the list from the game itself.
//
//   media_manifest OUTPUT
#include <cstdio>

#include "app/assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: media_manifest OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const MediaFile& f : mediaFiles()) {
        std::fprintf(out, "%d %s\n", f.failCode, f.path.c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
