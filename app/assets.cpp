#include "app/assets.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/app_flags.h"
#include "app/asset_file.h"
#include "app/close_signals.h"
#include "app/video_driver.h"
#include "app/window_modes.h"
#include "draw/present.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/sdl2_layer.h"
#include "draw/shown_pictures.h"
#include "game/board.h"
#include "menu/menu_buttons.h"

Assets assets;

namespace {

const SDL_Color TextRed = {255, 0, 0, 0};
const char* const IconPath = "Media/favicon.bmp";
const char* const HelpPagePattern = "Media/Images/Help/p%d.png";
const char* const CardFacePattern = "Media/Images/Cards/image%d.png";
constexpr int CardFaceFailCode = 7;

// The one font file, opened at three sizes in this order.
struct FontSize {
    TTF_Font* Assets::*member;
    int points;
};
constexpr FontSize FontSizes[] = {
    {&Assets::font30, 30},
    {&Assets::font20, 20},
    {&Assets::font40, 40},
};

// The fixed pictures and texts, in the order start-up makes them: a picture
// under Media/Images, or a text rendered once in red with font30.
struct FixedAsset {
    SDL_Surface* Assets::*member;
    const char* picture; // file under Media/Images, or null for a text
    const char* text;
    int failCode;
    ShownFrom shown = ShownFrom::Master; // at other sizes than 800x600
};
constexpr FixedAsset FixedAssets[] = {
    {&Assets::backgroundImage, "background.png", nullptr, 1, ShownFrom::EachFrame},
    {&Assets::logoImage, "Logo.png", nullptr, 1},
    {&Assets::arrowsImage, "arrows.png", nullptr, 1},
    {&Assets::textOne, nullptr, "1", 1},
    {&Assets::textTwo, nullptr, "2", 1},
    {&Assets::textFirstCard, nullptr, "First card", 1},
    {&Assets::textSecondCard, nullptr, "Second card", 1},
    {&Assets::vImage, "v.png", nullptr, 1},
    {&Assets::xImage, "x.png", nullptr, 1},
    {&Assets::twoPlayersImage, "2players.png", nullptr, 1},
    {&Assets::p1WinsImage, "p1wins.png", nullptr, 1},
    {&Assets::p2WinsImage, "p2wins.png", nullptr, 1},
    {&Assets::tiedImage, "tied.png", nullptr, 1},
    {&Assets::kaartjeImage, "kaartje.png", nullptr, 1},
    {&Assets::cardBackgroundImage, "cardbackground.png", nullptr, 1},
    {&Assets::randenImage, "randen.png", nullptr, 8},
    {&Assets::pauseImage, "pause.png", nullptr, 1},
    {&Assets::aboutImage, "about.png", nullptr, 1},
};

// Shut-down's order, which is not start-up's: the texts first, then the
// pictures with arrows after x.
constexpr SDL_Surface* Assets::*FreeOrder[] = {
    &Assets::textOne,         &Assets::textTwo,         &Assets::textFirstCard,
    &Assets::textSecondCard,  &Assets::backgroundImage, &Assets::logoImage,
    &Assets::vImage,          &Assets::xImage,          &Assets::arrowsImage,
    &Assets::twoPlayersImage, &Assets::p1WinsImage,     &Assets::p2WinsImage,
    &Assets::tiedImage,       &Assets::kaartjeImage,    &Assets::cardBackgroundImage,
    &Assets::randenImage,     &Assets::pauseImage,      &Assets::aboutImage,
};

static_assert(std::size(FreeOrder) == std::size(FixedAssets), "shut-down frees every fixed asset");

std::string picturePath(const char* file) {
    return std::string("Media/Images/") + file;
}

std::string numberedPath(const char* pattern, int n) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

// A failed start's last line on stderr, which the launcher passes on as it
// is: what could not be done, and why (SDL's error unless `why` is given).
// Returns the step's code.
int startFails(int code, const std::string& what, const char* why = nullptr) {
    if (why == nullptr) {
        why = SDL_GetError();
    }
    std::fprintf(stderr, "quarvel-memory: cannot %s: %s\n", what.c_str(),
                 *why != '\0' ? why : "no reason given");
    return code;
}

// Loads entries 1..count of a numbered series into target[0..count-1]. 0, or
// the number of the first that can't be loaded (the later ones are not tried).
template <size_t N> int loadNumbered(SDL_Surface* (&target)[N], const char* pattern) {
    for (size_t n = 1; n <= N; n++) {
        std::string path = numberedPath(pattern, static_cast<int>(n));
        target[n - 1] = loadImage(path.c_str());
        if (target[n - 1] == nullptr) {
            return startFails(static_cast<int>(n), "load " + path);
        }
        addShownPicture(target[n - 1], ShownFrom::Master, path);
    }
    return 0;
}

int makeFixedAssets() {
    for (const FixedAsset& a : FixedAssets) {
        SDL_Surface*& surface = assets.*a.member;
        surface = a.picture != nullptr ? loadImage(picturePath(a.picture).c_str())
                                       : TTF_RenderText_Blended(assets.font30, a.text, TextRed);
        if (surface == nullptr) {
            return startFails(a.failCode, a.picture != nullptr
                                              ? "load " + picturePath(a.picture)
                                              : std::string("render \"") + a.text + "\"");
        }
        if (a.picture != nullptr) {
            addShownPicture(surface, a.shown, picturePath(a.picture));
        } else {
            addShownText(surface, assets.font30, a.text, TextRed);
        }
    }
    assets.randenParts = visibleParts(assets.randenImage);
    return 0;
}

// The 1.2 compatibility layer defaults to an OpenGL path that costs a software
// GL stack on most desktops; a fixed 800x600 software game gains nothing from
// it. The player's own settings still win. True when the game kept the
// window's framebuffer off OpenGL itself (letWaylandMakeItsFramebuffer).
bool preferLightVideoPath() {
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    const bool framebufferOurs = std::getenv("SDL_FRAMEBUFFER_ACCELERATION") == nullptr;
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    // SDL drops the click that brings the window forward (X11: a press within 10 ms of the focus).
    setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 0);
    return framebufferOurs;
}

