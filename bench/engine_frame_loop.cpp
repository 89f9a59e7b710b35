// Frame loop throughput: many objects with components and running coroutines, objects updated per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// A small per-frame job, like a cell that moves a little.
class Drifter : public engine::Clonable<Drifter> {
  public:
    void Update() override {
        engine::Transform& t = transform();
        t.localPosition.x += 0.001f;
        ++updates;
    }
    std::int64_t updates = 0;
};

// A component running an endless timed sequence.
class Pulser : public engine::Clonable<Pulser> {
  public:
    void Start() override { StartCoroutine(Pulse(*this)); }
    // The coroutine keeps a reference to the component, not a copy, across its waits, so the
    // component must outlive the running sequence. The loop has no exit of its own.
    static engine::Coroutine Pulse(Pulser& self) {
        for (;;) {
            co_await engine::Wait(0.05f);
            // The counter is raised before the test, so the first pulse gives 1 % 2 = 1 and a
            // scale of 1.1, the second 2 % 2 = 0 and a scale of 1.0.
            self.transform().localScale.x = 1.0f + 0.1f * static_cast<float>(++self.pulses % 2);
            co_await engine::NextFrame();
        }
    }
    std::int64_t pulses = 0;
};

void BM_FrameLoop(benchmark::State& state) {
    const auto objectCount = static_cast<int>(state.range(0));
    engine::Engine engine;
    // Objects in small families (a parent and three children), like pieces made of cells.
    for (int i = 0; i < objectCount / 4; ++i) {
        auto parent = engine::GameObject::Create("piece");
        parent->AddComponent<Drifter>();
        parent->AddComponent<Pulser>();
        for (int c = 0; c < 3; ++c) {
            auto cell = engine::GameObject::Create("cell", parent.get());
            cell->AddComponent<Drifter>();
        }
    }
    // Each Pulser launches its coroutine from Start, so this untimed frame keeps that cost out of
    // the loop below.
    engine.Tick(1.0f / 60.0f);  // Start everything
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    // Integer division drops a remainder, so the count matches what was built: an argument of 402
    // would make 100 families, hence 400 objects.
    const auto objects = static_cast<double>((objectCount / 4) * 4);
    state.counters["objects"] = objects;
    state.counters["objects_updated_per_s"] =
        benchmark::Counter(objects * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["coroutines"] = static_cast<double>(objectCount / 4);
}

BENCHMARK(BM_FrameLoop)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::Engine engine;
    auto templ = engine::GameObject::Create("template");
    templ->SetActive(false);
    templ->AddComponent<Drifter>();
    for (int c = 0; c < 3; ++c) engine::GameObject::Create("cell", templ.get())->AddComponent<Drifter>();
    for (auto _ : state) {
        // One iteration is a copy's whole life, the parent with its three children, plus one
        // engine frame, so the reported rate includes the cost of that tick.
        auto copy = engine::GameObject::Instantiate(*templ);
        copy->SetActive(true);
        engine::GameObject::Destroy(*copy);
        engine.Tick(1.0f / 60.0f);
    }
    state.counters["copies_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
