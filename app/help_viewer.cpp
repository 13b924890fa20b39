#include "app/help_viewer.h"

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/screen_fader.h"
#include "draw/text_link.h"

constexpr int LinkTop = 510;

void updateHelpViewer(int& helpPage, int mouseX, int mouseY, bool pressedNow, bool buttonDown) {
    if (helpPage > LastHelpPage) {
        helpPage = LastHelpPage;
    }
    blitAt(0, 0, assets.helpPages[helpPage]);
    fillRect(220, LinkTop, 313, 33, 0);
    if (helpPage > 0 && drawTextLink("Previous", 340, LinkTop, mouseX, mouseY, pressedNow,
                                     assets.font30, buttonDown) == Pressed) {
        helpPage--;
    }
    if (helpPage < LastHelpPage && drawTextLink("Next", 530, LinkTop, mouseX, mouseY, pressedNow,
                                                assets.font30, buttonDown) == Pressed) {
        helpPage++;
    }
    if (drawTextLink("Back", 435, LinkTop, mouseX, mouseY, pressedNow, assets.font30, buttonDown) ==
        Pressed) {
        startFadeOut(fader, ScreenFadeFrames, FadeBlack);
        appFlags.pendingMenu = true;
    }
}

float aboutHiddenOffset() {
    return static_cast<float>(-AboutRestTop - assets.aboutImage->h);
}

static void drawAboutPanel(float aboutOffset) {
    blitAt(AboutLeft, static_cast<int>(aboutOffset + AboutRestTop), assets.aboutImage);
}

void updateAboutPanel(float& aboutOffset) {
    switch (AboutState) {
    case AboutArriving:
        aboutOffset += AboutStep;
        if (aboutOffset > 0) {
            AboutState = AboutShown;
            aboutOffset = 0;
        }
        drawAboutPanel(aboutOffset);
        break;
    case AboutLeaving:
        aboutOffset += AboutStep;
        if (aboutOffset + AboutRestTop >= ScreenHeight) {
            aboutOffset = aboutHiddenOffset();
            AboutState = AboutHidden;
            appFlags.aboutSliding = false;
        } else {
            drawAboutPanel(aboutOffset);
        }
        break;
    case AboutHidden:
        break;
    default:
        drawAboutPanel(aboutOffset);
        break;
    }
}
