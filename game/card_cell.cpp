/*
 * Draws one cell and reports a turn, leaving the recording and scoring of the pick to the caller.
 * The pointer is tested only for a face-down cell still in play.
 */
#include "game/card_cell.h"

#include "app/assets.h"
#include "draw/primitives.h"

static void drawFrame(const CardCell& cell, int frameX) {
    const SDL_Rect source = {static_cast<Sint16>(frameX), 0, CellSize, CellSize};
    blitPartAt(cell.rect.x, cell.rect.y, assets.kaartjeImage, source);
}

ButtonState updateCardCell(CardCell& cell, int mouseX, int mouseY, bool click) {
    if (!cell.inPlay) {
        return ButtonState::Idle;
    }
    if (cell.state == CardState::Turned) {
        drawFrame(cell, TurnedFrameX);
        return ButtonState::Idle;
    }
    const SDL_Rect& r = cell.rect;
    bool over = r.x <= mouseX && mouseX <= r.x + r.w && r.y <= mouseY && mouseY <= r.y + r.h;
    if (!over) {
        drawFrame(cell, IdleFrameX);
        return ButtonState::Idle;
    }
    if (!click) {
        drawFrame(cell, HoverFrameX);
        return ButtonState::Hovered;
    }
    // The Turned test above catches this cell on later frames, so one turn reports Pressed once.
    cell.state = CardState::Turned;
    drawFrame(cell, TurnedFrameX);
    return ButtonState::Pressed;
}
