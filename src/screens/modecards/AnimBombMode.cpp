// The bomb mode card's preview: a bomb piece whose counter ticks down from 4 and goes off at 0, again and
// again.
#include "screens/modecards/AnimBombMode.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaitForCompletion.h"

#include <string>

namespace blockhat {

// Runs an endless countdown on a label and shakes a piece at zero. Enabling puts the piece at its
// remembered rest position and starts Cycle, which writes the label through ShowCount and awaits
// each wait and shake in turn. The rest position is recorded once and shared by enabling,
// disabling and the cycle, so an offset left by a shake is never taken for it.
void AnimBombMode::OnEnable() {
    if (engine::GameObject* piece = blockBomb.get()) {
        if (!hasRest_) {
            rest_ = piece->transform().localPosition;
            hasRest_ = true;
        }
        piece->transform().localPosition = rest_;
    }
    StartCoroutine(Cycle());
}

void AnimBombMode::OnDisable() {
    // A shake cut short leaves the piece where it belongs.
    if (engine::GameObject* piece = blockBomb.get()) {
        engine::DOKill(piece->transform());
        if (hasRest_) piece->transform().localPosition = rest_;
    }
}

void AnimBombMode::ShowCount(int value) {
    engine::ui::Text* label = textCount.get();
    if (label == nullptr) return;
    label->text = std::to_string(value);
    // With the limit at 3, only the 4 is white; 3 down to 0 are red.
    label->color = value <= kWarningCount ? engine::Color::Red() : engine::Color::White();
}

engine::Coroutine AnimBombMode::Cycle() {
    while (true) {
        // Stops after 1, because 0 is held by the shake and not by a step. A full round lasts 4 +
        // 1 + 0.5 = 5.5 seconds.
        for (int value = kCountFrom; value > 0; --value) {
            ShowCount(value);
            co_await engine::Wait(kStepSeconds);
        }
        ShowCount(0);
        if (engine::GameObject* piece = blockBomb.get()) {
            // Covers a piece that was wired only after OnEnable ran.
            if (!hasRest_) {
                rest_ = piece->transform().localPosition;
                hasRest_ = true;
            }
            piece->transform().localPosition = rest_;
            co_await engine::DOShakePosition(piece->transform(), kShakeSeconds,
                                             engine::Vec3{kShakeStrength, kShakeStrength, 0.0f},
                                             kShakeVibrato, kShakeRandomness, true);
            // Looked up again because the piece may have gone during the await.
            if (engine::GameObject* still = blockBomb.get()) still->transform().localPosition = rest_;
        } else {
            // Without a piece the 0 stays up just as long, and the loop still suspends.
            co_await engine::Wait(kShakeSeconds);
        }
        if (engine::ui::Text* label = textCount.get()) label->text.clear();
        co_await engine::Wait(kBlankSeconds);
    }
}

}  // namespace blockhat
