/*
 * Renders the label anew on each call, tests the pointer against the size of that rendering, then
 * recolours it if needed before drawing and freeing it.
 */
#include "draw/text_link.h"

#include "draw/primitives.h"

static const SDL_Color LinkRed = {255, 0, 0, 0};
static const SDL_Color LinkOrange = {255, 165, 0, 0};
static const SDL_Color LinkDarkGreen = {0, 100, 0, 0};

// Solid renderings are 8-bit with the text in palette entry 1.
static void recolour(SDL_Surface* text, SDL_Color colour) {
    // Rewriting one palette entry changes the colour of the whole text without rendering it again.
    SDL_SetColors(text, &colour, 1, 1);
}

ButtonState drawTextLink(const char* label, int right, int top, int mouseX, int mouseY,
                         bool pressedNow, TTF_Font* font, bool buttonDown) {
    SDL_Surface* text = TTF_RenderText_Solid(font, label, LinkRed);
    if (text == nullptr) {
        return ButtonState::Idle;
    }
    int left = right - text->w;
    bool over = left <= mouseX && mouseX <= right && top <= mouseY && mouseY <= top + text->h;
    ButtonState result = ButtonState::Idle;
    if (over) {
        result = pressedNow ? ButtonState::Pressed : ButtonState::Hovered;
        // Either flag gives dark green, but only pressedNow makes the result Pressed.
        recolour(text, pressedNow || buttonDown ? LinkDarkGreen : LinkOrange);
    }
    blitAt(left, top, text);
    SDL_FreeSurface(text);
    return result;
}
