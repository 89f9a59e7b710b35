// A timeline of tweens and callbacks played as one tween (appended one after another, joined, inserted).
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    return std::make_shared<Sequence>();
}

bool Sequence::Adopt(Tween& tween) const {
    assert(!IsStarted() && "a sequence cannot change once it has started playing");
    assert(!tween.IsNested() && "this tween is already in a sequence");
    assert(!tween.IsStarted() && "a tween that already played cannot join a sequence");
    assert(&tween != this && "a sequence cannot contain itself");
    // Without asserts, such a placing is refused rather than corrupting the timeline.
    if (IsStarted() || tween.IsNested() || tween.IsStarted() || &tween == this) return false;
    if (!std::isfinite(tween.FullDuration())) {
        assert(false && "an endless tween cannot be placed in a sequence");
        tween.SetLoops(1, tween.loopType());
    }
    tween.MarkNested();
    return true;
}

bool Sequence::CanChange() const {
    assert(!IsStarted() && "a sequence cannot change once it has started playing");
    return !IsStarted();
}

void Sequence::Place(float atTime, Entry entry) {
    entry.start = std::max(0.0f, atTime);
    const float end = entry.start + (entry.tween ? entry.tween->FullDuration() : 0.0f);
    duration_ = std::max(duration_, end);
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                     [](float start, const Entry& e) { return start < e.start; });
    entries_.insert(at, std::move(entry));
}

void Sequence::Append(std::shared_ptr<Tween> tween) {
    Insert(duration_, std::move(tween));
}

void Sequence::Join(std::shared_ptr<Tween> tween) {
    Insert(lastPlacedAt_, std::move(tween));
}

void Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
    assert(tween && "placing an empty tween in a sequence");
    if (!tween || !Adopt(*tween)) return;
    lastPlacedAt_ = std::max(0.0f, atTime);
    Place(atTime, Entry{0.0f, std::move(tween), {}});
}

void Sequence::Prepend(std::shared_ptr<Tween> tween) {
    assert(tween && "placing an empty tween in a sequence");
    if (!tween || !Adopt(*tween)) return;
    ShiftEverything(tween->FullDuration());
    lastPlacedAt_ = 0.0f;
    Place(0.0f, Entry{0.0f, std::move(tween), {}});
}

void Sequence::AppendInterval(float seconds) {
    if (!CanChange()) return;
    duration_ += std::max(0.0f, seconds);
}

void Sequence::PrependInterval(float seconds) {
    if (!CanChange()) return;
    ShiftEverything(std::max(0.0f, seconds));
}

void Sequence::AppendCallback(std::function<void()> callback) {
    InsertCallback(duration_, std::move(callback));
}

void Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    assert(callback && "an empty sequence callback");
    if (!CanChange() || !callback) return;
    Place(atTime, Entry{0.0f, nullptr, std::move(callback)});
}

void Sequence::PrependCallback(std::function<void()> callback) {
    InsertCallback(0.0f, std::move(callback));
}

void Sequence::ShiftEverything(float seconds) {
    for (Entry& entry : entries_) entry.start += seconds;
    duration_ += seconds;
    lastPlacedAt_ += seconds;
}

void Sequence::Render(int loop, float position, std::optional<float> previous, bool forward) {
    if (IsSilent()) {
        // Rewind: every tween that played goes back to its start; the rest never touched anything.
        RewindChildren();
        return;
    }
    if (previous) {
        if (position >= *previous) {
            PlayForward(*previous, position);
        } else {
            PlayBackward(*previous, position);
        }
        return;
    }
    if (!forward) {
        // The return leg of a yoyo begins at the end, where the last leg stopped.
        PlayBackward(duration_, position);
    } else if (loopType() == LoopType::Yoyo && loop > 0) {
        // A forward leg after a return leg begins at 0, where the return leg stopped.
        PlayForward(0.0f, position);
    } else {
        // A fresh pass: everything back to its start, then play including what sits at time 0.
        RewindChildren();
        PlayForward(-std::numeric_limits<float>::infinity(), position);
    }
}

void Sequence::RewindChildren() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->tween || !it->tween->IsStarted()) continue;
        it->tween->Restart();  // shows its start without firing its callbacks
        if (IsKilled()) return;
    }
}

// Callbacks in (from, to]; tweens in order of start, so that a later tween on the same property wins.
void Sequence::PlayForward(float from, float to) {
    for (const Entry& entry : entries_) {
        if (IsKilled()) return;
        if (entry.callback) {
            if (from < entry.start && entry.start <= to && !IsSilent()) entry.callback();
            continue;
        }
        Tween& child = *entry.tween;
        const float local = to - entry.start;
        if (local < 0.0f || child.IsKilled()) continue;
        if (child.IsComplete() && local >= child.FullDuration()) continue;  // already shown at its end
        child.Goto(local);
    }
}

// Callbacks in [to, from); tweens in reverse order, so that the earliest one wins at the start.
void Sequence::PlayBackward(float from, float to) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (IsKilled()) return;
        if (it->callback) {
            if (to <= it->start && it->start < from && !IsSilent()) it->callback();
            continue;
        }
        Tween& child = *it->tween;
        if (!child.IsStarted() || child.IsKilled()) continue;
        const float local = std::clamp(to - it->start, 0.0f, child.FullDuration());
        if (child.Elapsed() == local) continue;
        child.Goto(local);
    }
}

}  // namespace engine
