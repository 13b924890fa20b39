// Build tool: converts the rasterised icon to the BMP the game's start-up
// reads, with SDL_image and SDL alone so the build needs nothing else.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png2bmp in.png out.bmp\n");
        return 2;
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (picture == nullptr) {
        std::fprintf(stderr, "png2bmp: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int failed = SDL_SaveBMP(picture, argv[2]);
    SDL_FreeSurface(picture);
    if (failed) {
        std::fprintf(stderr, "png2bmp: %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    return 0;
}
