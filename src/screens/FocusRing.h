// The visible keyboard focus: a two-tone rounded frame drawn around the focused button.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace blockhat {

// Lives on its own object, the last child of a screen's root, so it draws above everything the screen
// shows and is never clipped by a panel. Its frame is a bright band between two dark ones, which reads on
// the light and the dark panels alike, and it lies outside the button's rectangle, clear of its label.
class FocusRing : public engine::Clonable<FocusRing> {
  public:
    static constexpr std::string_view kObjectName = "FocusRing";
    static constexpr std::string_view kSprite = "Sprites/Focus/Ring";
    // How far the frame's outer edge lies outside the button's rectangle, in world units; the frame's
    // inner edge (the sprite's dark band ends 0.19 units in) stays just outside the button.
    static constexpr float kOutset = 0.2f;

    // The ring of the screen whose root is `root`, made (hidden) the first time it is asked for.
    static FocusRing& Of(engine::GameObject& root);
    // Hides the ring of that screen, if it has one.
    static void HideOn(engine::GameObject& root);

    // Shows the ring around a world rectangle, above the rest of the screen.
    void Surround(engine::Rect world);
    void Hide();
    [[nodiscard]] bool shown() const { return gameObject().activeSelf(); }
    // The world rectangle the ring covers now (its frame's outer edge).
    [[nodiscard]] engine::Rect worldRect() const;
};

}  // namespace blockhat
