// Objects that follow the theme.
#include "presentation/theme/ThemeFollower.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "presentation/theme/ThemeLook.h"
#include "presentation/theme/ThemeModeController.h"

namespace blockhat {

// Keeps an object's picture and colour in step with the theme by polling a shared counter, so
// nobody has to keep a list of followers. A theme change raises generation_, and Update applies
// the look only when its own applied_ differs. Since applied_ begins at -1 and the counter at 0,
// the call from Start does the first apply.
void ThemeFollower::Start() {
    Update();
}

void ThemeFollower::Update() {
    if (applied_ == generation_) return;
    applied_ = generation_;
    Apply(ThemeModeController::IsDayMode());
}

void ThemeFollower::Apply(bool isDay) {
    engine::GameObject& o = gameObject();
    const std::string& sprite = isDay ? daySprite : nightSprite;
    const std::optional<engine::Color>& colour = isDay ? dayColor : nightColor;
    if (auto* renderer = o.GetComponent<engine::SpriteRenderer>()) {
        if (!sprite.empty()) renderer->sprite = sprite;
        // The colour is assigned whole, so an alpha set elsewhere is replaced at every theme
        // change.
        if (colour) renderer->color = *colour;
    }
    if (auto* image = o.GetComponent<engine::ui::Image>(); image != nullptr && !sprite.empty())
        image->sprite = sprite;
    if (auto* graphic = o.GetComponent<engine::ui::Graphic>(); graphic != nullptr && colour)
        graphic->color = *colour;
}

// Both themes' sprites are stored up front, so a later switch only chooses between them.
ThemeFollower& FollowThemeBackground(engine::GameObject& object) {
    auto& follower = object.AddComponent<ThemeFollower>();
    follower.nightSprite = NightLook().backgroundSprite;
    follower.daySprite = DayLook().backgroundSprite;
    return follower;
}

ThemeFollower& FollowThemePanel(engine::GameObject& object) {
    auto& follower = object.AddComponent<ThemeFollower>();
    follower.nightSprite = NightLook().panelSprite;
    follower.daySprite = DayLook().panelSprite;
    return follower;
}

// Sets colours only; the empty sprite names make Apply leave the picture as it is.
ThemeFollower& FollowThemeInk(engine::GameObject& object, bool subtle) {
    auto& follower = object.AddComponent<ThemeFollower>();
    follower.nightColor = subtle ? NightLook().subtleInk : NightLook().ink;
    follower.dayColor = subtle ? DayLook().subtleInk : DayLook().ink;
    return follower;
}

}  // namespace blockhat
