// The colours and panel sprites a screen uses in the current theme, so that every screen has a night
// and a day version.
#pragma once

#include <string>

#include "engine/Math.h"

namespace blockhat {

struct ThemeLook {
    std::string panelSprite;       // the sliced panel behind a screen's content
    engine::Color ink;             // titles and labels on that panel
    engine::Color subtleInk;       // secondary texts
    engine::Color background;      // the camera's background
    std::string backgroundSprite;  // the full-screen backdrop picture
};

// The look of the night theme, of the day theme, and of the one that is active now.
[[nodiscard]] ThemeLook NightLook();
[[nodiscard]] ThemeLook DayLook();
[[nodiscard]] ThemeLook CurrentThemeLook();

}  // namespace blockhat
