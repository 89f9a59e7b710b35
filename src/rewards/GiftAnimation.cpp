// A resting gift that wobbles now and then to catch the eye: a ±10° wobble, then 5 s still, forever.
#include "rewards/GiftAnimation.h"

#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace blockhat {

void GiftAnimation::Start() {
    engine::Transform& t = transform();
    auto loop = engine::Tweens::Sequence();
    loop.Append(engine::DOLocalRotate(t, -kWobbleDegrees, 0.1f));
    loop.Append(engine::DOLocalRotate(t, kWobbleDegrees, 0.2f));
    loop.Append(engine::DOLocalRotate(t, -kWobbleDegrees, 0.2f));
    loop.Append(engine::DOLocalRotate(t, 0.0f, 0.1f));
    loop.AppendInterval(kRestSeconds);
    loop.SetLoops(-1);
    loop.SetTarget(engine::TweenTargetOf(*this));
    loop_ = loop.AsTween();
}

void GiftAnimation::OnDestroy() {
    if (loop_.IsActive()) loop_.Kill();
}

}  // namespace blockhat
