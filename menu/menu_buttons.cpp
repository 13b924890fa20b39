#include "menu/menu_buttons.h"

#include "app/app_flags.h"
#include "draw/screen_fader.h"
#include "game/board.h"

MenuButton btnPlay, btnHelp, btnAbout, btnExit;
MenuButton btnEasy, btnNormal, btnHard, btnBack;
MenuButton btnResume, btnExitToMenu, btnExitGame;

constexpr int ButtonWidth = 200;
constexpr int ButtonHeight = 60;
constexpr int ButtonBorder = 8;
constexpr Uint32 ButtonFrame = 0x505050; // grey 80 on the 32-bit screen
constexpr Uint32 ButtonFill = 0xB4B4B4;  // grey 180
static const SDL_Color LabelRed = {255, 0, 0, 0};

const MenuEntry menuTable[MenuButtonCount] = {
    {&btnPlay, "Play", 500, 200, onPlay},
    {&btnHelp, "Help", 500, 300, onHelp},
    {&btnAbout, "About", 500, 400, onAbout},
    {&btnExit, "Exit", 500, 500, onExit},
    {&btnEasy, "Easy", 500, 200, onEasy},
    {&btnNormal, "Normal", 500, 300, onNormal},
    {&btnHard, "Hard", 500, 400, onHard},
    {&btnBack, "Back", 500, 500, onBack},
    {&btnResume, "Resume", 300, 270, onResume},
    {&btnExitToMenu, "Exit to Menu", 300, 360, onExitToMenu},
    {&btnExitGame, "Exit Game", 300, 450, onExitGame},
};

static MenuButton* const mainMenu[] = {&btnPlay, &btnHelp, &btnAbout, &btnExit};
static MenuButton* const difficultyMenu[] = {&btnEasy, &btnNormal, &btnHard, &btnBack};
static MenuButton* const pauseMenu[] = {&btnResume, &btnExitToMenu, &btnExitGame};

template <int N> static void setSliding(MenuButton* const (&group)[N], int slideState) {
    for (MenuButton* b : group) {
        b->slideState = slideState;
    }
}

void initMenuButtons() {
    for (const MenuEntry& e : menuTable) {
        initMenuButton(*e.button, e.x, e.y, ButtonWidth, ButtonHeight, ButtonBorder, ButtonFrame,
                       ButtonFill, e.label, true);
    }
}

bool prepareMenuButtons() {
    setSliding(mainMenu, SlidingIn);
    setSliding(difficultyMenu, Gone);
    setSliding(pauseMenu, Gone);
    for (const MenuEntry& e : menuTable) {
        if (renderMenuButtonLabel(*e.button, LabelRed)) {
            return true;
        }
    }
    return false;
}

void updateMenuScreenButtons(int mouseX, int mouseY, Uint8 mouseButtons) {
    for (int i = 0; i < MenuScreenButtonCount; i++) {
        updateMenuButton(*menuTable[i].button, mouseButtons, mouseX, mouseY, menuTable[i].action);
    }
}

void updatePauseButtons(int mouseX, int mouseY, Uint8 mouseButtons) {
    for (int i = MenuScreenButtonCount; i < MenuButtonCount; i++) {
        updateMenuButton(*menuTable[i].button, mouseButtons, mouseX, mouseY, menuTable[i].action);
    }
}

void setMainMenuSliding(int slideState) {
    setSliding(mainMenu, slideState);
}

void setPauseButtonsSliding(int slideState) {
    setSliding(pauseMenu, slideState);
}

void freeMenuButtonLabels() {
    for (const MenuEntry& e : menuTable) {
        SDL_FreeSurface(e.button->labelSurface);
        e.button->labelSurface = nullptr;
    }
}

static void sendAboutAway() {
    if (AboutState == AboutShown || AboutState == AboutArriving) {
        AboutState = AboutLeaving;
    }
}

static void fadeOut() {
    startFadeOut(fader, ScreenFadeFrames, FadeBlack);
}

static void setPending(bool menu, bool game, bool help) {
    appFlags.pendingMenu = menu;
    appFlags.pendingGame = game;
    appFlags.pendingHelp = help;
}

void onPlay() {
    setSliding(mainMenu, SlidingOut);
    setSliding(difficultyMenu, SlidingIn);
    sendAboutAway();
}

void onHelp() {
    setSliding(mainMenu, SlidingOut);
    setPending(false, false, true);
    sendAboutAway();
    fadeOut();
}

void onAbout() {
    if (AboutState == AboutHidden) {
        appFlags.aboutSliding = true;
        AboutState = AboutArriving;
    } else if (AboutState == AboutShown) {
        AboutState = AboutLeaving;
    }
}

void onExit() {
    setSliding(mainMenu, SlidingOut);
    appFlags.exitRequested = true;
    sendAboutAway();
}

static void chooseDifficulty(int chosen) {
    setSliding(difficultyMenu, SlidingOut);
    setPending(false, true, false);
    difficulty = chosen;
    fadeOut();
}

void onEasy() {
    chooseDifficulty(Easy);
}

void onNormal() {
    chooseDifficulty(Normal);
}

void onHard() {
    chooseDifficulty(Hard);
}

void onBack() {
    setSliding(mainMenu, SlidingIn);
    setSliding(difficultyMenu, SlidingOut);
}

void onResume() {
    setSliding(pauseMenu, SlidingOut);
    board.pauseOpen = false;
}

// Leaves the board's pauseOpen set, so the board stays deaf to clicks until
// the game screen is left; the next deal clears it.
void onExitToMenu() {
    setSliding(pauseMenu, SlidingOut);
    setPending(true, false, false);
    fadeOut();
}

void onExitGame() {
    setSliding(pauseMenu, SlidingOut);
    appFlags.quitFromPause = true;
}
