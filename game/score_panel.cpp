#include "game/score_panel.h"

#include <SDL/SDL_ttf.h>

#include <cmath>
#include <string>

#include "app/assets.h"
#include "draw/primitives.h"

static const SDL_Color PanelRed = {255, 0, 0, 0};
static const SDL_Color PanelWhite = {255, 255, 255, 0};

namespace {

enum class Align { Left, Right };

struct PanelText {
    SDL_Surface* surface;
    Align align;
    int top; // HeadingCentreY for the heading, centred on it instead
    bool centred;
};

} // namespace

void drawScorePanel(int scoreP1, int scoreP2) {
    std::string one = std::to_string(scoreP1);
    std::string two = std::to_string(scoreP2);
    PanelText texts[] = {
        {TTF_RenderText_Shaded(assets.font40, one.c_str(), PanelRed, PanelWhite), Align::Left,
         ScoreTop, false},
        {TTF_RenderText_Shaded(assets.font40, two.c_str(), PanelRed, PanelWhite), Align::Right,
         ScoreTop, false},
        {TTF_RenderText_Shaded(assets.font20, "Player 1", PanelRed, PanelWhite), Align::Left,
         NameTop, false},
        {TTF_RenderText_Shaded(assets.font20, "Player 2", PanelRed, PanelWhite), Align::Right,
         NameTop, false},
        {TTF_RenderText_Shaded(assets.font30, "Stats", PanelRed, PanelWhite), Align::Right,
         HeadingCentreY, true},
    };
    // Later boxes cover earlier ones: the names cover the scores' top rows.
    for (const PanelText& t : texts) {
        if (t.surface == nullptr) {
            continue;
        }
        int x = t.align == Align::Left ? 0 : SidePanelWidth - t.surface->w;
        // Half the height kept exact, then rounded down: 486 for 35 rows, 487 for 34.
        int y = t.centred ? static_cast<int>(std::floor(t.top - t.surface->h / 2.0)) : t.top;
        blitAt(x, y, t.surface);
    }
    for (const PanelText& t : texts) {
        SDL_FreeSurface(t.surface);
    }
}
