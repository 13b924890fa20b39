/*
 * Works out how far the 800x600 frame can be enlarged on a given screen, less some reserved room
 * for a window.
 */
#include "packaging/window_scale.h"

#include <algorithm>

#include "draw/primitives.h"

// The most quarters at which the window and the given room fit. Whole steps in
// integers, so 1320 / 600 lands on 2 exactly.
static int quartersThatFit(int screenWidth, int screenHeight, int roomWidth, int roomHeight) {
    // Multiplied before dividing to keep the quarters. On 1920x1080 with panel room: 1856 * 4 /
    // 800 = 9 and 960 * 4 / 600 = 6, so 6 quarters, or 1.5.
    const int byWidth = (screenWidth - roomWidth) * WindowScaleStepsPerUnit / ScreenWidth;
    const int byHeight = (screenHeight - roomHeight) * WindowScaleStepsPerUnit / ScreenHeight;
    // A screen smaller than the room gives a negative count, raised to 0.
    return std::max(0, std::min(byWidth, byHeight));
}

double fittingWindowScale(int screenWidth, int screenHeight) {
    return quartersThatFit(screenWidth, screenHeight, PanelRoomWidth, PanelRoomHeight) /
           double(WindowScaleStepsPerUnit);
}

double fittedWindowScale(double factor, int screenWidth, int screenHeight) {
    // A factor that fits is returned unrounded, so 1.6 stays 1.6.
    if (factor * ScreenWidth + FrameRoomWidth <= screenWidth &&
        factor * ScreenHeight + TitleBarRoomHeight <= screenHeight) {
        return factor;
    }
    return quartersThatFit(screenWidth, screenHeight, FrameRoomWidth, TitleBarRoomHeight) /
           double(WindowScaleStepsPerUnit);
}

double fullscreenScale(int screenWidth, int screenHeight) {
    return std::max(
        0.0, std::min(screenWidth / double(ScreenWidth), screenHeight / double(ScreenHeight)));
}
