// Writes the pictures the start-up test puts in place of Media's: a black
// PNG of WIDTH x HEIGHT at one bit a pixel, so that even 20000x20000 is a
// small file; or with "header", its signature and header only, a file that
// claims the size and holds no pixels.
//
// usage: make_png WIDTH HEIGHT FILE [header]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_png WIDTH HEIGHT FILE [header]\n");
        return 2;
    }
    const png_uint_32 width = std::strtoul(argv[1], nullptr, 10);
    const png_uint_32 height = std::strtoul(argv[2], nullptr, 10);
    const bool headerOnly = argc == 5 && std::strcmp(argv[4], "header") == 0;
    std::FILE* out = std::fopen(argv[3], "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (out == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "make_png: cannot write %s\n", argv[3]);
        return 1;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!headerOnly) {
        std::vector<png_byte> row((width + 7) / 8);
        for (png_uint_32 y = 0; y < height; y++) {
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0 ? 0 : 1;
}
