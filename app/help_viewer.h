// The help viewer: seven full-screen pages with a black strip of three links.
// The main loop runs it once per frame while help is shown and holds its page.
#pragma once

constexpr int LastHelpPage = 6; // index of p7

// The strip under the links, and the links placed by their right edges.
constexpr int HelpStripLeft = 220;
constexpr int HelpStripWidth = 313;
constexpr int HelpStripHeight = 33;
constexpr int HelpLinkTop = 510;
constexpr int PreviousRight = 340;
constexpr int BackRight = 435;
constexpr int NextRight = 530;

// The main loop, before a frame that shows help first: true when page
// `helpPage` (brought into range as below) covers the whole screen.
bool helpCoversScreen(int helpPage);

// The main loop, each frame while help is shown. Draws page `helpPage` with
// its links "Previous" (not on the first page), "Back" and "Next" (not on the
// last); "Previous" acts first, so clicking it on the last page already shows
// "Next" in that frame while the old picture stays until the next. "Back"
// fades out and asks for the menu; the links keep working under the fade. A
// page out of range is brought back to the nearest one first.
void updateHelpViewer(int& helpPage, int mouseX, int mouseY, bool pressedNow, bool buttonDown);
