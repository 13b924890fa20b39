/*
 * Runs a menu button's life: set-up, label rendering, and one update per frame that hit-tests,
 * slides, draws and fires the action. The current and previous states together detect a release,
 * so updates must come exactly once a frame. The slide offset is shared by the hit test, the
 * drawing and the on-screen test. The label must be rendered before the first update draws it.
 */
#include "draw/menu_button.h"

#include <SDL/SDL_ttf.h>

#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/shown_pictures.h"

void initMenuButton(MenuButton& b, int x, int y, int w, int h, int border, Uint32 frameColour,
                    Uint32 fillColour, const char* label, bool enabled) {
    b.x = static_cast<Sint16>(x);
    b.y = static_cast<Sint16>(y);
    b.w = static_cast<Uint16>(w);
    b.h = static_cast<Uint16>(h);
    b.border = border;
    b.frameColour = frameColour;
    b.fillColour = fillColour;
    b.label = label;
    b.enabled = enabled;
    b.slideOffset = ScreenWidth - x;
    b.slideSpeed = SlideSpeed;
    b.slideState = SlideState::SlidingIn;
    b.labelSurface = nullptr;
}

bool renderMenuButtonLabel(MenuButton& b, SDL_Color colour) {
    b.labelSurface = TTF_RenderText_Blended(assets.font30, b.label.c_str(), colour);
    if (b.labelSurface != nullptr) {
        addShownText(b.labelSurface, assets.font30, b.label.c_str(), colour);
    }
    return b.labelSurface == nullptr;
}

namespace {

struct Rgb {
    Uint8 r, g, b;
};

} // namespace

static Rgb invertedComponents(Uint32 pixel) {
    Rgb c;
    SDL_GetRGB(pixel, screen->format, &c.r, &c.g, &c.b);
    return {static_cast<Uint8>(255 - c.r), static_cast<Uint8>(255 - c.g),
            static_cast<Uint8>(255 - c.b)};
}

// Scale must stay within 0 to 1 so that each product fits a byte; fractions are dropped, so 255 at
// 0.5 gives 127.
static Uint32 mapRgb(Rgb c, double scale) {
    return SDL_MapRGB(screen->format, static_cast<Uint8>(c.r * scale),
                      static_cast<Uint8>(c.g * scale), static_cast<Uint8>(c.b * scale));
}

static void stepSlide(MenuButton& b) {
    if (b.slideState != SlideState::SlidingOut && b.slideState != SlideState::SlidingIn) {
        return;
    }
    b.slideOffset += b.slideSpeed;
    if (b.slideState == SlideState::SlidingIn) {
        if (b.slideOffset <= 0) {
            b.slideState = SlideState::Resting; // keeps the offset it reached
        }
    } else if (b.slideOffset <= -(b.x + b.w)) {
        // The whole button is now past the left edge: with x 500 and w 200, offset -700 puts its
        // left edge at -200. Parking it at offset 310 readies it to slide in again.
        b.slideOffset = GoneLeftEdge - b.x;
        b.slideState = SlideState::Gone;
    }
}

void updateMenuButton(MenuButton& b, Uint8 mouseButtons, int mouseX, int mouseY,
                      MenuAction action) {
    b.prevState = b.state;
    b.state = ButtonState::Idle;
    // A disabled button stays Idle and is neither moved nor drawn.
    if (!b.enabled) {
        return;
    }

    int left = b.x + b.slideOffset;
    bool over = left <= mouseX && mouseX <= left + b.w && b.y <= mouseY && mouseY < b.y + b.h;
    if (over) {
        b.state = (mouseButtons & SDL_BUTTON(1)) && b.slideState == SlideState::Resting
                      ? ButtonState::Pressed
                      : ButtonState::Hovered;
    }

    Rgb frame = invertedComponents(b.frameColour);
    Rgb fill = invertedComponents(b.fillColour);

    stepSlide(b);

    // Taken again because the slide step may have changed the offset.
    left = b.x + b.slideOffset;
    if (b.state == ButtonState::Idle) {
        drawFramedBox(left, b.y, b.w, b.h, b.border, b.frameColour, b.fillColour);
    } else {
        double scale = b.state == ButtonState::Pressed ? 0.5 : 1.0;
        drawFramedBox(left, b.y, b.w, b.h, b.border, mapRgb(frame, scale), mapRgb(fill, scale));
    }
    blitCentred(left + b.w / 2, b.y + b.h / 2, b.labelSurface, screen);

    // Dragging off before releasing gives Pressed, Idle, so coming back as Hovered does not act.
    if (b.state == ButtonState::Hovered && b.prevState == ButtonState::Pressed) {
        action();
    }
}

bool isMenuButtonOnScreen(const MenuButton& b) {
    int left = b.x + b.slideOffset;
    if (left >= ScreenWidth) {
        return false;
    }
    return left + b.w > 0;
}
