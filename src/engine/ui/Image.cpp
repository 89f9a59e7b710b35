// A UI picture: a sprite (or a plain colour) filling its rectangle, optionally sliced or partly filled.
#include "engine/ui/Image.h"

namespace engine::ui {

void Image::AppendDrawItems(std::vector<DrawItem>& out) const {
    DrawItem item;
    const std::string& shown = overrideSprite.empty() ? sprite : overrideSprite;
    item.kind = shown.empty() ? DrawItem::Kind::Solid : DrawItem::Kind::Sprite;
    item.transform = QuadTransform();
    item.size = size;
    item.color = drawColor();
    item.sprite = shown;
    item.sliced = type == Type::Sliced;
    item.fillAmount = type == Type::Filled ? Clamp01(fillAmount) : 1.0f;
    item.grey = grey;
    if (item.fillAmount <= 0.0f || item.color.a <= 0.0f) return;
    out.push_back(std::move(item));
}

}  // namespace engine::ui
