// The foot of the side panel: "Stats", both names and both scores.
#pragma once

constexpr int SidePanelWidth = 180;
constexpr int ScoreTop = 550;
constexpr int NameTop = 530;
constexpr int HeadingCentreY = 504; // "Stats" is centred on this row

// The game screen, once per frame, before it draws the panel's bars. Renders,
// draws and frees five texts in red on white boxes; player one's are
// left-aligned at x 0, player two's and the heading end at x 180. Scores may
// be negative. A text that can't be rendered is left out.
void drawScorePanel(int scoreP1, int scoreP2);
