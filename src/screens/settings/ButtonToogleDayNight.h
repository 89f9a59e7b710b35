// The main menu's day/night button: flips the stored theme, applies it and shows the sun or the moon.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace blockhat {

class ButtonToogleDayNight : public engine::Clonable<ButtonToogleDayNight> {
  public:
    std::string spriteDay = "Sprites/Icon/Sun";
    std::string spriteNight = "Sprites/Icon/Moon";
    engine::Ref<engine::ui::Image> icon;

    void Awake() override;
    void Start() override;
    // Toggles the theme and logs the press "home_skin_day_True" or "home_skin_day_False" (the result).
    void OnClick();
    void UpdateUI();
};

// Fills a menu slot (a positioned, empty object) with the round day/night button.
ButtonToogleDayNight& FillSlotDayNight(engine::GameObject& slot);

}  // namespace blockhat
