/*
 * Composes a game frame back to front and feeds the mouse to the turn rules on the way. One click
 * value, sampled first, serves the cells, the message link and the "Menu" link. Picks change the
 * Board while the cells are being drawn, so the side panel drawn afterwards already shows their
 * faces and scores. The message is settled last, from the phase those picks leave behind.
 */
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
    // 400 is the fixed point: a left edge of 300 gives 400, while 500 gives 600 + 147.5, cut to
    // 747.
    float c = static_cast<float>(resumeLeft) + 100;
    return static_cast<int>(c + (c - 400) * 295 / 400);
}

static bool inVerdict(const Board& b) {
    return b.phase == TurnPhase::P1Verdict || b.phase == TurnPhase::P2Verdict;
}

static void updateCells(Board& b, int mouseX, int mouseY, bool click) {
    // Read once for the whole pass. A pick may start a verdict midway, but the gaps between cells
    // let only one cell take the click.
    bool verdict = inVerdict(b);
    for (int r = 0; r < BoardRows; r++) {
        for (int c = 0; c < BoardColumns; c++) {
            if (updateCardCell(b.cells[c][r], mouseX, mouseY, click && !verdict) ==
                ButtonState::Pressed) {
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
    // Column 3, row 2 puts the marker at 237 + 225 = 462, 37 + 150 = 187.
    if (b.firstCol != -1) {
        blitCentred(CellCentreX + CellPitch * b.firstCol, CellCentreY + CellPitch * b.firstRow,
                    assets.textOne, screen);
    }
    if (b.secondCol != -1) {
        blitCentred(CellCentreX + CellPitch * b.secondCol, CellCentreY + CellPitch * b.secondRow,
                    assets.textTwo, screen);
    }
    blitCentred(PanelCentreX, FirstCardLabelY, assets.textFirstCard, screen);
    blitCentred(PanelCentreX, SecondCardLabelY, assets.textSecondCard, screen);
}

static SDL_Surface* resultBanner(const Board& b) {
    switch (gameResult(b)) {
    case GameResult::PlayerOneWins:
        return assets.p1WinsImage;
    case GameResult::PlayerTwoWins:
        return assets.p2WinsImage;
    default:
        return assets.tiedImage;
    }
}

static void drawVerdictMark(const Board& b) {
    if (b.verdict != Verdict::Match && b.verdict != Verdict::NoMatch) {
        return;
    }
    blitCentred(PanelCentreX, VerdictMarkY,
                b.verdict == Verdict::Match ? assets.vImage : assets.xImage, screen);
    blitAt(ArrowsLeft, ArrowsTop, assets.arrowsImage);
}

void runGameFrame(Board& b, int mouseX, int mouseY, Uint8 mouseButtons) {
    bool click = sampleGameMouse(b, mouseButtons);
    const char* message = AhaMessage;

    // An opaque card background over the whole board area hides the blue.
    if (!coversArea(assets.cardBackgroundImage, ScreenWidth - SidePanelWidth, ScreenHeight)) {
        fillBoardArea();
    }
    blitAt(SidePanelWidth, 0, assets.cardBackgroundImage);
    // Taken before the cells are updated, because a second pick there can itself start a verdict.
    bool verdictAtStart = inVerdict(b);
    updateCells(b, mouseX, mouseY, click);
    if (verdictAtStart) {
        message = verdictMessage(b);
    }

    drawPickedFaces(b);
    drawScorePanel(b.scoreP1, b.scoreP2);
    Uint32 blue = boardBlue();
    // The bars must follow the texts, whose boxes reach into them: a 35-row heading starts at row
    // 486, under the bar that fills rows 479 to 488.
    for (const SDL_Rect& bar : SidePanelBars) {
        fillRect(bar.x, bar.y, bar.w, bar.h, blue);
    }
    blitPartsAt(0, 0, assets.randenImage, assets.randenParts);
    if (b.matchCount == PairCount) {
        blitAt(BannerLeft, BannerTop, resultBanner(b));
    }

    message = phaseMessage(b, message);
    ButtonState said = drawTextLink(message, MessageRight, MessageTop, mouseX, mouseY, click,
                                    assets.font20, b.mouseDown);
    // The link can be pressed in any phase, so a press while a card is still to be picked falls
    // through and changes nothing.
    if (said == ButtonState::Pressed && inVerdict(b)) {
        acknowledgeVerdict(b);
    } else {
        drawVerdictMark(b);
    }

    if (drawTextLink("Menu", MenuLinkRight, MenuLinkTop, mouseX, mouseY, click, assets.font20,
                     b.mouseDown) == ButtonState::Pressed) {
        // While this is set, sampleGameMouse reports no click, which keeps the board and both
        // links still behind the menu.
        b.pauseOpen = true;
        setPauseButtonsSliding(SlideState::SlidingIn);
    }

    blitCentred(pausePictureX(btnResume.x + btnResume.slideOffset), PausePictureY,
                assets.pauseImage, screen);
    updatePauseButtons(mouseX, mouseY, mouseButtons);
}
