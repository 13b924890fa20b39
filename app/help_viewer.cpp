/*
 * Draws the current help picture with its links on top each frame, and turns a click into a
 * changed page index, which the caller keeps, or a request for the menu.
 */
#include "app/help_viewer.h"

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/text_link.h"

static int pageInRange(int helpPage) {
    // Keeps the index inside assets.helpPages: 7 becomes 6, -1 becomes 0.
    return helpPage > LastHelpPage ? LastHelpPage : helpPage < 0 ? 0 : helpPage;
}

bool helpCoversScreen(int helpPage) {
    return coversArea(assets.helpPages[pageInRange(helpPage)], ScreenWidth, ScreenHeight);
}

void updateHelpViewer(int& helpPage, int mouseX, int mouseY, bool pressedNow, bool buttonDown) {
    helpPage = pageInRange(helpPage);
    blitAt(0, 0, assets.helpPages[helpPage]);
    fillRect(HelpStripLeft, HelpLinkTop, HelpStripWidth, HelpStripHeight, 0);
    if (helpPage > 0 &&
        drawTextLink("Previous", PreviousRight, HelpLinkTop, mouseX, mouseY, pressedNow,
                     assets.font30, buttonDown) == ButtonState::Pressed) {
        helpPage--;
    }
    // Tests the index after Previous may have lowered it; going from page 0 to 1 here, Previous
    // first appears in the next frame.
    if (helpPage < LastHelpPage &&
        drawTextLink("Next", NextRight, HelpLinkTop, mouseX, mouseY, pressedNow, assets.font30,
                     buttonDown) == ButtonState::Pressed) {
        helpPage++;
    }
    if (drawTextLink("Back", BackRight, HelpLinkTop, mouseX, mouseY, pressedNow, assets.font30,
                     buttonDown) == ButtonState::Pressed) {
        // The page stays as it is during the fade; switchScreens sets it to 0 when the menu takes
        // over.
        requestScreen(Screen::Menu);
    }
}
