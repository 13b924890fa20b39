// Scaling a picture to another size by one rule for every size: each pixel
// of the result is the average of the source pixels under it, each weighted
// by the share of the pixel it covers (area averaging). The pictures drawn
// at the screen's size are made so from their masters, and the menu's
// background is enlarged so in every frame (draw/shown_pictures.h). At a
// whole factor up every result pixel lies within one source pixel, so that
// is nearest-pixel exactly; at 1.5, 1.8 or 3.6 each source pixel becomes a
// sharp block with at most one blended row and one blended column at its
// edges; down, it averages.
//
// Fixed point: weights in 256ths, rows scaled across first and then blended
// down, each pass rounded to the nearest level, so a channel is within 2
// levels of the exact average in a picture from about 100 pixels wide, and
// within 3 in a smaller one, whose weights in 256ths are coarse. The four
// bytes of a pixel are scaled alike.
#pragma once

#include <SDL/SDL.h>

#include <vector>

// One axis: for each output pixel the first source pixel it covers and
// `taps` weights, one for it and each next source pixel, that sum to 256. A
// larger picture needs 2 taps (a window pixel covers at most two frame
// pixels); a smaller one more.
struct AxisTaps {
    int taps;
    std::vector<int> first;
    std::vector<Uint16> weights; // `taps` per output pixel
};

struct AreaScale {
    int fromW, fromH, toW, toH;
    AxisTaps columns, rows;
    // Source rows already scaled across, one slot per row tap, and which
    // source row each slot holds (-1: none).
    std::vector<Uint32> scaledRows;
    std::vector<int> slotRow;
    // Scaling across with two taps: each window pixel's two weights in the
    // lanes they are multiplied in, 16 bytes a pixel.
    std::vector<Uint16> pairWeights;
};

// Whenever the size the frame is shown at changes: the weights for scaling a
// fromW x fromH picture to toW x toH (each at least 1).
void prepareAreaScale(AreaScale& s, int fromW, int fromH, int toW, int toH);

// The picture scaled from, a row at a time, as 32-bit pixels: each asked for
// once (rows 0 to fromH - 1, in order), and read before the next is asked for.
struct SourceRows {
    const Uint32* (*row)(void* context, int y);
    void* context;
};

// Whenever a picture is scaled: writes the toW x toH picture at `to` (rows
// `toPitch` bytes apart) from `from`. 32-bit pixels. The rows at `to` are
// written past the caches, for another process (the X server) to read.
void scaleArea(AreaScale& s, const SourceRows& from, Uint32* to, int toPitch);

// The same from 32-bit rows `fromPitch` bytes apart.
void scaleArea(AreaScale& s, const Uint32* from, int fromPitch, Uint32* to, int toPitch);
