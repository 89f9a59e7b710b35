// The hard-mode card's preview: its pieces take turns sliding in from the card's right edge, resting in
// the middle and sliding out at the left edge.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/SequenceHandle.h"

#include <vector>

namespace blockhat {

class AnimHardMode : public engine::Clonable<AnimHardMode> {
  public:
    // Local x of a piece waiting at the right edge, and of the left edge it leaves by (card units).
    static constexpr float kEdgeX = 246.28125f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 1.0f;

    // The pieces in the order they take their turns.
    std::vector<engine::Ref<engine::GameObject>> previewPieces;

    void Start() override;
    void OnDestroy() override;

    // Seconds one piece's turn lasts: in, rest, out.
    [[nodiscard]] static constexpr float TurnSeconds() {
        return kSlideSeconds + kStaySeconds + kSlideSeconds;
    }

  private:
    engine::SequenceHandle sequence_;
};

}  // namespace blockhat
