// The ends of the run as the game documents them: the code start-up ends with
// for each file it reads, and the order shut-down frees in.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/shown_pictures.h"
#include "menu/menu_buttons.h"
#include "support/test_world.h"

namespace {

// One entry a line: compared whole, a difference anywhere shows as a diff.
std::string joined(const std::vector<std::string>& entries) {
    std::string all;
    for (const std::string& e : entries) {
        all += e + "\n";
    }
    return all;
}

// "CODE PATH" for each line of the written-out table the start-up test uses
// too (tests/startup/expected_codes.txt), comments left out.
std::vector<std::string> expectedCodes() {
    std::ifstream table(EXPECTED_CODES_FILE);
    EXPECT_TRUE(table.good()) << "cannot read " << EXPECTED_CODES_FILE;
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(MediaFiles, ListEveryFileWithItsDocumentedCodeInStartUpsOrder) {
    std::vector<std::string> listed;
    for (const MediaFile& f : mediaFiles()) {
        listed.push_back(std::to_string(f.failCode) + " " + f.path);
    }
    EXPECT_EQ(joined(listed), joined(expectedCodes()));
}

// Shut-down's frees, recorded by name while `recording`: the unit tests link
// with SDL_FreeSurface, TTF_CloseFont, TTF_Quit and SDL_Quit wrapped (see
// tests/CMakeLists.txt). While recording nothing is freed or closed, so the
// world stays up for the cases after this one.
struct FreeLog {
    bool recording = false;
    std::map<const void*, std::string> names;
    std::vector<std::string> order;
};
FreeLog freeLog;

void record(const void* p) {
    auto it = freeLog.names.find(p);
    freeLog.order.push_back(it != freeLog.names.end() ? it->second
                            : p == nullptr            ? "a null pointer"
                                                      : "something unknown");
}

} // namespace

extern "C" {
void __real_SDL_FreeSurface(SDL_Surface* surface);
void __real_TTF_CloseFont(TTF_Font* font);
void __real_TTF_Quit();
void __real_SDL_Quit();

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    if (freeLog.recording) {
        record(surface);
    } else {
        __real_SDL_FreeSurface(surface);
    }
}
void __wrap_TTF_CloseFont(TTF_Font* font) {
    if (freeLog.recording) {
        record(font);
    } else {
        __real_TTF_CloseFont(font);
    }
}
void __wrap_TTF_Quit() {
    if (freeLog.recording) {
        freeLog.order.push_back("TTF_Quit");
    } else {
        __real_TTF_Quit();
    }
}
void __wrap_SDL_Quit() {
    if (freeLog.recording) {
        freeLog.order.push_back("SDL_Quit");
    } else {
        __real_SDL_Quit();
    }
}
}

namespace {

TEST(ShutDown, FreesInTheDocumentedOrder) {
    startTestWorld();
    // What shut-down frees, named, in the order it must free them.
    std::vector<std::pair<std::string, const void*>> documented = {
        {"btnPlay", btnPlay.labelSurface},
        {"btnHelp", btnHelp.labelSurface},
        {"btnAbout", btnAbout.labelSurface},
        {"btnExit", btnExit.labelSurface},
        {"btnEasy", btnEasy.labelSurface},
        {"btnNormal", btnNormal.labelSurface},
        {"btnHard", btnHard.labelSurface},
        {"btnBack", btnBack.labelSurface},
        {"btnResume", btnResume.labelSurface},
        {"btnExitToMenu", btnExitToMenu.labelSurface},
        {"btnExitGame", btnExitGame.labelSurface},
        {"textOne", assets.textOne},
        {"textTwo", assets.textTwo},
        {"textFirstCard", assets.textFirstCard},
        {"textSecondCard", assets.textSecondCard},
        {"backgroundImage", assets.backgroundImage},
        {"logoImage", assets.logoImage},
        {"vImage", assets.vImage},
        {"xImage", assets.xImage},
        {"arrowsImage", assets.arrowsImage},
        {"twoPlayersImage", assets.twoPlayersImage},
        {"p1WinsImage", assets.p1WinsImage},
        {"p2WinsImage", assets.p2WinsImage},
        {"tiedImage", assets.tiedImage},
        {"kaartjeImage", assets.kaartjeImage},
        {"cardBackgroundImage", assets.cardBackgroundImage},
        {"randenImage", assets.randenImage},
        {"pauseImage", assets.pauseImage},
        {"aboutImage", assets.aboutImage},
        {"the fader's overlay", fader.overlay},
    };
    for (int i = 0; i < CardFaceCount; i++) {
        documented.push_back({"cardFaces[" + std::to_string(i) + "]", assets.cardFaces[i]});
    }
    for (int i = 0; i < HelpPageCount; i++) {
        documented.push_back({"helpPages[" + std::to_string(i) + "]", assets.helpPages[i]});
    }
    documented.push_back({"font30", assets.font30});
    documented.push_back({"font20", assets.font20});
    documented.push_back({"font40", assets.font40});

    std::vector<std::string> expected;
    freeLog = FreeLog{};
    for (const auto& [name, pointer] : documented) {
        ASSERT_NE(pointer, nullptr) << name;
        ASSERT_TRUE(freeLog.names.emplace(pointer, name).second) << name << " is not its own";
        expected.push_back(name);
    }
    expected.push_back("TTF_Quit");
    expected.push_back("SDL_Quit");

    // Shut-down clears what it freed; the world is put back as it was.
    const Assets keptAssets = assets;
    const ShownPictures keptShown = shownPictures;
    SDL_Surface* const keptOverlay = fader.overlay;
    SDL_Surface* const keptScreen = screen;
    SDL_Surface* keptLabels[MenuButtonCount];
    for (int i = 0; i < MenuButtonCount; i++) {
        keptLabels[i] = menuTable[i].button->labelSurface;
    }
    freeLog.recording = true;
    shutDown();
    freeLog.recording = false;
    assets = keptAssets;
    shownPictures = keptShown;
    fader.overlay = keptOverlay;
    screen = keptScreen;
    for (int i = 0; i < MenuButtonCount; i++) {
        menuTable[i].button->labelSurface = keptLabels[i];
    }

    EXPECT_EQ(joined(freeLog.order), joined(expected));
}

} // namespace
