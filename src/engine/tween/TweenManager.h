// Plays every running tween once a frame and finds tweens by target or id to kill or complete them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager {
  public:
    // The process-wide manager the frame loop updates and the shortcuts add to.
    static TweenManager& Shared();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts playing a tween from the next Update (tweens play as soon as they are made).
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Advances every playing tween: by scaledDt, or by unscaledDt for tweens set to unscaled time,
    // times the manager's and the tween's time scale. Tweens whose target is gone stop silently;
    // finished and killed tweens are dropped.
    void Update(float scaledDt, float unscaledDt);

    // The count functions below answer how many tweens they reached. Only tweens the manager plays
    // are reached; a tween inside a sequence follows its sequence.
    int Kill(const void* targetKey, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const void* targetKey);
    int CompleteById(const TweenId& id);
    int Pause(const void* targetKey);
    int Play(const void* targetKey);

    [[nodiscard]] bool IsTweening(const void* targetKey) const;
    // Tweens added and neither finished nor killed.
    [[nodiscard]] std::size_t ActiveCount() const;

    void SetTimeScale(float scale) { timeScale_ = scale; }
    [[nodiscard]] float timeScale() const { return timeScale_; }

  private:
    template <class Match, class Action>
    int ForEach(Match&& match, Action&& action);

    std::vector<std::shared_ptr<Tween>> tweens_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace engine
