#include "app/assets.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/app_flags.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "menu/menu_buttons.h"

Assets assets;

static const SDL_Color TextRed = {255, 0, 0, 0};
static const char* const FontPath = "Media/arial.ttf";

void initProcessRecords() {
    initMenuButtons();
    initScreenFader(fader, FadeBlack);
    initBoard(board);
}

// The 1.2 compatibility layer defaults to an OpenGL path that costs a software
// GL stack on most desktops; a fixed 800x600 software game gains nothing from
// it. The player's own settings still win.
static void preferLightVideoPath() {
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

static void setWindowIcon() {
    SDL_RWops* stream = SDL_RWFromFile("Media/favicon.bmp", "rb");
    if (stream == nullptr) {
        return;
    }
    SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
    // A missing or broken icon leaves the system's default one.
    if (icon != nullptr) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
}

static Uint32 readBigEndian32(const unsigned char* p) {
    return (Uint32(p[0]) << 24) | (Uint32(p[1]) << 16) | (Uint32(p[2]) << 8) | Uint32(p[3]);
}

// FreeType opens a font whose tail is cut off and renders the Latin glyphs
// near its start, so a damaged install would run with whatever survived.
// Every table the font's directory lists must lie within the file.
static bool isCompleteFontFile(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) {
        return false;
    }
    long size = SDL_RWseek(file, 0, RW_SEEK_END);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    unsigned char header[12];
    bool complete = size > 12 && SDL_RWread(file, header, sizeof header, 1) == 1;
    int tables = complete ? (header[4] << 8) | header[5] : 0;
    complete = complete && tables > 0;
    for (int i = 0; complete && i < tables; i++) {
        unsigned char record[16]; // tag, checksum, offset, length
        complete =
            SDL_RWread(file, record, sizeof record, 1) == 1 &&
            Uint64(readBigEndian32(record + 8)) + readBigEndian32(record + 12) <= Uint64(size);
    }
    SDL_RWclose(file);
    return complete;
}

struct PictureSlot {
    SDL_Surface** target;
    const char* file;
    int failCode;
};

static int loadPictures(const PictureSlot* slots, int count) {
    char path[64];
    for (int i = 0; i < count; i++) {
        std::snprintf(path, sizeof path, "Media/Images/%s", slots[i].file);
        *slots[i].target = loadImage(path);
        if (*slots[i].target == nullptr) {
            return slots[i].failCode;
        }
    }
    return 0;
}

static int loadNumbered(SDL_Surface** target, int count, const char* pattern) {
    char path[64];
    for (int n = 1; n <= count; n++) {
        std::snprintf(path, sizeof path, pattern, n);
        target[n - 1] = loadImage(path);
        if (target[n - 1] == nullptr) {
            return n;
        }
    }
    return 0;
}

int loadCardFaces() {
    return loadNumbered(assets.cardFaces, CardFaceCount, "Media/Images/Cards/image%d.png") > 0;
}

int startUp() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    preferLightVideoPath();
    // Audio too, though the game is silent: a machine that can't open it fails
    // the start, as it always has.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) == -1) {
        return 1;
    }
    // Caption and icon go before the video mode, as SDL 1.2 wants the icon.
    SDL_WM_SetCaption(WindowTitle, nullptr);
    setWindowIcon();
    screen = SDL_SetVideoMode(ScreenWidth, ScreenHeight, ScreenBpp, 0);
    if (screen == nullptr) {
        return 1;
    }
    choosePresentPath(presenter);
    if (TTF_Init() == -1) {
        return 1;
    }
    if (!isCompleteFontFile(FontPath)) {
        return 1;
    }
    TTF_Font** fonts[] = {&assets.font30, &assets.font20, &assets.font40};
    const int sizes[] = {30, 20, 40};
    for (int i = 0; i < 3; i++) {
        *fonts[i] = TTF_OpenFont(FontPath, sizes[i]);
        if (*fonts[i] == nullptr) {
            return 1;
        }
    }

    const PictureSlot menuPictures[] = {
        {&assets.backgroundImage, "background.png", 1},
        {&assets.logoImage, "Logo.png", 1},
        {&assets.arrowsImage, "arrows.png", 1},
    };
    if (int code = loadPictures(menuPictures, 3)) {
        return code;
    }

    SDL_Surface** texts[] = {&assets.textOne, &assets.textTwo, &assets.textFirstCard,
                             &assets.textSecondCard};
    const char* words[] = {"1", "2", "First card", "Second card"};
    for (int i = 0; i < 4; i++) {
        *texts[i] = TTF_RenderText_Blended(assets.font30, words[i], TextRed);
        if (*texts[i] == nullptr) {
            return 1;
        }
    }

    const PictureSlot gamePictures[] = {
        {&assets.vImage, "v.png", 1},
        {&assets.xImage, "x.png", 1},
        {&assets.twoPlayersImage, "2players.png", 1},
        {&assets.p1WinsImage, "p1wins.png", 1},
        {&assets.p2WinsImage, "p2wins.png", 1},
        {&assets.tiedImage, "tied.png", 1},
        {&assets.kaartjeImage, "kaartje.png", 1},
        {&assets.cardBackgroundImage, "cardbackground.png", 1},
        {&assets.randenImage, "randen.png", 8},
        {&assets.pauseImage, "pause.png", 1},
        {&assets.aboutImage, "about.png", 1},
    };
    if (int code = loadPictures(gamePictures, 11)) {
        return code;
    }
    assets.randenParts = visibleParts(assets.randenImage);

    // A missing page N reports N itself, so page 1 shares code 1 and page 7
    // shares code 7 with the card faces.
    if (int page = loadNumbered(assets.helpPages, HelpPageCount, "Media/Images/Help/p%d.png")) {
        return page;
    }

    if (prepareMenuButtons()) {
        return 1;
    }
    createFaderOverlay(fader);
    // Without its overlay the fader could never cover a screen change.
    if (fader.overlay == nullptr) {
        return 1;
    }
    if (loadCardFaces() > 0) {
        return 7;
    }
    return 0;
}

void shutDown() {
    freeMenuButtonLabels();
    SDL_Surface* surfaces[] = {
        assets.textOne,         assets.textTwo,         assets.textFirstCard,
        assets.textSecondCard,  assets.backgroundImage, assets.logoImage,
        assets.vImage,          assets.xImage,          assets.arrowsImage,
        assets.twoPlayersImage, assets.p1WinsImage,     assets.p2WinsImage,
        assets.tiedImage,       assets.kaartjeImage,    assets.cardBackgroundImage,
        assets.randenImage,     assets.pauseImage,      assets.aboutImage,
    };
    for (SDL_Surface* s : surfaces) {
        SDL_FreeSurface(s);
    }
    freeFaderOverlay(fader);
    for (SDL_Surface* s : assets.cardFaces) {
        SDL_FreeSurface(s);
    }
    for (SDL_Surface* s : assets.helpPages) {
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(assets.font30);
    TTF_CloseFont(assets.font20);
    TTF_CloseFont(assets.font40);
    assets = Assets{};
    TTF_Quit();
    SDL_Quit();
}
