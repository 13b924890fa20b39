/*
 * Draws the current help page and then its links, and lets a pressed link change the page or
 * request the menu.
 */
#include "app/help_viewer.h"

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/text_link.h"

void updateHelpViewer(int& helpPage, int mouseX, int mouseY, bool pressedNow, bool buttonDown) {
    // The page indexes helpPages below, so it must be within 0 to 6 before the picture is drawn.
    if (helpPage > LastHelpPage) {
        helpPage = LastHelpPage;
    } else if (helpPage < 0) {
        helpPage = 0;
    }
    blitAt(0, 0, assets.helpPages[helpPage]);
    fillRect(HelpStripLeft, HelpLinkTop, HelpStripWidth, HelpStripHeight, 0);
    // The range test comes first, so on page 0 the link is neither drawn nor able to take a press.
    if (helpPage > 0 &&
        drawTextLink("Previous", PreviousRight, HelpLinkTop, mouseX, mouseY, pressedNow,
                     assets.font30, buttonDown) == ButtonState::Pressed) {
        helpPage--;
    }
    if (helpPage < LastHelpPage &&
        drawTextLink("Next", NextRight, HelpLinkTop, mouseX, mouseY, pressedNow, assets.font30,
                     buttonDown) == ButtonState::Pressed) {
        helpPage++;
    }
    if (drawTextLink("Back", BackRight, HelpLinkTop, mouseX, mouseY, pressedNow, assets.font30,
                     buttonDown) == ButtonState::Pressed) {
        requestScreen(Screen::Menu);
    }
}
