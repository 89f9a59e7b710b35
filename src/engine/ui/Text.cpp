// A UI text: a string drawn in a font at a size, coloured and aligned inside its rectangle.
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/ui/Outline.h"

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
    // An enabled outline on the same object: its copies go first, so the text is drawn over them.
    if (const Outline* outline = gameObject().GetComponent<Outline>();
        outline != nullptr && outline->enabled()) {
        const Vec2 d{outline->effectDistance.x * Outline::kWorldUnitsPerPoint,
                     outline->effectDistance.y * Outline::kWorldUnitsPerPoint};
        Color edge = outline->effectColor;
        edge.a *= item.color.a;
        for (const Vec2 shift : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}}) {
            DrawItem copy = item;
            copy.transform = Mat3::Translation(shift) * item.transform;
            copy.color = edge;
            out.push_back(std::move(copy));
        }
    }
    out.push_back(std::move(item));
}

}  // namespace engine::ui
