#include "game/game_screen.h"

#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/text_link.h"
#include "game/card_cell.h"
#include "game/score_panel.h"
#include "game/turn_rules.h"
#include "menu/menu_buttons.h"

static Uint32 boardBlue() {
    return SDL_MapRGB(screen->format, 0, 191, 255);
}

void fillBoardArea() {
    fillRect(SidePanelWidth, 0, ScreenWidth - SidePanelWidth, ScreenHeight, boardBlue());
}

int pausePictureX(int resumeLeft) {
    float c = static_cast<float>(resumeLeft) + 100;
    return static_cast<int>(c + (c - 400) * 295 / 400);
}

// The bars that divide the side panel, drawn over its texts.
static const SDL_Rect SidePanelBars[] = {
    {0, 0, 180, 10},     // along the top
    {180, 453, 10, 147}, // the panel's right edge, message row to bottom
    {0, 479, 180, 10},   // below the message
    {0, 520, 180, 5},    // above the names
    {88, 525, 5, 65},    // between the players
    {70, 488, 10, 35},   // right of the "Menu" link
    {0, 590, 180, 10},   // along the bottom
};

constexpr int FirstFaceY = 135;
constexpr int SecondFaceY = 350;
constexpr int PanelCentreX = 90;
constexpr int VerdictMarkY = 227;
constexpr int MessageRight = 180;
constexpr int MessageTop = 454;
constexpr int MenuLinkRight = 58;
constexpr int MenuLinkTop = 494;
constexpr int PausePictureY = 125;

static bool inVerdict(const Board& b) {
    return b.phase == P1Verdict || b.phase == P2Verdict;
}

static void updateCells(Board& b, int mouseX, int mouseY, bool click) {
    bool verdict = inVerdict(b);
    for (int r = 0; r < BoardRows; r++) {
        for (int c = 0; c < BoardColumns; c++) {
            if (updateCardCell(b.cells[c][r], mouseX, mouseY, click && !verdict) == Pressed) {
                applyPick(b, c, r);
            }
        }
    }
}

static void drawPickedFaces(const Board& b) {
    if (b.firstFace >= 0) {
        blitCentred(PanelCentreX, FirstFaceY, assets.cardFaces[b.firstFace], screen);
    }
    if (b.secondFace >= 0) {
        blitCentred(PanelCentreX, SecondFaceY, assets.cardFaces[b.secondFace], screen);
    }
    if (b.firstCol != -1) {
        blitCentred(CellCentreX + CellPitch * b.firstCol, CellCentreY + CellPitch * b.firstRow,
                    assets.textOne, screen);
    }
    if (b.secondCol != -1) {
        blitCentred(CellCentreX + CellPitch * b.secondCol, CellCentreY + CellPitch * b.secondRow,
                    assets.textTwo, screen);
    }
    blitCentred(PanelCentreX, 25, assets.textFirstCard, screen);
    blitCentred(PanelCentreX, 240, assets.textSecondCard, screen);
}

static SDL_Surface* resultBanner(const Board& b) {
    switch (gameResult(b)) {
    case PlayerOneWins:
        return assets.p1WinsImage;
    case PlayerTwoWins:
        return assets.p2WinsImage;
    default:
        return assets.tiedImage;
    }
}

static void drawVerdictMark(const Board& b) {
    if (b.verdict != Match && b.verdict != NoMatch) {
        return;
    }
    blitCentred(PanelCentreX, VerdictMarkY, b.verdict == Match ? assets.vImage : assets.xImage,
                screen);
    blitAt(1, 422, assets.arrowsImage);
}

void runGameFrame(Board& b, int mouseX, int mouseY, Uint8 mouseButtons) {
    bool click = sampleGameMouse(b, mouseButtons);
    const char* message = AhaMessage;

    fillBoardArea();
    blitAt(SidePanelWidth, 0, assets.cardBackgroundImage);
    bool verdictAtStart = inVerdict(b);
    updateCells(b, mouseX, mouseY, click);
    if (verdictAtStart) {
        message = verdictMessage(b);
    }

    drawPickedFaces(b);
    drawScorePanel(b.scoreP1, b.scoreP2);
    Uint32 blue = boardBlue();
    for (const SDL_Rect& bar : SidePanelBars) {
        fillRect(bar.x, bar.y, bar.w, bar.h, blue);
    }
    blitPartsAt(0, 0, assets.randenImage, assets.randenParts);
    if (b.matchCount == PairCount) {
        blitAt(190, 0, resultBanner(b));
    }

    message = phaseMessage(b, message);
    ButtonState said = drawTextLink(message, MessageRight, MessageTop, mouseX, mouseY, click,
                                    assets.font20, b.mouseDown);
    if (said == Pressed && inVerdict(b)) {
        acknowledgeVerdict(b);
    } else {
        drawVerdictMark(b);
    }

    if (drawTextLink("Menu", MenuLinkRight, MenuLinkTop, mouseX, mouseY, click, assets.font20,
                     b.mouseDown) == Pressed) {
        b.pauseOpen = true;
        setPauseButtonsSliding(SlidingIn);
    }

    blitCentred(pausePictureX(btnResume.x + btnResume.slideOffset), PausePictureY,
                assets.pauseImage, screen);
    updatePauseButtons(mouseX, mouseY, mouseButtons);
}
