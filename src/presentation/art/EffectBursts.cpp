// The look of the game's particle bursts.
#include "presentation/art/EffectBursts.h"

namespace blockhat::art {

using engine::BurstSettings;
using engine::Color;

BurstSettings ClearBoardBurst() {
    BurstSettings s;
    s.count = 60;
    s.speedMin = 2.5f;
    s.speedMax = 6.0f;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.3f;
    s.sizeStart = 0.6f;
    s.sizeEnd = 0.15f;
    s.colorStart = Color(1.0f, 0.88f, 0.35f, 1.0f);
    s.colorEnd = Color(1.0f, 0.6f, 0.15f, 0.0f);
    s.gravityScale = 0.25f;
    s.angularSpeedMax = 240.0f;
    s.sprite = "Sprites/Effect/Star";
    // Over the pieces and the board, under the banner that names the feat.
    s.sortingLayerName = "BlockEffect";
    s.sortingOrder = 10;
    return s;
}

BurstSettings ComboBurst() {
    BurstSettings s;
    s.count = 28;
    s.speedMin = 3.5f;
    s.speedMax = 8.0f;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.85f;
    s.sizeStart = 0.75f;
    s.sizeEnd = 0.2f;
    // Warm gold, far from the cool colours of the combo pictures and the pieces.
    s.colorStart = Color(1.0f, 0.9f, 0.4f, 1.0f);
    s.colorEnd = Color(1.0f, 0.55f, 0.15f, 0.0f);
    s.angularSpeedMax = 300.0f;
    s.sprite = "Sprites/Effect/Star";
    // Just above the combo picture (order 5 on the same layer), so the sparks fly over it and out.
    s.sortingLayerName = "UIEffect";
    s.sortingOrder = 6;
    return s;
}

BurstSettings SmokePuffBurst() {
    BurstSettings s;
    s.count = 12;
    s.speedMin = 0.6f;
    s.speedMax = 1.8f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.sizeStart = 0.7f;
    s.sizeEnd = 1.6f;
    s.colorStart = Color(0.72f, 0.72f, 0.74f, 0.8f);
    s.colorEnd = Color(0.5f, 0.5f, 0.52f, 0.0f);
    s.gravityScale = -0.06f;  // smoke drifts upwards
    s.angularSpeedMax = 60.0f;
    s.sprite = "Sprites/Effect/Dot";
    s.sortingLayerName = "BlockEffect";
    s.sortingOrder = 0;
    return s;
}

BurstSettings IceShardBurst() {
    BurstSettings s;
    s.count = 14;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.sizeStart = 0.55f;
    s.sizeEnd = 0.25f;
    // The shard sprite has its own ice colours; the tint only fades it.
    s.colorStart = Color(1.0f, 1.0f, 1.0f, 1.0f);
    s.colorEnd = Color(0.85f, 0.95f, 1.0f, 0.0f);
    s.gravityScale = 1.0f;
    s.angularSpeedMax = 360.0f;
    s.sprite = "Sprites/Effect/IceShard";
    s.sortingLayerName = "BlockEffect";
    s.sortingOrder = 1;
    return s;
}

}  // namespace blockhat::art
