// How many running tweens the manager advances per second: plain float tweens, transform moves, sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

void BM_FloatTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Sized once and not resized afterwards: the tweens keep raw pointers to the elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        // One pass lasts 1 s, or 60 updates of kFrame. The endless loop count keeps all n tweens
        // running however many iterations are timed.
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        TweenManager::Shared().Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    // The manager is shared between the benchmarks, so tweens left in it would add to the next
    // one's load, and their lambdas would reach into values after it is gone.
    Tweens::KillAll();
    TweenManager::Shared().Update(0.0f, 0.0f);
}
BENCHMARK(BM_FloatTweens)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TransformMoves(benchmark::State& state) {
    engine::Engine engine;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (std::size_t i = 0; i < n; ++i) {
        objects.push_back(engine::GameObject::Create("cell"));
        engine::DOMove(objects.back()->transform(), {5.0f, 5.0f, 0.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // Only the tween manager is advanced, not the engine, so the time holds no object updates.
    for (auto _ : state) TweenManager::Shared().Update(kFrame, kFrame);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    // The moves are killed while their target objects are still held by the vector.
    Tweens::KillAll();
    TweenManager::Shared().Update(0.0f, 0.0f);
}
BENCHMARK(BM_TransformMoves)->Arg(100)->Arg(1000);

// Sequences of three tweens and a callback, looping: each counts as one item.
void BM_Sequences(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n, 0.0f);
    int callbacks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        // The inner lambdas copy the pointer v, so they stay valid after this helper goes out of
        // scope at the end of the pass.
        auto to = [v](float end, float duration) {
            return Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
        };
        // One round takes 0.2 + 0.2 + 0.1 + 0.2 = 0.7 s, about 42 updates. It ends at 0, the
        // starting value, so a restart makes no jump.
        Tweens::Sequence()
            .Append(to(1.0f, 0.2f))
            .Append(to(0.5f, 0.2f))
            .AppendInterval(0.1f)
            .Append(to(0.0f, 0.2f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) TweenManager::Shared().Update(kFrame, kFrame);
    benchmark::DoNotOptimize(callbacks);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    // The callbacks hold a reference to the local counter, so the sequences must be gone before
    // the function returns.
    Tweens::KillAll();
    TweenManager::Shared().Update(0.0f, 0.0f);
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
