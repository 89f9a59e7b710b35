// The one-line way to make tweens: To (any value through a getter and a setter), sequences, delayed calls,
// and kill/complete by target or id on the shared manager.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/PropertyTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Every tween made here is added to TweenManager::Shared() and starts playing on its next update.
class Tweens {
  public:
    // Tweens a value from what `getter` answers when the tween starts (after its delay) to `endValue`.
    // T is any type with a TweenLerp overload (float, int, and the vector and colour types).
    // The getter and setter must stay valid while the tween runs: give the tween a target (SetTarget)
    // whose liveness guards them when they reach into an object that can be destroyed.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                          float duration) {
        return Play(MakeTo<T>(std::move(getter), std::move(setter), endValue, duration));
    }

    // The tween To makes, not yet playing (for a caller's own manager).
    template <class T>
    [[nodiscard]] static std::shared_ptr<PropertyTween> MakeTo(std::function<T()> getter,
                                                               std::function<void(T)> setter, T endValue,
                                                               float duration) {
        struct State {
            T start{};
            T end{};
            bool from = false;  // start and end were fixed by MakeFrom
        };
        auto state = std::make_shared<State>();
        state->end = endValue;
        auto capture = [getter, state] {
            if (!state->from) state->start = getter();
        };
        auto apply = [setter, state](const TweenProgress& p) {
            const T end = p.relative && !state->from ? TweenAdd(state->start, state->end) : state->end;
            setter(TweenLerp(state->start, end, p.eased + IncrementalLoops(p)));
        };
        auto tween = PropertyTween::Create(duration, std::move(capture), std::move(apply));
        tween->SetFromAction([getter = std::move(getter), setter = std::move(setter), state](bool relative) {
            const T current = getter();
            state->start = relative ? TweenAdd(current, state->end) : state->end;
            state->end = current;
            state->from = true;
            setter(state->start);
        });
        return tween;
    }

    // An empty sequence, playing (it waits until built: placing happens before the next update).
    static SequenceHandle Sequence();
    // Calls `callback` once after `delaySeconds` (a tween of nothing; kill it to cancel).
    static TweenHandle DelayedCall(float delaySeconds, std::function<void()> callback);
    // Adds an already made tween to the shared manager.
    static TweenHandle Play(std::shared_ptr<Tween> tween);

    static int Kill(const void* targetKey, bool complete = false) {
        return TweenManager::Shared().Kill(targetKey, complete);
    }
    static int KillById(const TweenId& id, bool complete = false) {
        return TweenManager::Shared().KillById(id, complete);
    }
    static int KillAll(bool complete = false) { return TweenManager::Shared().KillAll(complete); }
    static int Complete(const void* targetKey) { return TweenManager::Shared().Complete(targetKey); }
    static int CompleteById(const TweenId& id) { return TweenManager::Shared().CompleteById(id); }
    static int PlayById(const TweenId& id) { return TweenManager::Shared().PlayById(id); }
    static int PauseById(const TweenId& id) { return TweenManager::Shared().PauseById(id); }
    static int RestartById(const TweenId& id) { return TweenManager::Shared().RestartById(id); }
    [[nodiscard]] static bool IsTweening(const void* targetKey) {
        return TweenManager::Shared().IsTweening(targetKey);
    }

    // Whole loops already played, counted into the value by incremental loops (0 otherwise).
    [[nodiscard]] static float IncrementalLoops(const TweenProgress& p) {
        return p.loopType == LoopType::Incremental ? static_cast<float>(p.loop) : 0.0f;
    }
};

}  // namespace engine
