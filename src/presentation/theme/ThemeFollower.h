// Makes an object follow the day or night theme: its sprite or image shows the theme's picture and its
// text or graphic the theme's colour, from its start and again whenever the theme changes.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace blockhat {

class ThemeFollower : public engine::Clonable<ThemeFollower> {
  public:
    // Pictures of the object's SpriteRenderer or ui::Image (empty: left alone).
    std::string nightSprite, daySprite;
    // Colours of the object's ui::Graphic (a text, an image) or SpriteRenderer (absent: left alone).
    std::optional<engine::Color> nightColor, dayColor;

    void Start() override;
    void Update() override;
    void Apply(bool isDay);

    // Counts theme changes; followers re-apply when it moves on.
    static void ThemeChanged() { ++generation_; }

  private:
    static inline int generation_ = 0;
    int applied_ = -1;
};

// A follower for a full-screen backdrop sprite or image ("Sprites/Background/Night" / "Day").
ThemeFollower& FollowThemeBackground(engine::GameObject& object);
// A follower for a panel image and one for a text of the panel's ink.
ThemeFollower& FollowThemePanel(engine::GameObject& object);
ThemeFollower& FollowThemeInk(engine::GameObject& object, bool subtle = false);

}  // namespace blockhat
