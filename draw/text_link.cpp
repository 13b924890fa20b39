/*
 * Renders a label anew on each call, tests the pointer against its size in the frame, and
 * recolours the finished rendering through its palette before drawing and freeing it.
 */
#include "draw/text_link.h"

#include "draw/primitives.h"
#include "draw/shown_pictures.h"

static const SDL_Color LinkRed = {255, 0, 0, 0};
static const SDL_Color LinkOrange = {255, 165, 0, 0};
static const SDL_Color LinkDarkGreen = {0, 100, 0, 0};

// Solid renderings are 8-bit with the text in palette entry 1.
static void recolour(SDL_Surface* text, SDL_Color colour) {
    SDL_SetColors(text, &colour, 1, 1);
}

ButtonState drawTextLink(const char* label, int right, int top, int mouseX, int mouseY,
                         bool pressedNow, TTF_Font* font, bool buttonDown) {
    // Solid text has no background, so the second colour has no effect here.
    FrameText text = renderFrameText(font, label, TextLook::Solid, LinkRed, LinkRed);
    if (text.shown == nullptr) {
        return ButtonState::Idle;
    }
    // The width is the one in the 800x600 frame, not the rendering's own, so the hot area keeps
    // its size at any screen size: right 700 and width 120 give columns 580 to 700.
    int left = right - text.w;
    bool over = left <= mouseX && mouseX <= right && top <= mouseY && mouseY <= top + text.h;
    ButtonState result = ButtonState::Idle;
    if (over) {
        result = pressedNow ? ButtonState::Pressed : ButtonState::Hovered;
        recolour(text.shown, pressedNow || buttonDown ? LinkDarkGreen : LinkOrange);
    }
    blitShown(left, top, text.w, text.h, text.shown, Align::End, Align::Start);
    SDL_FreeSurface(text.shown);
    return result;
}
