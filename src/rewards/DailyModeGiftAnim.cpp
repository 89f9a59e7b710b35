// A prize gift that wobbles, hops and lands again, forever after a configured delay; StopAnim puts it
// back as it was.
#include "rewards/DailyModeGiftAnim.h"

#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace blockhat {

void DailyModeGiftAnim::Start() {
    engine::Transform& t = transform();
    restPosition_ = t.localPosition;
    restAngle_ = t.localEulerZ;
    auto loop = engine::Tweens::Sequence();
    loop.Append(engine::DOLocalRotate(t, restAngle_ - kWobbleDegrees, 0.1f));
    loop.Append(engine::DOLocalRotate(t, restAngle_ + kWobbleDegrees, 0.2f));
    loop.Append(engine::DOLocalRotate(t, restAngle_, 0.1f));
    loop.Append(engine::DOLocalMoveY(t, restPosition_.y + kHopHeight, 0.2f).SetEase(engine::Ease::OutQuad));
    loop.Append(engine::DOLocalMoveY(t, restPosition_.y, 0.2f).SetEase(engine::Ease::InQuad));
    loop.AppendInterval(kRestSeconds);
    loop.SetLoops(-1);
    // The delay holds the first round only; the rounds after follow one another.
    loop.SetDelay(delay);
    loop.SetTarget(engine::TweenTargetOf(*this));
    loop_ = loop.AsTween();
}

void DailyModeGiftAnim::OnDestroy() {
    if (loop_.IsActive()) loop_.Kill();
}

void DailyModeGiftAnim::StopAnim() {
    if (loop_.IsActive()) loop_.Kill();
    loop_ = {};
    transform().localPosition = restPosition_;
    transform().localEulerZ = restAngle_;
}

}  // namespace blockhat
