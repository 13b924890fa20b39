// Every picture and fixed text as the screen shows it. The frame is laid out
// in 800x600 pixels; `screen` has the size the player sees it at. Where that
// is 800x600 each picture is drawn as start-up loaded it. At any other size
// it is drawn from a copy made at that size on its first draw there: a
// picture from its master in Media/4x (art rasterised four times as large)
// averaged down, a text rendered anew in the font at that size. The copies
// go when the screen changes size, and the least recently drawn go when they
// take more than a few screens' worth of memory.
//
// The drifting menu background is too large to copy at size (190 MB at 3.6
// times): the part under the screen is enlarged from its own pixels in
// every frame instead. A picture whose master is missing or broken is
// enlarged the same way, once, and the game says so once.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "draw/area_scale.h"

// The masters' folder beside Media's pictures, and how much larger they are.
constexpr const char* MasterFolder = "Media/4x/";
constexpr int MasterScale = 4;

enum class ShownFrom : Uint8 {
    Master = 1,    // Media/4x/<path>, else the picture enlarged
    Text = 2,      // rendered blended in `font` at size
    Enlarged = 3,  // the picture's own pixels, averaged to the size
    EachFrame = 4, // the part on the screen, enlarged in every frame
};

// A part of a picture drawn alone (blitPartsAt), copied alone at size.
struct ShownPart {
    SDL_Rect part;
    SDL_Surface* shown;
};

struct ShownPicture {
    SDL_Surface* picture; // as start-up loaded or rendered it
    ShownFrom from;
    std::string source; // the file under Media, or the text
    TTF_Font* font;
    SDL_Color colour;
    SDL_Surface* shown; // at the screen's size, made on its first draw there
    Uint32 lastDrawn;   // the frame count of its last draw
    AreaScale scale;    // EachFrame: from the part on the screen to its size there
    std::vector<ShownPart> parts;
};

struct ShownFont {
    TTF_Font* font; // start-up's
    int points;
    TTF_Font* shown; // at the screen's size, opened on first use
};

struct ShownPictures {
    int w, h; // the size of the screen the copies were made for
    std::vector<ShownPicture> pictures;
    std::unordered_map<const SDL_Surface*, size_t> index;
    std::vector<ShownFont> fonts;
    size_t shownBytes;                   // the copies' pixels
    Uint32 frame;                        // frames drawn, for the least recently drawn
    std::vector<std::string> saidBroken; // masters the game said it could not load
};

// The one table of the process.
extern ShownPictures shownPictures;

// startUp, for each picture and font as it is loaded or rendered; the fader
// for its overlay. `path` is the file's, under Media.
void addShownPicture(SDL_Surface* picture, ShownFrom from, const std::string& path = "");
void addShownText(SDL_Surface* text, TTF_Font* font, const char* label, SDL_Color colour);
void addShownFont(TTF_Font* font, int points);

// When a picture's pixels change (the fader's overlay refilled) or it is freed.
void forgetShown(SDL_Surface* picture);

// shutDown, before freeing the pictures and fonts: every copy and the tables.
void freeShownPictures();

// The main loop, at the start of each frame drawn: counts it, and lets go of
// the copies when the screen has changed size (back to 800x600 too).
void nextShownFrame();

// The drawing primitives, at a size other than 800x600: what to draw for
// `picture`, made now if it has no copy at this size, w x h (where it is
// drawn, so one that always stands in one place covers its place exactly).
// The picture itself when it is no picture of the table, or is drawn each
// frame, or the copy cannot be made.
SDL_Surface* shownPicture(SDL_Surface* picture, int w, int h);

// blitPartsAt, at a size other than 800x600: a copy of each of `parts` of
// `picture`, drawn with its corner at (x, y) in the frame, each made alone
// (a frame over the whole screen that is almost all see-through is a few
// thin strips) and all from one reading of the master, for the parts and
// place of the first draw at this size. Empty when they cannot be made.
const std::vector<ShownPart>& shownParts(SDL_Surface* picture, const std::vector<SDL_Rect>& parts,
                                         int x, int y);

// True for a picture whose part on the screen is enlarged in every frame;
// blitAt then draws it so, its corner at (x, y) in the frame.
bool drawnEachFrame(SDL_Surface* picture, int x, int y);

// The font to render in at the screen's size: start-up's at 800x600, or
// where no other can be opened.
TTF_Font* shownFont(TTF_Font* font);

// The text links and the score panel, each frame: `label` rendered in the
// font at the screen's size, solid or shaded, and w x h, the size it has in
// the frame (rendered in `font`). `shown` is null when it cannot be
// rendered; the caller frees it.
enum class TextLook : Uint8 { Solid, Shaded };
struct FrameText {
    SDL_Surface* shown;
    int w, h;
};
FrameText renderFrameText(TTF_Font* font, const char* label, TextLook look, SDL_Color ink,
                          SDL_Color paper);
