// A caller's handle on a tween: chains settings and asks about its state; safe after the tween is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// The settings and queries every kind of handle has. Self is the handle type the chained
// setters return, so a sequence handle stays a sequence handle along a chain.
template <class Self>
class BasicTweenHandle {
  public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(const std::shared_ptr<Tween>& tween)
        : tween_(tween), status_(tween ? tween->status() : nullptr) {}

    // ---- Chained settings (ignored once the tween is gone) ----
    Self& SetEase(Ease ease) {
        return With([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetDelay(float seconds) {
        return With([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetId(int id) {
        return With([&](Tween& t) { t.SetId(id); });
    }
    Self& SetId(std::string id) {
        return With([&](Tween& t) { t.SetId(std::move(id)); });
    }
    Self& SetTarget(TweenTarget target) {
        return With([&](Tween& t) { t.SetTarget(std::move(target)); });
    }
    Self& SetUpdate(bool unscaledTime) {
        return With([&](Tween& t) { t.SetUpdate(unscaledTime); });
    }
    Self& SetTimeScale(float scale) {
        return With([&](Tween& t) { t.SetTimeScale(scale); });
    }
    Self& SetRelative(bool relative = true) {
        return With([&](Tween& t) { t.SetRelative(relative); });
    }
    // See Tween::MakeFrom; call it last in the chain of settings.
    Self& From() {
        return With([](Tween& t) { t.MakeFrom(); });
    }
    Self& SetAutoKill(bool autoKill) {
        return With([&](Tween& t) { t.SetAutoKill(autoKill); });
    }
    Self& OnStart(std::function<void()> f) {
        return With([&](Tween& t) { t.SetOnStart(std::move(f)); });
    }
    Self& OnUpdate(std::function<void()> f) {
        return With([&](Tween& t) { t.SetOnUpdate(std::move(f)); });
    }
    Self& OnStepComplete(std::function<void()> f) {
        return With([&](Tween& t) { t.SetOnStepComplete(std::move(f)); });
    }
    Self& OnComplete(std::function<void()> f) {
        return With([&](Tween& t) { t.SetOnComplete(std::move(f)); });
    }

    // ---- Queries ----
    // Still playing or waiting: not finished and not killed.
    [[nodiscard]] bool IsActive() const { return status_ && !status_->complete && !status_->killed; }
    [[nodiscard]] bool IsComplete() const { return status_ && status_->complete; }
    [[nodiscard]] bool IsKilled() const { return status_ && status_->killed; }
    [[nodiscard]] bool IsPlaying() const {
        const auto t = tween_.lock();
        return t && t->IsPlaying();
    }
    [[nodiscard]] float Elapsed() const {
        const auto t = tween_.lock();
        return t ? t->Elapsed() : 0.0f;
    }
    [[nodiscard]] float FullDuration() const {
        const auto t = tween_.lock();
        return t ? t->FullDuration() : 0.0f;
    }
    [[nodiscard]] int CompletedLoops() const {
        const auto t = tween_.lock();
        return t ? t->CompletedLoops() : 0;
    }
    // The tween itself while it exists (nullptr after it was dropped).
    [[nodiscard]] std::shared_ptr<Tween> tween() const { return tween_.lock(); }
    // Whether this handle was ever given a tween.
    [[nodiscard]] bool IsValid() const { return status_ != nullptr; }

    // ---- Control ----
    void Play() {
        With([](Tween& t) { t.Play(); });
    }
    void Pause() {
        With([](Tween& t) { t.Pause(); });
    }
    void Restart() {
        With([](Tween& t) { t.Restart(); });
    }
    void Rewind() {
        With([](Tween& t) { t.Rewind(); });
    }
    void Goto(float elapsed) {
        With([&](Tween& t) { t.Goto(elapsed); });
    }
    void Complete() {
        With([](Tween& t) { t.Complete(); });
    }
    void Kill(bool complete = false) {
        With([&](Tween& t) { t.Kill(complete); });
    }

    friend bool operator==(const BasicTweenHandle& a, const BasicTweenHandle& b) {
        return a.status_ == b.status_;
    }

  protected:
    template <class F>
    Self& With(F&& f) {
        if (const auto t = tween_.lock()) f(*t);
        return static_cast<Self&>(*this);
    }

  private:
    std::weak_ptr<Tween> tween_;
    std::shared_ptr<const TweenStatus> status_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
  public:
    using BasicTweenHandle::BasicTweenHandle;
};

}  // namespace engine
