// A caller's handle on a sequence: places tweens, intervals and callbacks, plus every tween setting.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Placing methods take the handles the shortcuts return; a handle whose tween is gone is skipped.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& sequence)
        : BasicTweenHandle(sequence), sequence_(sequence) {}

    SequenceHandle& Append(const TweenHandle& tween) {
        return Place([&](Sequence& s, auto t) { s.Append(t); }, tween);
    }
    SequenceHandle& Append(const SequenceHandle& nested) { return Append(nested.AsTween()); }
    SequenceHandle& Join(const TweenHandle& tween) {
        return Place([&](Sequence& s, auto t) { s.Join(t); }, tween);
    }
    SequenceHandle& Join(const SequenceHandle& nested) { return Join(nested.AsTween()); }
    SequenceHandle& Insert(float atTime, const TweenHandle& tween) {
        return Place([&](Sequence& s, auto t) { s.Insert(atTime, t); }, tween);
    }
    SequenceHandle& Insert(float atTime, const SequenceHandle& nested) {
        return Insert(atTime, nested.AsTween());
    }
    SequenceHandle& Prepend(const TweenHandle& tween) {
        return Place([&](Sequence& s, auto t) { s.Prepend(t); }, tween);
    }
    SequenceHandle& AppendInterval(float seconds) {
        if (const auto s = sequence_.lock()) s->AppendInterval(seconds);
        return *this;
    }
    SequenceHandle& PrependInterval(float seconds) {
        if (const auto s = sequence_.lock()) s->PrependInterval(seconds);
        return *this;
    }
    SequenceHandle& AppendCallback(std::function<void()> callback) {
        if (const auto s = sequence_.lock()) s->AppendCallback(std::move(callback));
        return *this;
    }
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback) {
        if (const auto s = sequence_.lock()) s->InsertCallback(atTime, std::move(callback));
        return *this;
    }
    SequenceHandle& PrependCallback(std::function<void()> callback) {
        if (const auto s = sequence_.lock()) s->PrependCallback(std::move(callback));
        return *this;
    }

    // The same sequence as a plain tween handle (to nest it, wait for it, store it).
    [[nodiscard]] TweenHandle AsTween() const { return TweenHandle(sequence_.lock()); }
    operator TweenHandle() const { return AsTween(); }  // NOLINT: a sequence is a tween

  private:
    template <class F>
    SequenceHandle& Place(F&& place, const TweenHandle& tween) {
        const auto s = sequence_.lock();
        auto t = tween.tween();
        if (s && t) place(*s, std::move(t));
        return *this;
    }

    std::weak_ptr<Sequence> sequence_;
};

}  // namespace engine
