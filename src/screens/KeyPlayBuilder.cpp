// The tray selection marker and the key hint of keyboard play.
#include "screens/KeyPlayBuilder.h"

#include "core/BlockList.h"
#include "core/GameController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/KeyHint.h"
#include "screens/LayoutKit.h"

#include <string>
#include <vector>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using L = GameSceneLayout;

namespace {

constexpr float kHintLine = 0.5f;  // above the smallest text size the layout allows
constexpr float kHintLineGap = 0.68f;
constexpr float kHintWidth = 13.0f;
constexpr float kHintFadeIn = 0.25f;
constexpr float kHintInset = 0.3f;  // from the board's edge
constexpr engine::Color kHintInk{1.0f, 0.96f, 0.86f, 1.0f};

std::vector<std::string> HintLines(bool canTurn, bool hasHat) {
    std::vector<std::string> lines{"Tab or 1 2 3: pick a piece    Arrows: move it",
                                   "Enter or Space: drop it    Esc: pause"};
    std::string extra;
    if (canTurn) extra = "R: turn it";
    if (hasHat) extra += std::string(extra.empty() ? "" : "    ") + "H: into the magic hat";
    if (!extra.empty()) lines.push_back(extra);
    return lines;
}

}  // namespace

Ref<GameObject> BuildKeySelectionMarker(BlockList& tray) {
    Ref<GameObject> marker = GameObject::Create("Key Selection", &tray.gameObject());
    auto& sprite = marker->AddComponent<engine::SpriteRenderer>("Sprites/Panel/Light");
    // One slot's share of the tray, a little inset so neighbouring slots never seem joined.
    sprite.size = {tray.blockListWidth / 3.0f - 0.3f, tray.blockListHeight - 0.2f};
    sprite.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    sprite.color = {1.0f, 1.0f, 1.0f, 0.16f};
    // Above the backdrop, below the pieces (which draw on "Block").
    sprite.sortingLayerName = "Board";
    sprite.sortingOrder = -5;
    marker->SetActive(false);
    return marker;
}

Ref<GameObject> ShowKeyHint(bool canTurn, bool hasHat) {
    const std::vector<std::string> lines = HintLines(canTurn, hasHat);
    const float height = kHintLineGap * static_cast<float>(lines.size()) + 0.5f;
    Ref<GameObject> hint = GameObject::Create("Key Hint");
    auto& canvas = hint->AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = "UIEffect";
    canvas.sortingOrder = 30;
    // Over the top rows of the board, clear of the tray and the score panel; over the bottom rows while
    // the held piece is up there.
    auto& place = hint->AddComponent<KeyHint>();
    place.size = {kHintWidth, height};
    place.topY = L::kBoardCentreY + L::kBoardWidth / 2.0f - height / 2.0f - kHintInset;
    place.bottomY = L::kBoardCentreY - L::kBoardWidth / 2.0f + height / 2.0f + kHintInset;
    hint->transform().localPosition = {0.0f, place.topY, 0.0f};
    auto& panel = layout::AddImage(*hint, "Sprites/Panel/Dark", {kHintWidth, height});
    panel.type = engine::ui::Image::Type::Sliced;
    panel.color = {0.08f, 0.08f, 0.12f, 0.0f};
    std::vector<engine::ui::Graphic*> faded{&panel};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y =
            kHintLineGap * ((static_cast<float>(lines.size()) - 1.0f) / 2.0f - static_cast<float>(i));
        engine::ui::Text& text = layout::AddText(*hint, "Line", lines[i], kHintLine, {0.0f, y},
                                                 {kHintWidth - 0.6f, kHintLineGap}, kHintInk);
        text.color.a = 0.0f;
        faded.push_back(&text);
    }
    const float stay = GameController::kKeyHintSeconds - GameController::kKeyHintFade;
    for (engine::ui::Graphic* graphic : faded) {
        const float shown = graphic == &panel ? 0.92f : 1.0f;
        (void)engine::DOFade(*graphic, shown, kHintFadeIn);
        (void)engine::DOFade(*graphic, 0.0f, GameController::kKeyHintFade).SetDelay(stay);
    }
    // Gone once faded (the fades have ended by then).
    GameObject::Destroy(*hint, GameController::kKeyHintSeconds + 0.1f);
    return hint;
}

}  // namespace blockhat
