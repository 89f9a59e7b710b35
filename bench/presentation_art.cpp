// How long start-up spends drawing every procedural sprite and synthesising every clip.
#include <benchmark/benchmark.h>

#include "engine/image/PngFile.h"
#include "presentation/art/ArtCatalog.h"
#include "presentation/sound/SoundCatalog.h"

namespace {

using blockhat::art::ArtCatalog;

void BM_DrawAllSpritesOneThread(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        std::size_t pixels = 0;
        for (const auto& s : ArtCatalog::Sprites()) pixels += ArtCatalog::Render(s, scale).bytes().size();
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_DrawAllSpritesOneThread)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DrawAllSpritesRenderAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ArtCatalog::RenderAll(1.0f));
}
BENCHMARK(BM_DrawAllSpritesRenderAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& c : blockhat::sound::SoundCatalog::Clips()) benchmark::DoNotOptimize(c.make());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_EncodeCellPng(benchmark::State& state) {
    const auto image = ArtCatalog::Render(*ArtCatalog::Find("Skin Shape/1010/0_0"));
    for (auto _ : state) benchmark::DoNotOptimize(engine::EncodePng(image));
}
BENCHMARK(BM_EncodeCellPng)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
