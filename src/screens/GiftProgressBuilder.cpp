// Lays out the game screen's gift progress bar: frame, fill, the gift icon with its glow, halo and stars.
#include "screens/GiftProgressBuilder.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "screens/GiftProgress.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Assembles the gift bar as a tree of sprites in local units, with the root's scale applied over
// everything. BuildGiftProgress creates the sprites through AddSprite, wires them into a
// GiftProgress and then activates the root, which sets off Awake. Sorting orders stack the sprites
// from the frame at 4 up to the icon at 7.
constexpr float kBarHeight = 0.42f;
constexpr float kFrameHeight = 0.62f;
constexpr float kGiftSize = 1.35f;
// The icon sits just past the bar's right end.
constexpr float kGiftX = GiftProgress::PROGRESS_FULL * 0.5f + 0.75f;

engine::SpriteRenderer& AddSprite(GameObject& parent, std::string name, std::string sprite, Vec2 size,
                                  int order, Vec3 at = {}) {
    GameObject& o = *GameObject::Create(std::move(name), &parent);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    r.size = size;
    r.sortingLayerName = "UI";
    r.sortingOrder = order;
    return r;
}

}  // namespace

GiftProgress& BuildGiftProgress(Vec3 at, float scale, GameObject* parent) {
    // Built inactive so that the bar's creation step sees every field filled in.
    GameObject& root = *GameObject::Create("GiftProgress", parent);
    root.SetActive(false);
    root.transform().localPosition = at;
    // Child sizes are given before this scale: at 0.7 a full bar of 5.7 comes out 3.99 units wide.
    root.transform().localScale = {scale, scale, 1.0f};

    auto& frame = AddSprite(root, "Frame", "Sprites/Progress/Frame",
                            {GiftProgress::PROGRESS_FULL + 0.3f, kFrameHeight}, 4);
    frame.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    // Placed at x = -2.85, where a full bar begins, because Awake reads this x as the fixed left
    // end; the width given here is replaced by zero there.
    auto& fill = AddSprite(root, "Fill", "Sprites/Progress/Fill", {GiftProgress::PROGRESS_FULL, kBarHeight},
                           5, {-GiftProgress::PROGRESS_FULL * 0.5f, 0.0f, 0.0f});
    fill.drawMode = engine::SpriteRenderer::DrawMode::Sliced;

    GameObject& gift = *GameObject::Create("Gift", &root);
    gift.transform().localPosition = {kGiftX, 0.05f, 0.0f};
    // Halo and glow are siblings of the icon, not its children, so the icon's wobble and pulse
    // leave them still.
    auto& halo = AddSprite(gift, "Halo", "Sprites/Effect/Halo", {kGiftSize * 2.2f, kGiftSize * 2.2f}, 5);
    halo.color = engine::Color{1.0f, 0.85f, 0.4f, 0.9f};
    auto& glow = AddSprite(gift, "Glow", "Sprites/Effect/Light", {kGiftSize * 1.6f, kGiftSize * 1.6f}, 6);
    glow.color = engine::Color{1.0f, 0.9f, 0.55f, 0.0f};
    auto& icon = AddSprite(gift, "GiftIcon", "Sprites/Gift/IconDisabled", {kGiftSize, kGiftSize}, 7);

    GameObject& stars = *GameObject::Create("Stars", &gift);
    engine::BurstSettings settings;
    settings.count = 14;
    settings.speedMin = 1.0f;
    settings.speedMax = 2.6f;
    settings.lifetimeMin = 0.5f;
    settings.lifetimeMax = 0.9f;
    settings.sizeStart = 0.3f;
    settings.colorStart = engine::Color{1.0f, 0.9f, 0.4f, 1.0f};
    // The same colour with no alpha, so the stars fade out without changing hue.
    settings.colorEnd = engine::Color{1.0f, 0.9f, 0.4f, 0.0f};
    settings.angularSpeedMax = 200.0f;
    stars.AddComponent<engine::ParticleBurst>(settings, 203u);

    auto& bar = root.AddComponent<GiftProgress>();
    bar.spGift = icon.GetRef<engine::SpriteRenderer>();
    bar.spProgress = fill.GetRef<engine::SpriteRenderer>();
    bar.spProgressContainer = frame.GetRef<engine::SpriteRenderer>();
    bar.spGlow = glow.GetRef<engine::SpriteRenderer>();
    bar.halo = halo.gameObject().GetRef();
    bar.parStar = stars.GetRef();
    // Has to come after the wiring: Awake skips null references, so an earlier call would miss the
    // icon's scale and leave the halo showing.
    root.SetActive(true);
    return bar;
}

}  // namespace blockhat
