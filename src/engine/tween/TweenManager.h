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
    // finished (unless auto-kill is off) and killed tweens are dropped. A callback that throws is
    // logged and its tween killed; the other tweens play on.
    void Update(float scaledDt, float unscaledDt);

    // The count functions below answer how many tweens they reached: tweens the manager holds that
    // are not killed (finished ones only when kept with SetAutoKill(false)). A tween inside a
    // sequence is not reached; it follows its sequence.
    int Kill(const void* targetKey, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const void* targetKey);
    int CompleteById(const TweenId& id);
    int Pause(const void* targetKey);
    int Play(const void* targetKey);
    int Restart(const void* targetKey);
    int PauseById(const TweenId& id);
    int PlayById(const TweenId& id);
    int RestartById(const TweenId& id);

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
