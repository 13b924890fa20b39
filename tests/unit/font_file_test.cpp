#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/assets.h"
#include "support/test_world.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put32(Bytes& b, size_t at, Uint32 v) {
    b[at] = static_cast<unsigned char>(v >> 24);
    b[at + 1] = static_cast<unsigned char>(v >> 16);
    b[at + 2] = static_cast<unsigned char>(v >> 8);
    b[at + 3] = static_cast<unsigned char>(v);
}

Uint32 get32(const Bytes& b, size_t at) {
    return (Uint32(b[at]) << 24) | (Uint32(b[at + 1]) << 16) | (Uint32(b[at + 2]) << 8) | b[at + 3];
}

// The plain font wrapped as a collection of one: a 16-byte "ttcf" header in
// front, and every table offset moved by as much (they count from the start
// of the file).
Bytes asCollection(const Bytes& font, Uint32 fonts = 1) {
    Bytes ttc(16 + font.size());
    ttc[0] = 't', ttc[1] = 't', ttc[2] = 'c', ttc[3] = 'f';
    put32(ttc, 4, 0x00010000);
    put32(ttc, 8, fonts);
    put32(ttc, 12, 16);
    std::copy(font.begin(), font.end(), ttc.begin() + 16);
    int tables = (font[4] << 8) | font[5];
    for (int i = 0; i < tables; i++) {
        size_t offset = 16 + 12 + 16 * static_cast<size_t>(i) + 8;
        put32(ttc, offset, get32(ttc, offset) + 16);
    }
    return ttc;
}

Bytes cut(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

struct FontFileTest : testing::Test {
    std::string dir;
    Bytes font;

    void SetUp() override {
        startTestWorld();
        char pattern[] = "/tmp/quarvel-font-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        font = readFile("Media/arial.ttf");
        ASSERT_GT(font.size(), 1000u) << "run where the build's Media is";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const char* name, const Bytes& bytes) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }
};

} // namespace

TEST_F(FontFileTest, AcceptsWholeFontsAndCollectionsAndRefusesCutOnes) {
    Bytes ttc = asCollection(font);
    Bytes badOffset = ttc;
    put32(badOffset, 12, static_cast<Uint32>(ttc.size()) + 100);
    struct Case {
        const char* name;
        Bytes bytes;
        bool complete;
    } cases[] = {
        {"font.ttf", font, true},
        {"cut.ttf", cut(font, font.size() * 2 / 3), false},
        {"one-byte-short.ttf", cut(font, font.size() - 1), false},
        {"collection.ttc", ttc, true},
        {"cut.ttc", cut(ttc, ttc.size() * 2 / 3), false},
        {"header-only.ttc", cut(ttc, 16), false},
        {"no-fonts.ttc", asCollection(font, 0), false},
        {"directory-past-the-end.ttc", badOffset, false},
        {"picture.png", readFile("Media/Images/x.png"), false},
        {"empty", Bytes(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCompleteFontFile(write(c.name, c.bytes).c_str()), c.complete) << c.name;
    }
    EXPECT_FALSE(isCompleteFontFile((dir + "/missing.ttf").c_str()));
}

// What the check accepts, the font library must open and draw with.
TEST_F(FontFileTest, ACollectionThatPassesOpensAndRenders) {
    std::string path = write("collection.ttc", asCollection(font));
    ASSERT_TRUE(isCompleteFontFile(path.c_str()));
    TTF_Font* opened = TTF_OpenFont(path.c_str(), 30);
    ASSERT_NE(opened, nullptr);
    SDL_Surface* text = TTF_RenderText_Blended(opened, "Second card", SDL_Color{255, 0, 0, 0});
    ASSERT_NE(text, nullptr);
    SDL_Surface* plain =
        TTF_RenderText_Blended(assets.font30, "Second card", SDL_Color{255, 0, 0, 0});
    EXPECT_EQ(text->w, plain->w);
    EXPECT_EQ(text->h, plain->h);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(text);
    TTF_CloseFont(opened);
}
