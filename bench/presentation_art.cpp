// How long start-up spends drawing every procedural sprite and synthesising every clip, and the first
// frame its biggest pictures.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/image/PngFile.h"
#include "engine/image/Resample.h"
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

// The first frame's biggest pictures at 540 x 960: drawn at their own size and resized to the drawn size
// (arg 0), or drawn straight at the drawn size (arg 1; what the texture cache does for art that draws
// alike at any size, and for a panel within two pixels of its own size).
struct FirstFramePicture {
    const char* path;
    int width;
    int height;
};
constexpr FirstFramePicture kFirstFrame[] = {
    {"Sprites/Background/Night", 540, 960},
    {"Sprites/Panel/LightTall", 505, 617},
    {"Sprites/MagicHat/Hat", 84, 84},
    {"Sprites/Banner/Pink", 434, 109},
    {"Sprites/Medal/0", 47, 47},
};

void BM_FirstFramePicture(benchmark::State& state) {
    const FirstFramePicture& wanted = kFirstFrame[state.range(0)];
    const auto& spec = *ArtCatalog::Find(wanted.path);
    const bool straight = state.range(1) != 0;
    for (auto _ : state) {
        if (straight) {
            benchmark::DoNotOptimize(spec.make(wanted.width, wanted.height));
        } else {
            benchmark::DoNotOptimize(
                engine::ResizeSmooth(ArtCatalog::Render(spec), wanted.width, wanted.height));
        }
    }
    state.SetLabel(fmt::format("{} {}x{} {}", wanted.path, wanted.width, wanted.height,
                               straight ? "drawn at that size" : "resized"));
}
BENCHMARK(BM_FirstFramePicture)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_EncodeCellPng(benchmark::State& state) {
    const auto image = ArtCatalog::Render(*ArtCatalog::Find("Skin Shape/1010/0_0"));
    for (auto _ : state) benchmark::DoNotOptimize(engine::EncodePng(image));
}
BENCHMARK(BM_EncodeCellPng)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
