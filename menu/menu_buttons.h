// The eleven menu buttons of the main, difficulty and pause menus, and the
// actions that steer the program from them.
#pragma once

#include "draw/menu_button.h"

extern MenuButton btnPlay, btnHelp, btnAbout, btnExit;
extern MenuButton btnEasy, btnNormal, btnHard, btnBack;
extern MenuButton btnResume, btnExitToMenu, btnExitGame;

// Each runs inside its button's update, on release. None switches screens:
// they raise pending flags and start fade-outs; the main loop switches.
void onPlay();
void onHelp();
void onAbout();
void onExit();
void onEasy();
void onNormal();
void onHard();
void onBack();
void onResume();
void onExitToMenu();
void onExitGame();

// Which menu a button belongs to; the buttons of a group slide together.
enum class MenuGroup { Main, Difficulty, Pause };

// One row of the menu table: the button, its menu, place, label and action.
struct MenuEntry {
    MenuButton* button;
    MenuGroup group;
    const char* label;
    int x, y;
    MenuAction action;
};

// Main four, difficulty four, pause three: the order of initialisation, of
// label rendering, of the frame updates and of shut-down.
constexpr int MenuButtonCount = 11;
extern const MenuEntry menuTable[MenuButtonCount];

// Where a group starts before its first slide: the main menu sliding in from
// the right edge, the others parked beyond it.
SlideState firstSlideState(MenuGroup group);

// Process set-up, before start-up: every button placed, sliding in from the
// right edge.
void initMenuButtons();

// startUp, after the fonts are open: the main menu slides in, the others are
// parked, and the labels are rendered in red. True at the first label that
// can't be rendered.
bool prepareMenuButtons();

// The menu screen, once per frame: the eight main and difficulty buttons, in
// table order, whichever menu is showing (the other one's are Gone).
void updateMenuScreenButtons(int mouseX, int mouseY, Uint8 mouseButtons);

// The game screen, once per frame: Resume, Exit to Menu, Exit Game.
void updatePauseButtons(int mouseX, int mouseY, Uint8 mouseButtons);

// The main loop, back in the menu after a fade: the main menu slides in.
void setMainMenuSliding(SlideState slideState);

// The Escape key and the "Menu" link: open or close the pause menu.
void setPauseButtonsSliding(SlideState slideState);

// shutDown: frees the eleven labels in table order.
void freeMenuButtonLabels();
