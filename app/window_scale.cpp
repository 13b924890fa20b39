/*
 * Works out each axis's scale in quarter steps and takes the tighter one.
 */
#include "app/window_scale.h"

#include <algorithm>

#include "draw/primitives.h"

double fittingWindowScale(int screenWidth, int screenHeight) {
    // Whole steps in integers, so 1320 / 600 lands on 2 exactly.
    const int byWidth = (screenWidth - PanelRoomWidth) * WindowScaleStepsPerUnit / ScreenWidth;
    const int byHeight = (screenHeight - PanelRoomHeight) * WindowScaleStepsPerUnit / ScreenHeight;
    // 1920x1080 gives 9 and 6 steps, so 1.5; negative room becomes 0.
    return std::max(0, std::min(byWidth, byHeight)) / double(WindowScaleStepsPerUnit);
}
