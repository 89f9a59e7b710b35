// A UI text: a string drawn in a font at a size, coloured and aligned inside its rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// fontSize is the height of one line in world units (0.8 reads well at the reference layout's
// 15.4-unit width). Lines break only at "\n".
class Text : public Clonable<Text, Graphic> {
  public:
    Text() = default;
    explicit Text(std::string content, float lineHeight = 0.8f)
        : text(std::move(content)), fontSize(lineHeight) {}

    std::string text;
    float fontSize = 0.8f;
    std::string font;  // font name in the resource registry; "" is the default font
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void AppendDrawItems(std::vector<DrawItem>& out) const override;
};

}  // namespace engine::ui
