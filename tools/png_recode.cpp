// Build tool: writes a PNG again, for the game to decode fast. Rasterisers
// choose each row's filter to make the file small; undoing those filters is
// most of what decoding a picture costs, and the game decodes the large
// masters while it runs (draw/shown_pictures.h). Unfiltered rows at a light
// compression decode four to five times as fast for a sixth more bytes.
// Reads with SDL_image, writes with zlib, so the build needs nothing else.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Compression = 3;

void putBig32(std::string& out, Uint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>(v >> shift & 0xFF);
    }
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, static_cast<Uint32>(data.size()));
    const std::string body = type + data;
    out += body;
    putBig32(out, static_cast<Uint32>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                            static_cast<uInt>(body.size()))));
}

// The picture's rows as PNG wants them, each led by filter 0 (none): RGB,
// or RGBA when it has an alpha channel.
std::string rawRows(SDL_Surface* picture, bool alpha) {
    // Bytes in the order red, green, blue, alpha whatever the machine's order.
    const Uint32 r = SDL_SwapLE32(0x000000FF), g = SDL_SwapLE32(0x0000FF00);
    const Uint32 b = SDL_SwapLE32(0x00FF0000), a = SDL_SwapLE32(0xFF000000);
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, r, g, b, a);
    std::string rows;
    if (rgba == nullptr) {
        return rows;
    }
    SDL_SetAlpha(picture, 0, SDL_ALPHA_OPAQUE); // copy the alpha channel, not blend by it
    SDL_BlitSurface(picture, nullptr, rgba, nullptr);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < rgba->h; y++) {
        rows += '\0';
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; x++, p += 4) {
            rows.append(reinterpret_cast<const char*>(p), static_cast<size_t>(channels));
        }
    }
    SDL_FreeSurface(rgba);
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_recode in.png out.png\n");
        return 2;
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (picture == nullptr) {
        std::fprintf(stderr, "png_recode: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const bool alpha = picture->format->Amask != 0;
    const std::string rows = rawRows(picture, alpha);
    const int w = picture->w, h = picture->h;
    SDL_FreeSurface(picture);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (rows.empty() ||
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Compression) != Z_OK) {
        std::fprintf(stderr, "png_recode: %s: cannot compress\n", argv[1]);
        return 1;
    }
    std::string header;
    putBig32(header, static_cast<Uint32>(w));
    putBig32(header, static_cast<Uint32>(h));
    header += std::string{8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0}; // 8 bits, RGB(A)
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    putChunk(png, "IEND", "");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(png.data(), 1, png.size(), out) != png.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "png_recode: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
