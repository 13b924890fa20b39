// How large the window can be drawn on a screen. The 1.2 compatibility layer
// scales the whole 800x600 window by a factor (SDL12COMPAT_WINDOW_SCALING) and
// maps the pointer back; the launcher offers it as --scale.
#pragma once

// Factors come in quarters: every multiple of a quarter gives a window of
// whole pixels (200 by 150 per quarter).
constexpr int WindowScaleStepsPerUnit = 4;

// Room kept free beside the window for the desktop's panels and docks and the
// window's own title bar; most desktops need less.
constexpr int PanelRoomWidth = 64;
constexpr int PanelRoomHeight = 120;

// The launcher's fit-scale helper, for --scale auto: the largest multiple of a
// quarter at which the window and the room for panels fit a screen of the
// given size; 0 when not even a quarter does. The launcher applies its limits.
double fittingWindowScale(int screenWidth, int screenHeight);
