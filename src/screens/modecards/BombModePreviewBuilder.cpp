// Fills a mode card's "Preview" object with the bomb mode's moving picture.
#include "screens/modecards/BombModePreviewBuilder.h"

#include "core/CellObjects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LayoutKit.h"
#include "screens/modecards/AnimBombMode.h"

#include <string>

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr float kCell = 1.2f;
// The piece's colour index in the skin's palette, and the counter's line height.
constexpr int kPieceColour = 4;
constexpr float kCountFontSize = 0.9f;

using layout::Child;

// A square picture that lets the touches through to the card.
ui::Image& AddImage(GameObject& o, std::string sprite, float size) {
    return layout::AddImage(o, std::move(sprite), {size, size}, false);
}

}  // namespace

AnimBombMode& BuildBombModePreview(GameObject& preview) {
    // A square of four cells; the top-right one carries the bomb.
    GameObject& piece = Child(preview, "BlockBomb", {0.0f, 0.0f});
    const float half = kCell / 2.0f;
    const Vec2 cells[] = {{-half, half}, {-half, -half}, {half, -half}};
    int n = 0;
    for (const Vec2 at : cells) {
        GameObject& cell = Child(piece, "Cell " + std::to_string(n++), at);
        AddImage(cell, TileSprite(kPieceColour), kCell);
    }
    GameObject& bomb = Child(piece, "Bomb", {half, half});
    AddImage(bomb, "Sprites/Bomb/Bomb", kCell);
    GameObject& count = Child(bomb, "TextBomb", {-0.04f * kCell, -0.06f * kCell});
    auto& text = count.AddComponent<ui::Text>("", kCountFontSize);
    text.size = {kCell * 0.7f, kCell * 0.6f};
    text.raycastTarget = false;

    // The animation starts when it is enabled, so it is added while the preview is inactive and wired
    // before the preview is shown again.
    const bool wasActive = preview.activeSelf();
    preview.SetActive(false);
    auto& anim = preview.AddComponent<AnimBombMode>();
    anim.textCount = text.GetRef<ui::Text>();
    anim.blockBomb = piece.GetRef();
    preview.SetActive(wasActive);
    return anim;
}

}  // namespace blockhat
