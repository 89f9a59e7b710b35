// The rotate-mode card's preview: the rotate icon spins while it fades in and out, and the piece turns a
// quarter turn clockwise every time the icon has faded out.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"

#include <vector>

namespace blockhat {

class AnimRotateMode : public engine::Clonable<AnimRotateMode> {
  public:
    // The icon spins half a turn per second, clockwise, all the time.
    static constexpr float kIconDegreesPerSecond = 180.0f;
    // The sequence "seqAnimRotate": after a first 1 s delay, again and again the icon fades in over 0.5 s,
    // stays 0.5 s and fades out over 0.5 s; at the end of each round the piece turns 90 degrees clockwise
    // over 0.2 s.
    static constexpr const char* kSequenceId = "seqAnimRotate";
    static constexpr float kSequenceDelay = 1.0f;
    static constexpr float kIconFadeSeconds = 0.5f;
    static constexpr float kIconStaySeconds = 0.5f;
    static constexpr float kPieceTurnSeconds = 0.2f;
    static constexpr float kPieceTurnDegrees = 90.0f;

    // The icon (every picture on it and its children fades together) and the piece it turns.
    engine::Ref<engine::GameObject> rotateIcon;
    engine::Ref<engine::GameObject> previewPiece;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Quarter turns started so far.
    [[nodiscard]] int turns() const { return turns_; }

  private:
    void TurnPiece();

    engine::SequenceHandle sequence_;
    int turns_ = 0;
};

}  // namespace blockhat
