// Stepping of animator states, transitions and events.
#include "engine/sim/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/Time.h"

namespace engine {

// Plays timed clips as a state machine. Update passes the frame time to Advance, which first lets
// TryTransitions make one move, then advances the play time and fires the events passed on the
// way. Play, Awake and the transitions all change state through Enter, which zeroes the time and
// sets justEntered_, so that events at time 0 fire on the next advance. Without a given default
// the first state in the list is used, and until a state is entered Advance does nothing.
Animator::Animator(std::vector<AnimationState> animationStates,
                   std::vector<AnimationTransition> animationTransitions, std::string defaultState)
    : states_(std::move(animationStates)),
      transitions_(std::move(animationTransitions)),
      defaultState_(std::move(defaultState)) {
    if (defaultState_.empty() && !states_.empty()) defaultState_ = states_.front().name;
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::SetEventHandler(std::string name, std::function<void()> handler) {
    handlers_.insert_or_assign(std::move(name), std::move(handler));
}

const AnimationState* Animator::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Enter(const std::string& stateName) {
    current_ = stateName;
    time_ = 0.0f;
    justEntered_ = true;
}

void Animator::Play(std::string_view stateName) {
    assert(Find(stateName) != nullptr && "Animator::Play of an unknown state");
    Enter(std::string(stateName));
}

float Animator::normalizedTime() const {
    const AnimationState* s = Find(current_);
    if (s == nullptr || s->length <= 0.0f) return 1.0f;
    return time_ / s->length;
}

void Animator::Fire(const std::string& eventName) {
    auto it = handlers_.find(eventName);
    if (it == handlers_.end() || !it->second) return;
    // A copy: the handler may replace itself.
    const auto handler = it->second;
    handler();
}

void Animator::FireEvents(const AnimationState& state, float from, float to, bool includeStart) {
    for (const auto& e : state.events) {
        // The span leaves out its start and includes its end, so an event on the border of two
        // steps fires once: at 0.5 it fires in the step from 0.2 to 0.5, not in the one from 0.5
        // to 0.8.
        const bool passed = (e.time > from || (includeStart && e.time >= from)) && e.time <= to;
        if (passed) Fire(e.name);
    }
}

bool Animator::TryTransitions() {
    const AnimationState* state = Find(current_);
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        // Without this, a flag that stays true would re-enter its target every frame and hold the
        // clip at its start.
        if (t.from.empty() && t.to == current_) continue;
        bool holds = false;
        switch (t.condition) {
            case AnimationTransition::Condition::BoolIs:
                holds = GetBool(t.parameter) == t.value;
                break;
            case AnimationTransition::Condition::Trigger:
                holds = IsTriggerSet(t.parameter);
                break;
            case AnimationTransition::Condition::Finished:
                holds = state != nullptr && !state->loop && time_ >= state->length;
                break;
        }
        if (!holds) continue;
        // Only the transition that is taken clears its trigger. One that nothing is waiting for
        // stays set until a later state uses it or ResetTrigger clears it.
        if (t.condition == AnimationTransition::Condition::Trigger) ResetTrigger(t.parameter);
        assert(Find(t.to) != nullptr && "an animator transition to an unknown state");
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (current_.empty()) return;
    // At most one move per frame, so two states that lead to each other cannot spin forever.
    TryTransitions();
    // Looked up only now, because the transition may have changed current_.
    const AnimationState* state = Find(current_);
    if (state == nullptr) return;

    const float step = std::max(0.0f, seconds * speed);
    const float length = state->length;
    const float from = time_;
    const float to = from + step;
    const bool includeStart = justEntered_;
    justEntered_ = false;
    time_ = to;
    if (length <= 0.0f) {
        FireEvents(*state, -1.0f, 0.0f, true);
        return;
    }
    if (!state->loop) {
        // time_ runs on past the end, but the span stops at length. Once from lies at or beyond
        // length the span is empty, so the last events do not fire again.
        FireEvents(*state, from, std::min(to, length), includeStart);
        return;
    }
    // A looping clip fires its events once per loop passed, in order.
    float loopStart = std::floor(from / length) * length;
    float local = from - loopStart;
    bool start = includeStart;
    // With length 1, a step from 0.8 to 2.3 fires over 0.8 to 1, then 0 to 1, and the line after
    // the loop covers 0 to 0.3.
    while (loopStart + length <= to) {
        FireEvents(*state, local, length, start);
        loopStart += length;
        local = 0.0f;
        start = true;  // the next loop begins: its time-0 events fire
    }
    // A step ending exactly on a loop border fires the new loop's time-0 events here; the next
    // step starts there with start false and does not repeat them.
    if (to > loopStart || start) FireEvents(*state, local, to - loopStart, start);
}

void Animator::Awake() {
    if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
}

void Animator::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