// Pictures made at the screen's size come and go while the game runs, many
// megabytes each. glibc would serve them from its heap once the first was
// freed (it raises its threshold for mapping a block of its own to the
// largest one freed), and holes in a heap are seldom given back: mapped
// alone, each goes back to the system when it is freed.
void giveBackLargeBlocks() {
#ifdef __GLIBC__
    constexpr int MapFromBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, MapFromBytes);
#endif
}

// The launcher's --fullscreen. Only the exact value counts, so nothing else
// in the environment starts a fullscreen game by chance.
bool startsFullscreen() {
    const char* value = std::getenv(FullscreenVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// X takes the icon in one request of 4 bytes a pixel and refuses requests
// over 16 MiB, ending the game: 1024x1024 (4 MiB) leaves room to spare.
constexpr long MaxIconPixels = 1024L * 1024;

// SDL's words, 2 and 3 alike, when no video driver could start.
constexpr const char* NoVideoDevice = "No available video device";

// Why SDL found no display: what it was told to look for.
std::string missingDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return std::string("no display answers at ") + variable + "=" + value;
        }
    }
    return "no display to show it on (DISPLAY is not set)";
}

void setWindowIcon() {
    SDL_RWops* stream = openAssetFile(IconPath);
    if (stream == nullptr) {
        return;
    }
    SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
    // A missing, broken or oversized icon leaves the system's default one.
    if (icon != nullptr && long(icon->w) * icon->h <= MaxIconPixels) {
        SDL_WM_SetIcon(icon, nullptr);
    }
    SDL_FreeSurface(icon);
}

// The font directory at `directory`: at least one table, each of which lies
// within the file's `size` bytes.
bool tablesWithin(SDL_RWops* file, long directory, long size) {
    unsigned char header[12]; // version, table count, search hints
    if (!readAt(file, directory, header, sizeof header)) {
        return false;
    }
    int tables = (header[4] << 8) | header[5];
    for (int i = 0; i < tables; i++) {
        unsigned char record[16]; // tag, checksum, offset, length
        if (!readAt(file, directory + 12 + 16L * i, record, sizeof record) ||
            Uint64(bigEndian32(record + 8)) + bigEndian32(record + 12) > Uint64(size)) {
            return false;
        }
    }
    return tables > 0;
}

} // namespace

bool isCompleteFontFile(const char* path) {
    SDL_RWops* file = openAssetFile(path);
    if (file == nullptr) {
        return false;
    }
    long size = SDL_RWseek(file, 0, RW_SEEK_END);
    // A collection ("ttcf") lists its fonts' directories; the first font is
    // the one that opens, and its tables are what must be there.
    unsigned char head[16]; // tag, version, font count, first font's offset
    long directory = 0;
    bool complete = size > 12 && readAt(file, 0, head, 12);
    if (complete && head[0] == 't' && head[1] == 't' && head[2] == 'c' && head[3] == 'f') {
        complete = readAt(file, 0, head, sizeof head) && bigEndian32(head + 8) > 0;
        directory = static_cast<long>(bigEndian32(head + 12));
    }
    complete = complete && tablesWithin(file, directory, size);
    SDL_RWclose(file);
    if (!complete) {
        SDL_SetError("not a whole TrueType font");
    }
    return complete;
}

