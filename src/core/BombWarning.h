// The red glow around a bomb about to go off: it pulses while the bomb warns and flares out when it explodes.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sim/Animator.h"

namespace blockhat {

// Sits on a bomb's child "BombWarning" next to the sprite it animates. An animator beside it plays
// "Warning" (a pulse, looping) until its flag "isExploded" is set, then "Exploded" (the glow swells and
// fades); that clip's event "didExploded" hides the warning object.
class BombWarning : public engine::Clonable<BombWarning> {
  public:
    static constexpr const char* kExplodedFlag = "isExploded";
    static constexpr const char* kWarningState = "Warning";
    static constexpr const char* kExplodedState = "Exploded";
    static constexpr const char* kDidExplodedEvent = "didExploded";
    // One pulse of the warning, and the length of the flare, in seconds.
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kExplodedSeconds = 0.6f;

    // Adds the animator and this component to a warning object.
    static BombWarning& AddTo(engine::GameObject& warning);

    // Sets the animator's "isExploded": the flare plays next frame.
    void SetExploded();
    // The end of the flare: the warning hides itself.
    void didExploded();

    void Awake() override;
    void LateUpdate() override;

  private:
    [[nodiscard]] engine::Animator* FindAnimator() const;
};

}  // namespace blockhat
