// How large the window can be drawn on a screen, for the launcher's fit-scale
// helper. The 1.2 compatibility layer scales the whole 800x600 window by a
// factor (SDL12COMPAT_WINDOW_SCALING) and maps the pointer back; the launcher
// offers it as --scale. Fullscreen, the layer letterboxes the frame instead.
#pragma once

// Factors come in quarters: every multiple of a quarter gives a window of
// whole pixels (200 by 150 per quarter).
constexpr int WindowScaleStepsPerUnit = 4;

// Room --scale auto keeps free beside the window for the desktop's panels and
// docks and the window's own title bar; most desktops need less.
constexpr int PanelRoomWidth = 64;
constexpr int PanelRoomHeight = 120;

// Room any factor must leave for the window manager's frame: a title bar as
// tall as the tallest common ones (about 37 pixels), and borders.
constexpr int TitleBarRoomHeight = 48;
constexpr int FrameRoomWidth = 16;

// --scale auto: the largest multiple of a quarter at which the window and the
// room for panels fit a screen of the given size; 0 when not even a quarter
// does. The launcher applies its limits.
double fittingWindowScale(int screenWidth, int screenHeight);

// --scale FACTOR: the factor itself when the window and its title bar fit the
// screen, else the largest multiple of a quarter that does (0 when none does).
double fittedWindowScale(double factor, int screenWidth, int screenHeight);

// How much larger than 800x600 fullscreen draws the frame on a screen of the
// given size: as large as it fits, its shape kept.
double fullscreenScale(int screenWidth, int screenHeight);
