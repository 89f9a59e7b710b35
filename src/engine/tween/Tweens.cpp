// The one-line way to make tweens: sequences, delayed calls and adding tweens to the shared manager.
#include "engine/tween/Tweens.h"

namespace engine {

SequenceHandle Tweens::Sequence() {
    auto sequence = engine::Sequence::Create();
    TweenManager::Shared().Add(sequence);
    return SequenceHandle(sequence);
}

TweenHandle Tweens::DelayedCall(float delaySeconds, std::function<void()> callback) {
    auto tween = PropertyTween::Create(0.0f, {}, [](const TweenProgress&) {});
    tween->SetDelay(delaySeconds);
    tween->SetEase(Ease::Linear);
    tween->SetOnComplete(std::move(callback));
    return Play(std::move(tween));
}

TweenHandle Tweens::Play(std::shared_ptr<Tween> tween) {
    return TweenManager::Shared().Add(std::move(tween));
}

}  // namespace engine
