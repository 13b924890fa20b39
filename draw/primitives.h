// The lowest drawing layer: the window's surface and the few operations every
// screen draws with. Colours are pixel values already mapped to the screen's
// format; nothing here maps colours or keeps state.
#pragma once

#include <SDL/SDL.h>

#include <vector>

// What every frame is drawn on, at 32 bits: the window's video surface, set
// by startUp and freed by SDL_Quit, never by us; or, in an X11 window, a
// surface of the same layout over the window's own pixels where the picture
// is shown, as large as the player sees it, which the presenter makes and
// frees (draw/present.h).
extern SDL_Surface* screen;

// The frame is laid out in 800 by 600 pixels whatever size `screen` has:
// every position and size given to the operations below is one of the
// frame's, and they draw it at the size of `screen`.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int ScreenBpp = 32;

// Where the frame's column x (row y) begins on `screen`: the first screen
// column whose middle lies at or right of it, so that each screen pixel
// shows the frame pixel the pointer reads there (draw/present.h). Edges
// of rectangles that meet in the frame meet on the screen. At 800x600, x.
int screenX(int x);
int screenY(int y);

// Rounds down, below 0 too.
long floorDiv(long a, long b);

// The same rule between any two lengths: where position x of `from`
// pixels begins among `to` pixels.
int scaledEdge(int x, int from, int to);

// Comparisons of screen pixels, in tests and the frame skip's verify mode:
// the bits a player sees, red, green and blue. What the rest of a word holds
// (a 32-bit screen's fourth byte) is up to SDL's blitter of the moment: SDL 3
// underneath writes 0xFF there in a whole blit and leaves 0x00 in a partial one.
inline Uint32 shownBits(const SDL_PixelFormat* format) {
    return format->Rmask | format->Gmask | format->Bmask;
}

// Any screen, any frame: one SDL_FillRect on `screen`. A rectangle of no or
// negative width or height is empty: nothing is drawn.
void fillRect(int x, int y, int w, int h, Uint32 colour);

// Menu buttons, each frame: a frame `t` thick around an inner fill. Five fills
// that tile the box exactly. A box less than 2t wide or high has no inside:
// its top and bottom bars are drawn and the parts that would be negative are
// not.
void drawFramedBox(int x, int y, int w, int h, int t, Uint32 frameColour, Uint32 innerColour);

// Any screen, any frame: the whole surface with its top-left corner at (x, y),
// clipped by the screen, as the screen shows it at its size
// (draw/shown_pictures.h). True when SDL reports the blit failed.
bool blitAt(int x, int y, SDL_Surface* surface);

// How a rendering at the screen's size sits in the place the frame gives it,
// on each axis: at its start, in its middle, or at its end.
enum class Align : Uint8 { Start, Middle, End };

// Texts rendered for the frame, and blitAt and blitCentred: `shown`, drawn
// for something w x h at (x, y) of the frame, at the screen's size. Where
// `shown` is not the size of that place on the screen (a text rendered in
// the font at size), it is aligned in it as given. At 800x600 `shown` is
// w x h and goes at (x, y).
bool blitShown(int x, int y, int w, int h, SDL_Surface* shown, Align across, Align down);

// The card cells, each frame: the part `part` of `picture` with its corner at
// (x, y), as blitAt of the whole would draw that part.
void blitPartAt(int x, int y, SDL_Surface* picture, const SDL_Rect& part);

// Before painting an area that a picture is then drawn over: true when the
// picture is opaque (no alpha, no colour key) and at least w x h, so that
// drawn anywhere it still holds a w x h area, it covers every pixel of that
// area and the paint beneath would never show.
bool coversArea(const SDL_Surface* picture, int w, int h);

// Game screen, each frame: the whole surface centred on (x, y) of `target`;
// halves round down, so an even width puts x on the first column of the right
// half. On `screen`, as it shows the surface at its size. True when SDL
// reports the blit failed.
bool blitCentred(int x, int y, SDL_Surface* surface, SDL_Surface* target);

// Start-up only: decodes a PNG picture and converts it to the display format:
// with per-pixel alpha when the file has an alpha channel or a transparent
// colour, without one (copied, not blended, when drawn) when it is opaque.
// Returns nullptr on any failure, with SDL's error saying why, and leaks
// nothing then; a picture too large for SDL 1.2 to draw fails before it is decoded.
SDL_Surface* loadImage(const char* path);

// loadImage, and the pictures made at the screen's size: the picture as
// decoded, not converted.
SDL_Surface* decodeImage(const char* path);

// Start-up, for a picture drawn over the whole screen in every frame though
// almost all of it is transparent (randen.png, the game screen's frame): the
// rectangles, in the picture's own coordinates, that hold every pixel that is
// not fully transparent. A picture without an alpha channel is one rectangle.
std::vector<SDL_Rect> visibleParts(SDL_Surface* picture);

// The game screen, each frame: blitAt, but of those parts only. The screen
// shows exactly what blitAt of the whole picture shows (a fully transparent
// pixel leaves it as it is) for a fraction of the blending.
void blitPartsAt(int x, int y, SDL_Surface* picture, const std::vector<SDL_Rect>& parts);
