// Opening a Media file: only a regular file opens, anything else fails at
// once with a reason, and a FIFO never blocks.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/asset_file.h"

namespace {

TEST(OpenAssetFile, OpensARegularFileWithAFreshError) {
    SDL_SetError("left over from before");
    SDL_RWops* file = openAssetFile("Media/Images/Logo.png");
    ASSERT_NE(file, nullptr) << "run where the build's Media is";
    EXPECT_STREQ(SDL_GetError(), "");
    char magic[4] = {};
    EXPECT_EQ(SDL_RWread(file, magic, 1, 4), 4);
    EXPECT_EQ(std::memcmp(magic, "\x89PNG", 4), 0);
    SDL_RWclose(file);
}

TEST(OpenAssetFile, RefusesAnythingButARegularFileAtOnceSayingWhy) {
    char dir[] = "/tmp/quarvel-asset-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // A FIFO nobody writes to: opened for reading in the usual way, it would
    // wait for a writer forever.
    const std::string fifo = std::string(dir) + "/favicon.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir, "a folder, not a file"},
        {std::string(dir) + "/missing.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openAssetFile(c.path.c_str()), nullptr) << c.path;
        EXPECT_STREQ(SDL_GetError(), c.why) << c.path;
    }
    unlink(fifo.c_str());
    rmdir(dir);
}

} // namespace
