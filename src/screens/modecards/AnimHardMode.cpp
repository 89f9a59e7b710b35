// The hard-mode card's preview: its pieces take turns sliding in from the card's right edge, resting in
// the middle and sliding out at the left edge.
#include "screens/modecards/AnimHardMode.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace blockhat {

void AnimHardMode::Start() {
    sequence_ = engine::Tweens::Sequence();
    bool any = false;
    for (const engine::Ref<engine::GameObject>& ref : previewPieces) {
        engine::GameObject* piece = ref.get();
        if (piece == nullptr) continue;
        any = true;
        engine::Transform& t = piece->transform();
        t.localPosition.x = kEdgeX;
        // In to the middle slowing down, a rest, out at the left speeding up, and straight back to wait
        // at the right edge.
        sequence_.Append(engine::DOLocalMoveX(t, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutQuad))
            .AppendInterval(kStaySeconds)
            .Append(engine::DOLocalMoveX(t, -kEdgeX, kSlideSeconds).SetEase(engine::Ease::InQuad))
            .AppendCallback([ref] {
                if (engine::GameObject* p = ref.get()) p->transform().localPosition.x = kEdgeX;
            });
    }
    if (!any) {
        sequence_.Kill();
        return;
    }
    sequence_.SetLoops(-1);
}

void AnimHardMode::OnDestroy() {
    sequence_.Kill();
}

}  // namespace blockhat
