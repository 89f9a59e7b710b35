// A UI picture: a sprite (or a plain colour) filling its rectangle, optionally sliced or partly filled.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Clonable<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };

    Image() = default;
    explicit Image(std::string spritePath) : sprite(std::move(spritePath)) {}

    std::string sprite;  // resource path; empty draws the rectangle in `color`
    // Drawn instead of `sprite` while not empty (the sprite-swap transition of buttons sets it).
    std::string overrideSprite;
    Type type = Type::Simple;
    // Filled images draw this share (0..1) of the rectangle from the left edge.
    float fillAmount = 1.0f;

    void AppendDrawItems(std::vector<DrawItem>& out) const override;
};

}  // namespace engine::ui
