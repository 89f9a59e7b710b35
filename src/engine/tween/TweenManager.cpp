// Plays every running tween once a frame and finds tweens by target or id to kill or complete them.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

bool IsLive(const Tween& tween) {
    return !tween.IsKilled() && !tween.IsComplete() && !tween.IsNested();
}

}  // namespace

TweenManager& TweenManager::Shared() {
    static TweenManager manager;
    return manager;
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    assert(tween && "adding an empty tween");
    assert(!tween->IsNested() && "a tween inside a sequence is played by its sequence");
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    assert(!updating_ && "TweenManager::Update called from inside a tween callback");
    updating_ = true;
    // Tweens added by callbacks during this update wait for the next one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];  // keeps it alive while its callbacks run
        if (!IsLive(*tween)) continue;
        if (!tween->target().IsAlive()) {
            tween->Kill();
            continue;
        }
        if (tween->IsPaused()) continue;
        tween->Advance((tween->unscaledTime() ? unscaledDt : scaledDt) * timeScale_);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !IsLive(*tween); });
    updating_ = false;
}

template <class Match, class Action>
int TweenManager::ForEach(Match&& match, Action&& action) {
    // Copy first: an action may run callbacks that add or kill tweens.
    std::vector<std::shared_ptr<Tween>> reached;
    for (const auto& tween : tweens_) {
        if (IsLive(*tween) && match(*tween)) reached.push_back(tween);
    }
    for (const auto& tween : reached) action(*tween);
    return static_cast<int>(reached.size());
}

int TweenManager::Kill(const void* targetKey, bool complete) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; },
                   [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEach([&](const Tween& t) { return t.id() == id; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(const void* targetKey) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; },
                   [](Tween& t) { t.Complete(); });
}

int TweenManager::CompleteById(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEach([&](const Tween& t) { return t.id() == id; }, [](Tween& t) { t.Complete(); });
}

int TweenManager::Pause(const void* targetKey) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; }, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const void* targetKey) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; }, [](Tween& t) { t.Play(); });
}

bool TweenManager::IsTweening(const void* targetKey) const {
    if (targetKey == nullptr) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return IsLive(*t) && t->target().key == targetKey;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return IsLive(*t); }));
}

}  // namespace engine
