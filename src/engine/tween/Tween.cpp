// The tween clock: delay, loops and callbacks, shared by single tweens and sequences.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A clock jump over more loops than this shows only the last of them (a very short tween on a long frame).
constexpr int kMaxWalkedLoops = 64;

}  // namespace

void Tween::SetDelay(float seconds) {
    assert(seconds >= 0.0f && "a tween delay cannot be negative");
    delay_ = std::max(0.0f, seconds);
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

float Tween::FullDuration() const {
    const float loopDuration = LoopDuration();
    // A zero-length tween is over as soon as its delay is, however many loops it was given.
    if (loopDuration <= 0.0f) return delay_;
    if (loops_ < 0) return kEndless;
    return delay_ + loopDuration * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
    if (!started_) return 0;
    if (IsComplete()) return loops_ < 0 ? loop_ + 1 : loops_;
    return loop_;
}

void Tween::Advance(float dt) {
    if (!IsPlaying()) return;
    Walk(elapsed_ + static_cast<double>(dt * timeScale_), false);
}

void Tween::Goto(float elapsed) {
    if (IsKilled()) return;
    Walk(static_cast<double>(elapsed), false);
}

void Tween::Complete() {
    if (IsKilled() || IsComplete()) return;
    Walk(FullDuration(), loops_ < 0);
}

void Tween::Restart() {
    Rewind();
    paused_ = false;
}

void Tween::Rewind() {
    if (IsKilled()) return;
    paused_ = true;
    status_->complete = false;
    elapsed_ = 0.0;
    if (!started_) return;
    // Show the start without firing callbacks on the way, then leave the first loop "not begun",
    // so that playing on fires what sits at time 0 again.
    silent_ = true;
    loop_ = 0;
    loopTime_.reset();
    if (LoopDuration() > 0.0f) ShowLoop(0, 0.0f);
    silent_ = false;
    loopTime_.reset();
}

void Tween::Kill(bool complete) {
    if (IsKilled()) return;
    if (complete) Complete();
    status_->killed = true;
}

float Tween::PositionInLoop(int loop, float timeInLoop) const {
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    return backwards ? LoopDuration() - timeInLoop : timeInLoop;
}

void Tween::ShowLoop(int loop, float timeInLoop) {
    const float position = PositionInLoop(loop, timeInLoop);
    std::optional<float> previous;
    if (loopTime_) previous = PositionInLoop(loop, *loopTime_);
    const bool forward = previous ? position >= *previous : !(loopType_ == LoopType::Yoyo && loop % 2 == 1);
    Render(loop, position, previous, forward);
    loop_ = loop;
    loopTime_ = timeInLoop;
}

void Tween::RewindIntoDelay() {
    // The clock went back before the end of the delay: show the very start again.
    if (loop_ != 0) loopTime_.reset();
    if (loop_ != 0 || !loopTime_ || *loopTime_ != 0.0f) ShowLoop(0, 0.0f);
    status_->complete = false;
}

void Tween::Walk(double elapsed, bool forceEnd) {
    const float full = FullDuration();
    elapsed = std::max(0.0, elapsed);
    if (std::isfinite(full)) elapsed = std::min(elapsed, static_cast<double>(full));
    elapsed_ = elapsed;

    const double delay = delay_;
    if (elapsed < delay && !forceEnd) {
        if (started_) RewindIntoDelay();
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (onStart_) onStart_();
        if (IsKilled()) return;
    }

    const float loopDuration = LoopDuration();
    const double d = loopDuration;
    const double t = elapsed - delay;
    int loop = 0;
    float timeInLoop = 0.0f;
    bool atEnd = false;
    if (loopDuration <= 0.0f) {
        loop = loops_ < 0 ? 0 : loops_ - 1;
        atEnd = true;
    } else if (forceEnd) {
        loop = loop_;
        timeInLoop = loopDuration;
        atEnd = true;
        elapsed_ = delay + d * static_cast<double>(loop + 1);
    } else if (loops_ >= 0 &&
               (t >= d * static_cast<double>(loops_) || elapsed >= static_cast<double>(full))) {
        // Reaching the clamped full duration is the end too: delay + duration summed in float can
        // fall a hair short of the same sum taken in double.
        loop = loops_ - 1;
        timeInLoop = loopDuration;
        atEnd = true;
    } else {
        constexpr double kLastLoop = 2.0e9;  // within int; years of loops
        loop = static_cast<int>(std::min(std::floor(t / d), kLastLoop));
        timeInLoop = static_cast<float>(std::clamp(t - static_cast<double>(loop) * d, 0.0, d));
    }

    if (loop < loop_) {
        // Backwards into an earlier loop: show that loop from its beginning.
        loop_ = loop;
        loopTime_.reset();
    }
    while (loop_ < loop) {
        if (loop - loop_ > kMaxWalkedLoops) {
            loop_ = loop - 1;
            loopTime_.reset();
        }
        ShowLoop(loop_, loopDuration);
        if (IsKilled()) return;
        if (onStepComplete_) onStepComplete_();
        if (IsKilled()) return;
        ++loop_;
        loopTime_.reset();
    }
    ShowLoop(loop, timeInLoop);
    if (IsKilled()) return;
    if (onUpdate_) onUpdate_();
    if (IsKilled()) return;

    if (!atEnd) {
        status_->complete = false;
        return;
    }
    if (IsComplete()) return;
    status_->complete = true;
    if (onStepComplete_) onStepComplete_();
    if (onComplete_) onComplete_();
}

}  // namespace engine
