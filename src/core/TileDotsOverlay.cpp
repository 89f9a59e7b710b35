// The dots overlay of a double-cross tile: its template, how a number of dots is laid out, their colour.
#include "core/TileDotsOverlay.h"

#include "core/CoreTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/PrefabsManager.h"

#include <fmt/format.h>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr const char* kDotSprite = "Sprites/Cell/Dot";
// Pips of a die on a tile one unit wide: the corner pips sit this far from the centre on each axis.
constexpr float kPipOffset = 0.22f;
constexpr float kPipSize = 0.2f;
// The single pip that carries the number when there are more dots than places.
constexpr float kBadgeSize = 0.5f;
constexpr float kBadgeTextHeight = 0.34f;

// The dot places and the badge text, in child order.
std::vector<engine::SpriteRenderer*> DotSprites(GameObject& overlay) {
    std::vector<engine::SpriteRenderer*> sprites;
    for (int k = 0; k < kTileDotPlaces; ++k)
        if (engine::Transform* place = overlay.transform().Find(fmt::format("Dot {}", k)))
            if (auto* s = place->gameObject().GetComponent<engine::SpriteRenderer>()) sprites.push_back(s);
    return sprites;
}

GameObject* CountBadge(GameObject& overlay) {
    engine::Transform* badge = overlay.transform().Find(kDotsCountName);
    return badge != nullptr ? &badge->gameObject() : nullptr;
}

}  // namespace

DotsLayout LayoutDots(int numDots) {
    DotsLayout layout;
    layout.pipSize = kPipSize;
    const float d = kPipOffset;
    switch (numDots) {
        case 1:
            layout.pips = {{0.0f, 0.0f}};
            break;
        case 2:
            layout.pips = {{-d, d}, {d, -d}};
            break;
        case 3:
            layout.pips = {{-d, d}, {0.0f, 0.0f}, {d, -d}};
            break;
        case 4:
            layout.pips = {{-d, d}, {d, d}, {-d, -d}, {d, -d}};
            break;
        default:
            if (numDots > kTileDotPlaces) {
                layout.pips = {{0.0f, 0.0f}};
                layout.pipSize = kBadgeSize;
                layout.showCount = true;
            }
            break;
    }
    return layout;
}

Ref<GameObject> BuildTileDotsOverlay(GameObject* parent) {
    Ref<GameObject> overlay = GameObject::Create("TileDots", parent);
    overlay->transform().localPosition = {};
    overlay->transform().localScale = engine::Vec3::One();
    for (int k = 0; k < kTileDotPlaces; ++k) {
        Ref<GameObject> place = GameObject::Create(fmt::format("Dot {}", k), overlay.get());
        auto& sprite = place->AddComponent<engine::SpriteRenderer>(kDotSprite);
        sprite.size = {kPipSize, kPipSize};
        place->SetActive(false);
    }
    // The number sits on the first place's badge; a text draws only under a canvas, which gives it the
    // tile's sorting place.
    Ref<GameObject> badge = GameObject::Create(kDotsCountName, overlay.get());
    badge->AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
    auto& text = badge->AddComponent<engine::ui::Text>("", kBadgeTextHeight);
    text.size = {kBadgeSize, kBadgeSize};
    text.raycastTarget = false;
    text.color = engine::Color(0.16f, 0.2f, 0.3f, 1.0f);
    badge->SetActive(false);
    return overlay;
}

void EnsureTileDotsTemplate() {
    if (!PrefabsManager::Has(kTileDotsTemplate))
        PrefabsManager::Register(kTileDotsTemplate, BuildTileDotsOverlay);
}

void ShowDots(GameObject& overlay, int numDots) {
    const DotsLayout layout = LayoutDots(numDots);
    for (int k = 0; k < kTileDotPlaces; ++k) {
        engine::Transform* place = overlay.transform().Find(fmt::format("Dot {}", k));
        if (place == nullptr) continue;
        const bool shown = k < static_cast<int>(layout.pips.size());
        place->gameObject().SetActive(shown);
        if (!shown) continue;
        const Vec2 at = layout.pips[static_cast<std::size_t>(k)];
        place->localPosition = {at.x, at.y, 0.0f};
        if (auto* sprite = place->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->size = {layout.pipSize, layout.pipSize};
    }
    if (GameObject* badge = CountBadge(overlay)) {
        badge->SetActive(layout.showCount);
        if (auto* text = badge->GetComponent<engine::ui::Text>())
            text->text = layout.showCount ? fmt::format("{}", numDots) : std::string();
    }
}

engine::Color TileDotColour(bool changeSkin, bool dayTheme) {
    if (!changeSkin) return engine::Color::White();
    return dayTheme ? engine::Color::White() : engine::Color::Black();
}

void ColourDots(GameObject& overlay, engine::Color colour) {
    for (engine::SpriteRenderer* sprite : DotSprites(overlay)) sprite->color = colour;
    // The number stays readable on the pip: dark on a light pip, light on a dark one.
    if (GameObject* badge = CountBadge(overlay))
        if (auto* text = badge->GetComponent<engine::ui::Text>()) {
            const float light = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
            text->color = light > 0.5f ? engine::Color(0.16f, 0.2f, 0.3f, 1.0f) : engine::Color::White();
        }
}

void FadeDots(GameObject& overlay, float alpha, float seconds, float delay) {
    for (engine::SpriteRenderer* sprite : DotSprites(overlay)) {
        GameObject& place = sprite->gameObject();
        KillTweensOf(place);
        if (seconds <= 0.0f && delay <= 0.0f)
            sprite->SetAlpha(alpha);
        else
            (void)FadeSpritesTo(place, alpha, seconds).SetDelay(delay);
    }
}

void SortDots(GameObject& overlay, const std::string& layer, int order) {
    for (engine::SpriteRenderer* sprite : DotSprites(overlay)) {
        sprite->sortingLayerName = layer;
        sprite->sortingOrder = order + 1;
    }
    if (GameObject* badge = CountBadge(overlay))
        if (auto* canvas = badge->GetComponent<engine::ui::Canvas>()) {
            canvas->sortingLayerName = layer;
            canvas->sortingOrder = order + 2;
        }
}

}  // namespace blockhat
