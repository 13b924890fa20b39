/*
 * Keeps the buttons in one table, which set-up, updates, slides and clean-up all walk, so a new
 * button needs a row there and no loop of its own. An action runs from within updateGroups and
 * works through shared state: slide states, appFlags, AboutState, the difficulty and the board's
 * pause flag. Menus change by sliding one group out and another in. Buttons must be initialised
 * before prepareMenuButtons renders their labels.
 */
#include "menu/menu_buttons.h"

#include "app/app_flags.h"
#include "game/board.h"

MenuButton btnPlay, btnHelp, btnAbout, btnExit;
MenuButton btnEasy, btnNormal, btnHard, btnBack;
MenuButton btnResume, btnExitToMenu, btnExitGame;

namespace {

constexpr int ButtonWidth = 200;
constexpr int ButtonHeight = 60;
constexpr int ButtonBorder = 8;
constexpr Uint32 ButtonFrame = 0x505050; // grey 80 on the 32-bit screen
constexpr Uint32 ButtonFill = 0xB4B4B4;  // grey 180
const SDL_Color LabelRed = {255, 0, 0, 0};

} // namespace

// The main and difficulty menus use the same four places (Play and Easy are both at 500, 200), so
// one has to leave as the other arrives. Pause buttons at x 300 are centred: 300 + 200 / 2 = 400.
const MenuEntry menuTable[MenuButtonCount] = {
    {&btnPlay, MenuGroup::Main, "Play", 500, 200, onPlay},
    {&btnHelp, MenuGroup::Main, "Help", 500, 300, onHelp},
    {&btnAbout, MenuGroup::Main, "About", 500, 400, onAbout},
    {&btnExit, MenuGroup::Main, "Exit", 500, 500, onExit},
    {&btnEasy, MenuGroup::Difficulty, "Easy", 500, 200, onEasy},
    {&btnNormal, MenuGroup::Difficulty, "Normal", 500, 300, onNormal},
    {&btnHard, MenuGroup::Difficulty, "Hard", 500, 400, onHard},
    {&btnBack, MenuGroup::Difficulty, "Back", 500, 500, onBack},
    {&btnResume, MenuGroup::Pause, "Resume", 300, 270, onResume},
    {&btnExitToMenu, MenuGroup::Pause, "Exit to Menu", 300, 360, onExitToMenu},
    {&btnExitGame, MenuGroup::Pause, "Exit Game", 300, 450, onExitGame},
};

static void setSliding(MenuGroup group, SlideState slideState) {
    for (const MenuEntry& e : menuTable) {
        if (e.group == group) {
            e.button->slideState = slideState;
        }
    }
}

// The menu screen runs the main and difficulty buttons, the game screen the
// pause buttons, each in table order.
static void updateGroups(bool pause, int mouseX, int mouseY, Uint8 mouseButtons) {
    for (const MenuEntry& e : menuTable) {
        if ((e.group == MenuGroup::Pause) == pause) {
            // The action may change the slide states of other rows during this loop. Play's change
            // reaches the difficulty rows later in the same pass; Back's reaches the main rows in
            // the next frame, as they have already been updated.
            updateMenuButton(*e.button, mouseButtons, mouseX, mouseY, e.action);
        }
    }
}

SlideState firstSlideState(MenuGroup group) {
    return group == MenuGroup::Main ? SlideState::SlidingIn : SlideState::Gone;
}

void initMenuButtons() {
    for (const MenuEntry& e : menuTable) {
        initMenuButton(*e.button, e.x, e.y, ButtonWidth, ButtonHeight, ButtonBorder, ButtonFrame,
                       ButtonFill, e.label, true);
    }
}

bool prepareMenuButtons() {
    for (const MenuEntry& e : menuTable) {
        e.button->slideState = firstSlideState(e.group);
    }
    // Runs after all slide states are set, so a failed label leaves every group placed, but the
    // labels after it unrendered.
    for (const MenuEntry& e : menuTable) {
        if (renderMenuButtonLabel(*e.button, LabelRed)) {
            return true;
        }
    }
    return false;
}

void updateMenuScreenButtons(int mouseX, int mouseY, Uint8 mouseButtons) {
    updateGroups(false, mouseX, mouseY, mouseButtons);
}

void updatePauseButtons(int mouseX, int mouseY, Uint8 mouseButtons) {
    updateGroups(true, mouseX, mouseY, mouseButtons);
}

void setMainMenuSliding(SlideState slideState) {
    setSliding(MenuGroup::Main, slideState);
}

void setPauseButtonsSliding(SlideState slideState) {
    setSliding(MenuGroup::Pause, slideState);
}

void freeMenuButtonLabels() {
    for (const MenuEntry& e : menuTable) {
        SDL_FreeSurface(e.button->labelSurface);
        // A repeated call then passes null, which SDL_FreeSurface ignores.
        e.button->labelSurface = nullptr;
    }
}

static void sendAboutAway() {
    // Turns the panel back even in mid-arrival; Hidden and Leaving need no change.
    if (AboutState == AboutPhase::Shown || AboutState == AboutPhase::Arriving) {
        AboutState = AboutPhase::Leaving;
    }
}

void onPlay() {
    setSliding(MenuGroup::Main, SlideState::SlidingOut);
    setSliding(MenuGroup::Difficulty, SlideState::SlidingIn);
    sendAboutAway();
}

void onHelp() {
    setSliding(MenuGroup::Main, SlideState::SlidingOut);
    sendAboutAway();
    requestScreen(Screen::Help);
}

void onAbout() {
    // Presses while the panel is arriving or leaving are ignored.
    if (AboutState == AboutPhase::Hidden) {
        appFlags.aboutSliding = true;
        AboutState = AboutPhase::Arriving;
    } else if (AboutState == AboutPhase::Shown) {
        AboutState = AboutPhase::Leaving;
    }
}

void onExit() {
    // The slide is what lets the program end: drawMenuScreen waits for Play to be off the screen
    // before it clears `running`.
    setSliding(MenuGroup::Main, SlideState::SlidingOut);
    appFlags.exitRequested = true;
    sendAboutAway();
}

static void chooseDifficulty(Difficulty chosen) {
    setSliding(MenuGroup::Difficulty, SlideState::SlidingOut);
    // Must be set by the time the main loop acts on the request, since the new game is dealt for
    // it.
    difficulty = chosen;
    requestScreen(Screen::Game);
}

void onEasy() {
    chooseDifficulty(Difficulty::Easy);
}

void onNormal() {
    chooseDifficulty(Difficulty::Normal);
}

void onHard() {
    chooseDifficulty(Difficulty::Hard);
}

void onBack() {
    setSliding(MenuGroup::Main, SlideState::SlidingIn);
    setSliding(MenuGroup::Difficulty, SlideState::SlidingOut);
}

void onResume() {
    setSliding(MenuGroup::Pause, SlideState::SlidingOut);
    // This frame's mouse sample is already taken, so the board hears clicks again from the next
    // frame.
    board.pauseOpen = false;
}

// Leaves the board's pauseOpen set, so the board stays deaf to clicks until
// the game screen is left; the next deal clears it.
void onExitToMenu() {
    setSliding(MenuGroup::Pause, SlideState::SlidingOut);
    requestScreen(Screen::Menu);
}

void onExitGame() {
    setSliding(MenuGroup::Pause, SlideState::SlidingOut);
    // pauseOpen stays set here too, so the board takes no further clicks.
    appFlags.quitFromPause = true;
}
