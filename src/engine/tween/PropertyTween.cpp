// A single tween: captures a start value when it first plays, then applies eased progress to it.
#include "engine/tween/PropertyTween.h"

#include <algorithm>
#include <cassert>

namespace engine {

PropertyTween::PropertyTween(float duration, Capture capture, Apply apply)
    : duration_(std::max(0.0f, duration)), capture_(std::move(capture)), apply_(std::move(apply)) {
    // Tests the argument, because duration_ has already been raised to at least 0; with asserts
    // off, a negative duration plays as 0.
    assert(duration >= 0.0f && "a tween duration cannot be negative");
    assert(apply_ && "a tween needs something to apply its progress to");
}

std::shared_ptr<PropertyTween> PropertyTween::Create(float duration, Capture capture, Apply apply) {
    return std::make_shared<PropertyTween>(duration, std::move(capture), std::move(apply));
}

bool PropertyTween::MakeFrom() {
    assert(fromAction_ && "this tween has no 'from' form (shakes and punches have none)");
    assert(!IsStarted() && "From must be set before the tween starts");
    // Repeats the asserts so that builds without them refuse with false, and also turns down
    // killed tweens and dead targets.
    if (!fromAction_ || IsStarted() || IsKilled() || !target().IsAlive()) return false;
    // The relative flag is read at this moment, so it counts only if it was set before this call.
    fromAction_(relative());
    return true;
}

void PropertyTween::Startup() {
    if (capture_ && target().IsAlive()) capture_();
}

void PropertyTween::Render(int loop, float position, std::optional<float> /*previous*/, bool /*forward*/) {
    if (!target().IsAlive()) return;
    TweenProgress progress;
    // A zero duration counts as finished, which avoids dividing by 0; otherwise position 0.5 in a
    // 2 second loop gives 0.25.
    progress.raw = duration_ > 0.0f ? std::clamp(position / duration_, 0.0f, 1.0f) : 1.0f;
    progress.eased = Evaluate(ease(), progress.raw);
    progress.loop = loop;
    progress.loopType = loopType();
    progress.relative = relative();
    apply_(progress);
}

}  // namespace engine
