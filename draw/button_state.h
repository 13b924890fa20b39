// The look and result code shared by menu buttons, text links and card cells.
#pragma once

enum ButtonState : int {
    Hovered = 1,
    Pressed = 2, // a link or a cell: clicked in this frame
    Idle = 4,
};
