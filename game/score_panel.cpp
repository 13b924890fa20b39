#include "game/score_panel.h"

#include <SDL/SDL_ttf.h>

#include <cmath>
#include <string>

#include "app/assets.h"
#include "draw/primitives.h"
#include "draw/shown_pictures.h"

static const SDL_Color PanelRed = {255, 0, 0, 0};
static const SDL_Color PanelWhite = {255, 255, 255, 0};

namespace {

struct PanelText {
    FrameText text;
    Align align; // Start: from x 0; End: ending at the panel's right edge
    int top;     // HeadingCentreY for the heading, centred on it instead
    bool centred;
};

FrameText panelText(TTF_Font* font, const char* text) {
    return renderFrameText(font, text, TextLook::Shaded, PanelRed, PanelWhite);
}

} // namespace

void drawScorePanel(int scoreP1, int scoreP2) {
    std::string one = std::to_string(scoreP1);
    std::string two = std::to_string(scoreP2);
    PanelText texts[] = {
        {panelText(assets.font40, one.c_str()), Align::Start, ScoreTop, false},
        {panelText(assets.font40, two.c_str()), Align::End, ScoreTop, false},
        {panelText(assets.font20, "Player 1"), Align::Start, NameTop, false},
        {panelText(assets.font20, "Player 2"), Align::End, NameTop, false},
        {panelText(assets.font30, "Stats"), Align::End, HeadingCentreY, true},
    };
    // Later boxes cover earlier ones: the names cover the scores' top rows.
    for (const PanelText& t : texts) {
        const FrameText& f = t.text;
        if (f.shown == nullptr) {
            continue;
        }
        int x = t.align == Align::Start ? 0 : SidePanelWidth - f.w;
        // Half the height kept exact, then rounded down: 486 for 35 rows, 487 for 34.
        int y = t.centred ? static_cast<int>(std::floor(t.top - f.h / 2.0)) : t.top;
        blitShown(x, y, f.w, f.h, f.shown, t.align, t.centred ? Align::Middle : Align::Start);
    }
    for (const PanelText& t : texts) {
        SDL_FreeSurface(t.text.shown);
    }
}
