// Night and day looks of the screens.
#include "presentation/theme/ThemeLook.h"

#include "presentation/theme/ThemeModeController.h"

namespace blockhat {

// Builds the fixed night and day looks afresh on each call and picks between them by reading the
// theme setting at that moment, so a caller that keeps a result has to ask again after a switch.
ThemeLook NightLook() {
    return {.panelSprite = "Sprites/Panel/Dark",
            .ink = engine::Color::White(),
            .subtleInk = {0.72f, 0.76f, 0.84f, 1.0f},
            .background = ThemeModeController::kNightBackground,
            .backgroundSprite = "Sprites/Background/Night"};
}

ThemeLook DayLook() {
    return {.panelSprite = "Sprites/Panel/Light",
            .ink = {0.16f, 0.2f, 0.32f, 1.0f},
            .subtleInk = {0.38f, 0.42f, 0.52f, 1.0f},
            .background = engine::Color::White(),
            .backgroundSprite = "Sprites/Background/Day"};
}

ThemeLook CurrentThemeLook() {
    return ThemeModeController::IsDayMode() ? DayLook() : NightLook();
}

}  // namespace blockhat
