// The sound's share of a frame: the game's music loop and three effects playing at once in the mixer
// (our Mixer in SdlAudio on the dummy audio driver, which calls it on its own thread in real time like a
// device).
// One iteration is one 1/60 s frame: the main thread starts the effects (three, as a line clear does) and
// then waits out the rest of the frame while the mixer runs; the iteration's time is the CPU time the
// whole process spent during that frame (main thread and mixer thread), so it is the audio's cost per
// frame. Silence and music alone are measured too, for comparison.
// BM_MixOneFrame times the mixing alone, without a device: 1/60 s of music and three effects summed.
// BM_FirstStartOfTheMusic times the first start of the music until it plays (its clip made before).
// BM_MakeTheMusicLoop times the music loop's synthesis. Without SDL in the build only that one runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "engine/render/ResourceRegistry.h"
#include "presentation/sound/MusicLoop.h"
#include "presentation/sound/SoundCatalog.h"

namespace {

// The synthesis of the 21-second music loop, which runs at every start (on a worker thread, or on the
// page's only thread in the browser): its CPU time on the thread that makes it.
void BM_MakeTheMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        timespec before{}, after{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        benchmark::DoNotOptimize(blockhat::sound::MakeMusicLoop().samples.data());
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        state.SetIterationTime(static_cast<double>(after.tv_sec - before.tv_sec) +
                               static_cast<double>(after.tv_nsec - before.tv_nsec) * 1e-9);
    }
}
BENCHMARK(BM_MakeTheMusicLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

#ifdef BLOCKHAT_HAVE_SDL
#include "engine/sdl/Mixer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlContext.h"

namespace {

constexpr const char* kMusic = "Sounds/musicBackground";
constexpr const char* kEffects[] = {"Sounds/dropWood", "Sounds/collapseLevel2_2", "Sounds/combo"};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RegisterGameClips(engine::ResourceRegistry& registry) {
    for (const blockhat::sound::ClipSpec& spec : blockhat::sound::SoundCatalog::Clips()) {
        const blockhat::sound::ClipSpec* kept = &spec;
        registry.RegisterClip(spec.path, [kept] {
            const blockhat::sound::AudioClip made = kept->make();
            engine::SoundClip clip;
            clip.sampleRate = made.sampleRate;
            clip.channels = made.channels;
            clip.samples = made.samples;
            return clip;
        });
    }
}

engine::SoundClip MadeClip(std::string_view path) {
    const blockhat::sound::AudioClip made = blockhat::sound::SoundCatalog::Find(path)->make();
    return engine::SoundClip{made.sampleRate, made.channels, made.samples};
}

// The mixing of one 60 Hz frame (735 stereo frames at 44.1 kHz) with the music and three effects
// sounding, on this thread: the arithmetic the device's callback does, without the device.
void BM_MixOneFrame(benchmark::State& state) {
    const engine::SoundClip music = MadeClip(kMusic);
    std::vector<engine::SoundClip> effects;
    for (const char* effect : kEffects) effects.push_back(MadeClip(effect));
    engine::Mixer mixer(35);
    mixer.Play(0, music, 0.45f, true);
    std::vector<std::int16_t> out(735 * engine::Mixer::kChannels);
    for (auto _ : state) {
        // The effects start again whenever they have played out, so three always sound.
        for (std::size_t i = 0; i < effects.size(); ++i) {
            if (!mixer.Playing(static_cast<int>(i) + 2))
                mixer.Play(static_cast<int>(i) + 2, effects[i], 1.0f, false);
        }
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Unit(benchmark::kMicrosecond);

// SDL with the dummy audio driver, or a skipped benchmark.
std::optional<engine::SdlContext> StartAudio(benchmark::State& state) {
    std::string error;
    auto context = engine::SdlContext::Start(engine::SdlContextOptions{true, true}, error);
    if (!context || !context->audioOpen()) {
        state.SkipWithError(context ? "no audio device, not even the dummy one" : error.c_str());
        return std::nullopt;
    }
    return context;
}

// Arguments: music on (1) or off (0), and how many effects sound (0 or 3). Each frame the effects are
// started afresh, so exactly that many sound in every frame.
void BM_AudioFrame(benchmark::State& state) {
    auto context = StartAudio(state);
    if (!context) return;
    const bool music = state.range(0) != 0;
    const auto effects = static_cast<std::size_t>(state.range(1));
    engine::ResourceRegistry registry;
    RegisterGameClips(registry);
    engine::SdlAudio audio(registry);
    for (const char* effect : kEffects) audio.PlayEffect(effect, 0.0f);  // converted once, before timing
    audio.StopAllEffects();
    if (music) {
        // The music is made on a worker thread: it is waited for, so that it sounds (and its synthesis is
        // not counted) in every timed frame.
        audio.PlayMusic(kMusic, 0.45f);
        audio.FinishPreparing();
    }
    const auto frame = std::chrono::microseconds(16667);
    double playing = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = ProcessCpuSeconds();
        audio.StopAllEffects();
        for (std::size_t i = 0; i < effects; ++i) audio.PlayEffect(kEffects[i], 1.0f);
        std::this_thread::sleep_until(start + frame);
        state.SetIterationTime(ProcessCpuSeconds() - cpuBefore);
        playing += static_cast<double>(audio.playingEffects());
    }
    state.counters["effects_playing"] = playing / static_cast<double>(state.iterations());
    state.counters["music_playing"] = audio.musicPlaying() ? 1.0 : 0.0;
}
BENCHMARK(BM_AudioFrame)
    ->ArgNames({"music", "effects"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 3})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

void BM_FirstStartOfTheMusic(benchmark::State& state) {
    auto context = StartAudio(state);
    if (!context) return;
    engine::ResourceRegistry registry;
    RegisterGameClips(registry);
    (void)registry.FindClip(kMusic);  // the synthesis itself is paid at start-up, not here
    for (auto _ : state) {
        state.PauseTiming();
        auto audio = std::make_unique<engine::SdlAudio>(registry);
        state.ResumeTiming();
        audio->PlayMusic(kMusic, 0.45f);
        audio->FinishPreparing();
        state.PauseTiming();
        audio.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartOfTheMusic)->Unit(benchmark::kMillisecond)->Iterations(10);

// The heap the sounds keep once every clip has played: one output plays them all (the music as music)
// and reports the bytes of samples it keeps, and how many bytes the clips have as made (16-bit mono).
void BM_EveryClipKept(benchmark::State& state) {
    auto context = StartAudio(state);
    if (!context) return;
    engine::ResourceRegistry registry;
    RegisterGameClips(registry);
    std::size_t kept = 0, made = 0;
    for (auto _ : state) {
        engine::SdlAudio audio(registry);
        for (const blockhat::sound::ClipSpec& spec : blockhat::sound::SoundCatalog::Clips()) {
            if (spec.loop) {
                audio.PlayMusic(spec.path, 0.0f);
                audio.FinishPreparing();
            } else {
                audio.PlayEffect(spec.path, 0.0f);
            }
        }
        kept = audio.clipBytes();
        made = 0;
        for (const std::string& path : registry.ClipPaths())
            made += registry.ClipRecipe(path)()->samples.size() * sizeof(std::int16_t);
    }
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
    state.counters["made_mono_MB"] = static_cast<double>(made) / 1e6;
}
BENCHMARK(BM_EveryClipKept)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
#else
namespace {
void BM_NoSdlInThisBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(blockhat::sound::SoundCatalog::Clips().size());
}
BENCHMARK(BM_NoSdlInThisBuild);
}  // namespace
#endif

BENCHMARK_MAIN();
