// A UI text: a string drawn in a font at a size, coloured and aligned inside its rectangle.
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::AppendDrawItems(std::vector<DrawItem>& out) const {
    if (text.empty() || fontSize <= 0.0f || drawColor().a <= 0.0f) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.transform = QuadTransform();
    item.size = size;
    item.color = drawColor();
    item.text = text;
    item.font = font;
    item.fontSize = fontSize;
    item.anchor = alignment;
    item.grey = grey;
    out.push_back(std::move(item));
}

}  // namespace engine::ui
