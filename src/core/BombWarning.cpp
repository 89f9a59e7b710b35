// The red glow around a bomb about to go off: it pulses while the bomb warns and flares out when it explodes.
#include "core/BombWarning.h"

#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <numbers>

namespace blockhat {

namespace {

// Drives the bomb's glow from a two-state animator whose clips hold only names, lengths and one
// event; the visible motion is computed from the animator's state and clock. AddTo puts the
// animator on the object, Awake registers the handler for the flare's end event, and SetExploded
// raises the flag that the single transition watches. LateUpdate turns the current state into
// scale and alpha each frame, until the end event deactivates the object.
std::vector<engine::AnimationState> WarningStates() {
    engine::AnimationState pulse;
    pulse.name = BombWarning::kWarningState;
    pulse.length = BombWarning::kPulseSeconds;
    pulse.loop = true;
    engine::AnimationState flare;
    flare.name = BombWarning::kExplodedState;
    flare.length = BombWarning::kExplodedSeconds;
    flare.loop = false;
    flare.events.push_back({BombWarning::kExplodedSeconds, BombWarning::kDidExplodedEvent});
    return {pulse, flare};
}

// No transition leads back, so clearing the flag once the flare has begun does not bring the pulse
// back.
std::vector<engine::AnimationTransition> WarningTransitions() {
    engine::AnimationTransition explode;
    explode.from = BombWarning::kWarningState;
    explode.to = BombWarning::kExplodedState;
    explode.condition = engine::AnimationTransition::Condition::BoolIs;
    explode.parameter = BombWarning::kExplodedFlag;
    explode.value = true;
    return {explode};
}

}  // namespace

// The animator goes on first because Awake looks it up to register its handler. A repeated call
// adds neither component twice.
BombWarning& BombWarning::AddTo(engine::GameObject& warning) {
    if (warning.GetComponent<engine::Animator>() == nullptr)
        warning.AddComponent<engine::Animator>(WarningStates(), WarningTransitions(), kWarningState);
    if (BombWarning* existing = warning.GetComponent<BombWarning>()) return *existing;
    return warning.AddComponent<BombWarning>();
}

engine::Animator* BombWarning::FindAnimator() const {
    return gameObject().GetComponent<engine::Animator>();
}

void BombWarning::Awake() {
    if (engine::Animator* animator = FindAnimator()) {
        // The handler keeps a Ref instead of `this`, so an event arriving after the component is
        // gone does nothing.
        engine::Ref<BombWarning> self = GetRef<BombWarning>();
        animator->SetEventHandler(kDidExplodedEvent, [self] {
            if (BombWarning* w = self.get()) w->didExploded();
        });
    }
}

void BombWarning::SetExploded() {
    if (engine::Animator* animator = FindAnimator()) animator->SetBool(kExplodedFlag, true);
}

void BombWarning::didExploded() {
    gameObject().SetActive(false);
}

void BombWarning::LateUpdate() {
    const engine::Animator* animator = FindAnimator();
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (animator == nullptr || sprite == nullptr) return;
    float scale = 1.0f;
    float alpha = 1.0f;
    if (animator->currentState() == kExplodedState) {
        // Swells to twice its size while it fades out.
        const float t = std::min(animator->stateTime() / kExplodedSeconds, 1.0f);
        // At 0.3 s of the 0.6 s flare, t is 0.5: scale 1.5, alpha 0.5. The clamp keeps alpha from
        // dropping below 0 if the clock runs past the end.
        scale = 1.0f + t;
        alpha = 1.0f - t;
    } else {
        // A gentle heartbeat: 1 to 1.15 and back, brightest when largest.
        const float phase = animator->stateTime() / kPulseSeconds;
        // The wave is 0 at phase 0, 1 at phase 0.5 (0.4 s: scale 1.15, alpha 1) and 0 again at
        // phase 1, so the loop restarts without a jump.
        const float wave = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
        scale = 1.0f + 0.15f * wave;
        alpha = 0.6f + 0.4f * wave;
    }
    transform().localScale = {scale, scale, 1.0f};
    sprite->SetAlpha(alpha);
}

}  // namespace blockhat
