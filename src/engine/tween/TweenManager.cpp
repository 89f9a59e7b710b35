// Plays every running tween once a frame and finds tweens by target or id to kill or complete them.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Still held by the manager: not killed, not handed to a sequence, and not finished unless kept.
bool IsKept(const Tween& tween) {
    return !tween.IsKilled() && !tween.IsNested() && (!tween.IsComplete() || !tween.autoKill());
}

// Paused tweens and tweens still in their delay count as running. The difference from IsKept is a
// finished tween held with auto-kill off.
bool IsRunning(const Tween& tween) {
    return IsKept(tween) && !tween.IsComplete();
}

// Kill without complete fires no callbacks, and it makes IsKept false, so the failed tween leaves
// the list at the end of the same Update.
void AdvanceGuarded(Tween& tween, float dt) {
    try {
        tween.Advance(dt);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("A tween callback failed and its tween was stopped: {}", e.what()));
        tween.Kill();
    } catch (...) {
        Log::Error("A tween callback failed with an unknown error and its tween was stopped");
        tween.Kill();
    }
}

}  // namespace

TweenManager& TweenManager::Shared() {
    static TweenManager manager;
    return manager;
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    assert(tween && "adding an empty tween");
    assert(!tween->IsNested() && "a tween inside a sequence is played by its sequence");
    // The handle must be made before the move below empties the pointer. It holds only a weak
    // reference, so the list entry is what keeps the tween alive.
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // An inner Update would erase entries while the outer loop still walks them by index.
    assert(!updating_ && "TweenManager::Update called from inside a tween callback");
    updating_ = true;
    // Tweens added by callbacks during this update wait for the next one.
    const std::size_t count = tweens_.size();
    // Indexes survive a push_back that reallocates the list, where iterators would not. With 3
    // tweens and one added by a callback, this pass stops after index 2.
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];  // keeps it alive while its callbacks run
        if (!IsKept(*tween)) continue;
        // Tested before the pause check, so a paused tween with a dead target is dropped too, and
        // before Advance, so nothing is rendered onto it.
        if (!tween->target().IsAlive()) {
            tween->Kill();
            continue;
        }
        if (tween->IsComplete() || tween->IsPaused()) continue;
        // The manager's scale slows unscaled tweens as well: an unscaledDt of 0.02 at scale 0.5
        // passes 0.01, which Advance then multiplies by the tween's own scale.
        AdvanceGuarded(*tween, (tween->unscaledTime() ? unscaledDt : scaledDt) * timeScale_);
    }
    // Judged after all callbacks have run, so a tween restarted from its own OnComplete is no
    // longer complete and stays.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !IsKept(*tween); });
    updating_ = false;
}

template <class Match, class Action>
int TweenManager::ForEach(Match&& match, Action&& action) {
    // Copy first: an action may run callbacks that add or kill tweens.
    std::vector<std::shared_ptr<Tween>> reached;
    for (const auto& tween : tweens_) {
        if (IsKept(*tween) && match(*tween)) reached.push_back(tween);
    }
    // An earlier action's callback may already have killed a later tween in the copy; it is still
    // counted, and Kill and Complete return early on it.
    for (const auto& tween : reached) action(*tween);
    return static_cast<int>(reached.size());
}

int TweenManager::Kill(const void* targetKey, bool complete) {
    // Tweens without a target have a null key, so a null search would otherwise match all of them.
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; },
                   [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    // The variant compares type as well as value: the number 7 does not match the string "7".
    return ForEach([&](const Tween& t) { return t.id() == id; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}

// A tween still in its delay is started first, so OnStart fires before OnComplete. Finished ones
// stay listed until the next Update.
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

// This only clears the pause flag; a kept tween that has finished needs Restart to run again.
int TweenManager::Play(const void* targetKey) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; }, [](Tween& t) { t.Play(); });
}

int TweenManager::Restart(const void* targetKey) {
    if (targetKey == nullptr) return 0;
    return ForEach([&](const Tween& t) { return t.target().key == targetKey; },
                   [](Tween& t) { t.Restart(); });
}

int TweenManager::PauseById(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEach([&](const Tween& t) { return t.id() == id; }, [](Tween& t) { t.Pause(); });
}

int TweenManager::PlayById(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEach([&](const Tween& t) { return t.id() == id; }, [](Tween& t) { t.Play(); });
}

int TweenManager::RestartById(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEach([&](const Tween& t) { return t.id() == id; }, [](Tween& t) { t.Restart(); });
}

bool TweenManager::IsTweening(const void* targetKey) const {
    if (targetKey == nullptr) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return IsRunning(*t) && t->target().key == targetKey;
    });
}

// Counted afresh on each call, so a killed tween stops counting at once, even before Update erases
// it.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return IsRunning(*t); }));
}

}  // namespace engine
