// Everything the run loads at start-up and frees at shut-down, and the two ends
// of the run that do it.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>
#include <vector>

constexpr int HelpPageCount = 7;
constexpr int CardFaceCount = 32;

struct Assets {
    TTF_Font* font30;
    TTF_Font* font20;
    TTF_Font* font40;
    SDL_Surface* backgroundImage;
    SDL_Surface* logoImage;
    SDL_Surface* arrowsImage;
    SDL_Surface* textOne; // the pick markers "1" and "2"
    SDL_Surface* textTwo;
    SDL_Surface* textFirstCard;
    SDL_Surface* textSecondCard;
    SDL_Surface* vImage;
    SDL_Surface* xImage;
    SDL_Surface* twoPlayersImage;
    SDL_Surface* p1WinsImage;
    SDL_Surface* p2WinsImage;
    SDL_Surface* tiedImage;
    SDL_Surface* kaartjeImage; // idle, hover and turned cell frames side by side
    SDL_Surface* cardBackgroundImage;
    SDL_Surface* randenImage;          // "randen", edges: the border of board and side panel
    std::vector<SDL_Rect> randenParts; // where randenImage is not transparent
    SDL_Surface* pauseImage;
    SDL_Surface* aboutImage;
    SDL_Surface* helpPages[HelpPageCount];
    SDL_Surface* cardFaces[CardFaceCount]; // face k is drawn with entry k
};

extern Assets assets;

constexpr const char* WindowTitle = "Quarvel Memory (C)";
constexpr const char* FontPath = "Media/arial.ttf";

// Set to 1 by the launcher's --fullscreen (the game itself takes no options):
// the window opens fullscreen, as F11 would make it.
constexpr const char* FullscreenVariable = "QUARVEL_FULLSCREEN";

// The entry point, first. Seeds rand, starts SDL and SDL_ttf, opens the window
// and loads every asset. Returns 0, or the code of the first step that failed,
// which becomes the exit status:
//   1  SDL, a video driver that shows nothing (no display), the video mode,
//      SDL_ttf, a font, a fixed text, a menu label, the fader's overlay, or
//      any picture but those below
//   8  randen.png
//   N  help page N (1 to 7)
//   7  a card face
// A failure's last line on stderr names the file, or the step, and why. A
// missing or unreadable icon is not a failure, nor one too large for the
// window system. On failure nothing loaded so far is freed: the process is
// about to end.
int startUp();

// startUp, last: the 32 card faces in order. 0, or 1 at the first face that
// can't be loaded (the later ones are not tried).
int loadCardFaces();

// The entry point, after the main loop, and only after a successful startUp.
// Frees in this order: the eleven menu labels, the four texts, the pictures,
// the fader's overlay, the card faces, the help pages and the fonts; then
// closes SDL_ttf and SDL.
void shutDown();

// A file start-up reads, relative to the working folder, and the code start-up
// fails with when it is missing or unreadable.
struct MediaFile {
    std::string path;
    int failCode;
};

// The unit tests, to hold start-up's tables to the codes written out by hand:
// every file start-up reads but the optional icon, in the order it reads
// them, from the same tables start-up loads by.
std::vector<MediaFile> mediaFiles();

// startUp, before opening the font: FreeType opens a font whose tail is cut
// off and renders the Latin glyphs near its start, so a damaged install would
// run with whatever survived. True when every table of the font's directory
// (of the first font, in a collection) lies within the file; else false with
// SDL's error saying why.
bool isCompleteFontFile(const char* path);

// Process set-up, before startUp: the menu buttons, the fader with black and
// the board, in that order.
void initProcessRecords();
