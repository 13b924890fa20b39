/*
 * Steps the panel's offset according to AboutState and draws it at AboutRestTop plus that offset,
 * so 0 is the resting place and negative values lie above it.
 */
#include "app/about_panel.h"

#include "app/app_flags.h"
#include "app/assets.h"
#include "draw/primitives.h"

float aboutHiddenOffset() {
    return static_cast<float>(-AboutRestTop - assets.aboutImage->h);
}

static void drawAboutPanel(float aboutOffset) {
    blitAt(AboutLeft, static_cast<int>(aboutOffset + AboutRestTop), assets.aboutImage);
}

void updateAboutPanel(float& aboutOffset) {
    switch (AboutState) {
    case AboutPhase::Arriving:
        aboutOffset += AboutStep;
        if (aboutOffset > 0) {
            AboutState = AboutPhase::Shown;
            aboutOffset = 0;
        }
        drawAboutPanel(aboutOffset);
        break;
    case AboutPhase::Leaving:
        aboutOffset += AboutStep;
        if (aboutOffset + AboutRestTop >= ScreenHeight) {
            // Parked above the screen again so that the next arrival enters from the top. From
            // rest, the 25th step gives about 333.75, and 333.75 + 267 is past 600.
            aboutOffset = aboutHiddenOffset();
            AboutState = AboutPhase::Hidden;
            appFlags.aboutSliding = false;
        } else {
            drawAboutPanel(aboutOffset);
        }
        break;
    case AboutPhase::Hidden:
        break;
    case AboutPhase::Shown:
    default:
        drawAboutPanel(aboutOffset);
        break;
    }
}
