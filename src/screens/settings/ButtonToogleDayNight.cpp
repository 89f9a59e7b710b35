// The main menu's day/night button.
#include "screens/settings/ButtonToogleDayNight.h"

#include "engine/ui/Button.h"
#include "engine/ui/ButtonFeedback.h"
#include "presentation/theme/ThemeModeController.h"
#include "screens/LayoutKit.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

void ButtonToogleDayNight::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        const engine::Ref<ButtonToogleDayNight> self = GetRef<ButtonToogleDayNight>();
        // Captures a handle instead of `this`, so the click is ignored once the component no
        // longer exists.
        button->onClick.AddListener([self] {
            if (ButtonToogleDayNight* me = self.get()) me->OnClick();
        });
    }
}

void ButtonToogleDayNight::Start() {
    UpdateUI();
}

void ButtonToogleDayNight::OnClick() {
    // The theme is switched first, since both the logged name and the icon depend on the outcome.
    // A returned true logs "home_skin_day_True", false "home_skin_day_False".
    const bool day = ThemeModeController::ToogleThemeMode();
    FirebaseTracker::LogPressButton(std::string("home_skin_day_") + (day ? "True" : "False"));
    UpdateUI();
}

void ButtonToogleDayNight::UpdateUI() {
    // Reads the mode from the controller and keeps no copy here, so the icon follows the theme in
    // force whenever this is called. Without an icon it does nothing.
    if (engine::ui::Image* image = icon.get())
        image->sprite = ThemeModeController::IsDayMode() ? spriteDay : spriteNight;
}

ButtonToogleDayNight& FillSlotDayNight(engine::GameObject& slot) {
    engine::GameObject& o = layout::Child(slot, "ButtonToogleDayNight", {0.0f, 0.0f});
    layout::AddImage(o, "Sprites/Button/RoundPurple", {1.8f, 1.8f}, true);
    // Awake looks for the Button on this same object, so it is added before ButtonToogleDayNight.
    o.AddComponent<engine::ui::Button>();
    o.AddComponent<engine::ui::ButtonClickSound>();
    o.AddComponent<engine::ui::ButtonPressedEffect>();
    engine::GameObject& iconObject = layout::Child(o, "Icon", {0.0f, 0.0f});
    auto& image = layout::AddImage(iconObject, "", {1.0f, 1.0f});
    auto& button = o.AddComponent<ButtonToogleDayNight>();
    button.icon = image.GetRef<engine::ui::Image>();
    // Start also calls this, but doing it here, once the icon is assigned, gives the returned
    // button the right picture at once.
    button.UpdateUI();
    return button;
}

}  // namespace blockhat