std::vector<MediaFile> mediaFiles() {
    std::vector<MediaFile> files;
    files.push_back({FontPath, 1});
    for (const FixedAsset& a : FixedAssets) {
        if (a.picture != nullptr) {
            files.push_back({picturePath(a.picture), a.failCode});
        }
    }
    // A missing page N reports N itself, so page 1 shares code 1 and page 7
    // shares code 7 with the card faces.
    for (int n = 1; n <= HelpPageCount; n++) {
        files.push_back({numberedPath(HelpPagePattern, n), n});
    }
    for (int n = 1; n <= CardFaceCount; n++) {
        files.push_back({numberedPath(CardFacePattern, n), CardFaceFailCode});
    }
    return files;
}

void initProcessRecords() {
    initMenuButtons();
    initScreenFader(fader, FadeBlack);
    initBoard(board);
}

int loadCardFaces() {
    return loadNumbered(assets.cardFaces, CardFacePattern) > 0;
}

int startUp() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const bool framebufferOurs = preferLightVideoPath();
    giveBackLargeBlocks();
    const char* drivers = requestVideoDrivers();
    // Audio too, though the game is silent: a machine that can't open it fails
    // the start, as it always has.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) == -1) {
        // Where SDL 2 falls back to a driver that shows nothing (below),
        // SDL 3 beneath the layer finds no video device at all; and neither
        // falls back from the drivers asked for ("x11,wayland not available").
        const char* error = SDL_GetError();
        if (std::strcmp(error, NoVideoDevice) == 0 ||
            (drivers != nullptr && std::strncmp(error, drivers, std::strlen(drivers)) == 0)) {
            return startFails(1, "open the window", missingDisplay().c_str());
        }
        return startFails(1, "start SDL");
    }
    closeOnHangUpAndLauncherDeath();
    if (framebufferOurs) {
        letWaylandMakeItsFramebuffer();
    }
    // No display: fail as the video step would, before a window that nobody
    // can see opens.
    if (videoDriverShowsNothing()) {
        return startFails(1, "open the window", missingDisplay().c_str());
    }
    // Caption and icon go before the video mode, as SDL 1.2 wants the icon.
    SDL_WM_SetCaption(WindowTitle, nullptr);
    setWindowIcon();
    findSdl2Layer(sdl2);
    const bool fullscreen = startsFullscreen() && fullscreenAllowed(windowModes);
    screen =
        SDL_SetVideoMode(ScreenWidth, ScreenHeight, ScreenBpp, fullscreen ? SDL_FULLSCREEN : 0);
    if (screen == nullptr) {
        return startFails(1, "open the window");
    }
    allowResizing();
    choosePresentPath(presenter);
    if (TTF_Init() == -1) {
        return startFails(1, "start SDL_ttf");
    }
    if (!isCompleteFontFile(FontPath)) {
        return startFails(1, std::string("load ") + FontPath);
    }
    for (const FontSize& f : FontSizes) {
        SDL_RWops* file = openAssetFile(FontPath);
        assets.*f.member = file != nullptr ? TTF_OpenFontRW(file, 1, f.points) : nullptr;
        if (assets.*f.member == nullptr) {
            return startFails(1, std::string("load ") + FontPath);
        }
        addShownFont(assets.*f.member, f.points);
    }
    if (int code = makeFixedAssets()) {
        return code;
    }
    if (int page = loadNumbered(assets.helpPages, HelpPagePattern)) {
        return page;
    }
    if (prepareMenuButtons()) {
        return startFails(1, "render the menu's labels");
    }
    createFaderOverlay(fader);
    // Without its overlay the fader could never cover a screen change.
    if (fader.overlay == nullptr) {
        return startFails(1, "make the fader's overlay");
    }
    if (loadCardFaces() > 0) {
        return CardFaceFailCode;
    }
    return 0;
}

void shutDown() {
    stopDrawingInWindow(presenter);
    freeShownPictures();
    freeMenuButtonLabels();
    for (SDL_Surface* Assets::*member : FreeOrder) {
        SDL_FreeSurface(assets.*member);
    }
    freeFaderOverlay(fader);
    for (SDL_Surface* s : assets.cardFaces) {
        SDL_FreeSurface(s);
    }
    for (SDL_Surface* s : assets.helpPages) {
        SDL_FreeSurface(s);
    }
    for (const FontSize& f : FontSizes) {
        TTF_CloseFont(assets.*f.member);
    }
    assets = Assets{};
    TTF_Quit();
    SDL_Quit();
    // SDL_Quit freed the window's surface.
    screen = nullptr;
}
