// The bomb mode card's preview: a bomb piece whose counter ticks down from 4 and goes off at 0, again and
// again.
#pragma once

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace blockhat {

// Each cycle: the label shows 4, 3, 2, 1 and 0, one second each; at 0 the piece shakes for a second;
// then the label is blank for a moment and the count starts again at 4. The cycle runs while the
// component is active and starts afresh each time it is enabled.
class AnimBombMode : public engine::Clonable<AnimBombMode> {
  public:
    static constexpr int kCountFrom = 4;
    static constexpr float kStepSeconds = 1.0f;
    // The shake at 0: its length, strength (20 pixels of a 1080-pixel-wide reference screen, in world
    // units, in x and y), shakes per second and how far each shake's direction may stray, in degrees.
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeStrength = 20.0f * 15.4f / 1080.0f;
    static constexpr int kShakeVibrato = 50;
    static constexpr float kShakeRandomness = 90.0f;
    // How long the label stays blank before the next count.
    static constexpr float kBlankSeconds = 0.5f;
    // A counter at or below this shows in red, as bombs on the board do.
    static constexpr int kWarningCount = 3;

    engine::Ref<engine::ui::Text> textCount;    // the counter on the bomb
    engine::Ref<engine::GameObject> blockBomb;  // the piece that shakes

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Coroutine Cycle();
    void ShowCount(int value);
    engine::Vec3 rest_;
    bool hasRest_ = false;
};

}  // namespace blockhat
