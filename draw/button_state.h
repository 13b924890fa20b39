// The look and result code shared by menu buttons, text links and card cells.
#pragma once

#include <SDL/SDL.h>

// Scoped, so that a ButtonState can't be handed to or compared with the
// other small codes (SlideState, FaderState, ...) that share its values.
enum class ButtonState : Sint32 {
    Unset = 0, // a menu button before its first update
    Hovered = 1,
    Pressed = 2, // a link or a cell: clicked in this frame
    Idle = 4,
};
