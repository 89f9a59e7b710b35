// A small state machine of timed clips with named bool flags and triggers, and named events at clip times.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// An event fires when the clip's play time passes `time` (a time of 0 fires as the clip starts).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

// A move from one state to another when its condition holds, checked every frame before time advances.
struct AnimationTransition {
    enum class Condition {
        BoolIs,    // flag `parameter` equals `value`
        Trigger,   // trigger `parameter` is set (it is consumed by the move)
        Finished,  // the source clip (not looping) has reached its end
    };
    std::string from;  // empty: from any state (other than `to`)
    std::string to;
    Condition condition = Condition::BoolIs;
    std::string parameter;
    bool value = true;
};

// Runs with the scaled frame time (or unscaled with `useUnscaledTime`); `speed` multiplies it.
// Event handlers are looked up by event name when the event fires; an event without a handler is skipped.
class Animator : public Clonable<Animator> {
  public:
    Animator() = default;
    Animator(std::vector<AnimationState> animationStates,
             std::vector<AnimationTransition> animationTransitions, std::string defaultState = {});

    bool useUnscaledTime = false;
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    void SetEventHandler(std::string name, std::function<void()> handler);

    // Jumps to a state and plays it from its start. An unknown name is a programming error.
    void Play(std::string_view stateName);
    [[nodiscard]] const std::string& currentState() const { return current_; }
    [[nodiscard]] float stateTime() const { return time_; }
    // Play time over the clip length (grows past 1 for looping clips: 2.5 is halfway through the third loop).
    [[nodiscard]] float normalizedTime() const;

    // Checks transitions, then advances the clip by `seconds` and fires the events it passed.
    void Advance(float seconds);
    void Awake() override;
    void Update() override;

  private:
    [[nodiscard]] const AnimationState* Find(std::string_view name) const;
    void Enter(const std::string& stateName);
    void FireEvents(const AnimationState& state, float from, float to, bool includeStart);
    void Fire(const std::string& eventName);
    bool TryTransitions();

    std::vector<AnimationState> states_;
    std::vector<AnimationTransition> transitions_;
    std::string defaultState_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::string current_;
    float time_ = 0.0f;  // total play time in the current state
    bool justEntered_ = false;
};

}  // namespace engine
