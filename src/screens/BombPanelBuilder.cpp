// Lays out the bomb panel of the game screen: a bomb with a one-line reminder of the bomb rule.
#include "screens/BombPanelBuilder.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/LayoutKit.h"

#include <string>

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

// The panel sits left of the hat (the gift bar has the right), its left edge a little inside the view's edge.
constexpr Vec2 kPanelSize{6.0f, 1.9f};
constexpr float kPanelX = -(GameSceneLayout::kViewWidth / 2.0f - 0.2f - kPanelSize.x / 2.0f);
constexpr float kBombSize = 1.3f;
constexpr float kHintFontSize = 0.45f;

using layout::Child;

}  // namespace

Ref<GameObject> BuildBombPanel() {
    Ref<GameObject> root = layout::CanvasRoot("Bomb Canvas", "UI", 0).GetRef();
    root->transform().localPosition = {kPanelX, GameSceneLayout::kHatY, 0.0f};

    GameObject& panel = Child(*root, "Panel", {0.0f, 0.0f});
    auto& back = panel.AddComponent<ui::Image>("Sprites/Panel/Dark");
    back.size = kPanelSize;
    back.type = ui::Image::Type::Sliced;
    back.color = engine::Color::White().WithAlpha(0.85f);
    back.raycastTarget = false;

    const float bombX = -kPanelSize.x / 2.0f + 0.2f + kBombSize / 2.0f;
    GameObject& bomb = Child(panel, "Bomb", {bombX, 0.05f});
    auto& bombImage = bomb.AddComponent<ui::Image>("Sprites/Bomb/Bomb");
    bombImage.size = {kBombSize, kBombSize};
    bombImage.raycastTarget = false;

    const float textLeft = bombX + kBombSize / 2.0f + 0.15f;
    const float textWidth = kPanelSize.x / 2.0f - 0.15f - textLeft;
    GameObject& hint = Child(panel, "Hint", {textLeft + textWidth / 2.0f, 0.0f});
    auto& text = hint.AddComponent<ui::Text>(std::string(kBombPanelHint), kHintFontSize);
    text.size = {textWidth, kPanelSize.y - 0.3f};
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.color = engine::Color::White();
    text.raycastTarget = false;

    root->SetActive(true);
    return root;
}

}  // namespace blockhat
