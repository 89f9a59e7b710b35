// Frame time of a busy scene (300 sprites, 30 texts, 20 running tweens, and with or without 200 live
// particles in four bursts): one frame is the engine's tick, building the render list, drawing it and
// presenting, at 540x960 and 1080x1920 on the accelerated and the software renderer. Each frame is timed on
// its own; the median and the 95th percentile are printed as counters (milliseconds). Without SDL in the
// build only the tick and the render list are measured.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#ifdef BLOCKHAT_HAVE_SDL
#include <SDL.h>

#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextCache.h"
#endif

namespace {

using namespace engine;

// A 128-pixel cell with a lighter rim, like a board cell at the reference resolution.
Image CellImage(Rgba8 colour) {
    Image image(128, 128, Rgba8(colour.r / 2, colour.g / 2, colour.b / 2, 255));
    image.FillRect(8, 8, 112, 112, colour);
    return image;
}

// The busy scene: a 10 x 10 board of slots and fills, 100 more cells in the tray and effects, 30 labels
// (five of them change every few frames, like a score), and 20 cells moving back and forth.
void BuildBusyScene() {
    auto& registry = ResourceRegistry::Shared();
    const Rgba8 colours[] = {
        {41, 213, 177, 255}, {72, 190, 225, 255}, {227, 100, 89, 255}, {146, 220, 97, 255}};
    for (int i = 0; i < 4; ++i) registry.RegisterSprite(fmt::format("bench/{}", i), CellImage(colours[i]));
    auto camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    const char* layers[] = {"Board", "BoardFill", "Block", "BlockEffect"};
    for (int i = 0; i < 300; ++i) {
        auto cell = GameObject::Create("cell");
        cell->transform().localPosition = Vec3(-6.5f + 1.3f * static_cast<float>(i % 10) + 0.65f,
                                               12.0f - 1.3f * static_cast<float>(i / 10 % 20), 0.0f);
        auto& sprite = cell->AddComponent<SpriteRenderer>(fmt::format("bench/{}", i % 4));
        sprite.size = Vec2(1.25f, 1.25f);
        sprite.sortingLayerName = layers[i / 100 % 4];
        sprite.sortingOrder = i % 3;
        if (i % 15 == 0) {
            Transform* t = &cell->transform();
            Tweens::To<Vec3>([t] { return t->localPosition; }, [t](Vec3 p) { t->localPosition = p; },
                             t->localPosition + Vec3(2.0f, 1.0f, 0.0f), 0.7f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .SetTarget(
                    TweenTarget{cell.get(), [ref = cell->GetRef()] { return static_cast<bool>(ref); }});
        }
    }
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (int i = 0; i < 30; ++i) {
        auto label = GameObject::Create("label", canvas.get());
        label->transform().localPosition =
            Vec3(-4.0f + 4.0f * static_cast<float>(i % 3), -12.0f + 0.8f * static_cast<float>(i / 3), 0.0f);
        auto& text = label->AddComponent<ui::Text>(fmt::format("Label {}", i), 0.6f);
        text.size = Vec2(4.0f, 0.8f);
    }
}

// Four bursts over the board whose particles drift, spin and fade but outlive the run, so `count` of them
// are alive (and drawn) in every frame; their sprite is 64 pixels square, as the game's star is.
void AddParticleBursts(int count) {
    if (count <= 0) return;
    Image star(64, 64, Rgba8(0, 0, 0, 0));
    star.FillRect(16, 16, 32, 32, Rgba8(255, 255, 255, 255));
    ResourceRegistry::Shared().RegisterSprite("bench/star", std::move(star));
    constexpr int kBursts = 4;
    for (int i = 0; i < kBursts; ++i) {
        BurstSettings s;
        s.speedMin = 0.05f;
        s.speedMax = 0.3f;
        s.lifetimeMin = s.lifetimeMax = 1.0e6f;
        s.sizeStart = 0.5f;
        s.sizeEnd = 0.1f;
        s.colorStart = Color(1.0f, 0.9f, 0.4f, 1.0f);
        s.colorEnd = Color(1.0f, 0.6f, 0.2f, 0.0f);
        s.angularSpeedMax = 180.0f;
        s.sprite = "bench/star";
        s.sortingLayerName = "BlockEffect";
        auto object = GameObject::Create("burst");
        object->transform().localPosition = Vec3(-4.5f + 3.0f * static_cast<float>(i), 2.0f, 0.0f);
        object->AddComponent<ParticleBurst>(s, static_cast<std::uint32_t>(i + 1)).Emit(count / kBursts);
    }
}

// Texts that change now and then, as a score does.
void ChangeSomeTexts(long frame) {
    if (frame % 6 != 0) return;
    int changed = 0;
    for (auto* text : GameObject::Find("Canvas")->GetComponentsInChildren<ui::Text>()) {
        if (changed++ == 5) break;
        text->text = fmt::format("{}", frame * 10 + changed);
    }
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

#ifdef BLOCKHAT_HAVE_SDL
void BM_RenderFrame(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    const int height = width * 16 / 9;
    std::string error;
    const bool haveDisplay = SDL_getenv("DISPLAY") != nullptr;
    auto context = SdlContext::Start(SdlContextOptions{!haveDisplay, false}, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    SdlWindowOptions options;
    options.width = width;
    options.height = height;
    options.software = software;
    options.vsync = false;
    options.hidden = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!software && !window->accelerated()) {
        state.SkipWithError("no accelerated renderer here (run under a display, e.g. xvfb-run)");
        return;
    }
    state.SetLabel(window->rendererName());
    Engine engine;
    ResourceRegistry::Shared().Clear();
    ResourceRegistry::Shared().SetFontPath("", kDefaultFontPath);
    BuildBusyScene();
    AddParticleBursts(static_cast<int>(state.range(2)));
    Screen::SetSize(window->pixelWidth(), window->pixelHeight());
    {
        SdlRenderer renderer(window->renderer(), ResourceRegistry::Shared());
        std::vector<double> ms;
        long frame = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            ChangeSomeTexts(frame++);
            engine.Tick(1.0f / 60.0f);
            const Camera* camera = Camera::main();
            const FrameStats stats = renderer.Draw(RenderList::Build(camera), *camera);
            benchmark::DoNotOptimize(stats);
            SDL_RenderPresent(window->renderer());
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            ms.push_back(took.count());
            state.SetIterationTime(took.count() / 1000.0);
        }
        ReportPercentiles(state, ms);
    }
    ResourceRegistry::Shared().Clear();
}
// Arguments: software (0 accelerated, 1 software), window width in pixels, live particles.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"software", "width", "particles"})
    ->ArgsProduct({{0, 1}, {540, 1080}, {0, 200}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
#endif

// The part of a frame that needs no SDL: the tick (with its tweens) and building the render list.
void BM_TickAndRenderList(benchmark::State& state) {
    Engine engine;
    ResourceRegistry::Shared().Clear();
    BuildBusyScene();
    AddParticleBursts(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    long frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ChangeSomeTexts(frame++);
        engine.Tick(1.0f / 60.0f);
        const RenderList list = RenderList::Build(Camera::main());
        benchmark::DoNotOptimize(list.size());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
        state.SetIterationTime(took.count() / 1000.0);
    }
    ReportPercentiles(state, ms);
    ResourceRegistry::Shared().Clear();
}
// Argument: live particles.
BENCHMARK(BM_TickAndRenderList)
    ->ArgNames({"particles"})
    ->Arg(0)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
