// Sound through our own mixer on SDL's audio device: overlapping effects, one music loop, and haptic
// taps as controller rumble.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;    // reserved: effects never take it
constexpr int kAmbientChannel = 1;  // reserved too
constexpr int kFirstEffectChannel = 2;

void CloseController(SDL_GameController* controller) {
    if (controller) SDL_GameControllerClose(controller);
}

// SDL's audio callback: the device asks for len bytes of 16-bit stereo.
void FillFromMixer(void* mixer, Uint8* stream, int len) {
    static_cast<Mixer*>(mixer)->Mix(std::span<std::int16_t>(
        reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / sizeof(std::int16_t)));
}

// The clip in the mixer's format: as it is when it already is, else converted by SDL (once; the
// original is dropped).
std::optional<SoundClip> ForTheMixer(std::string_view clipPath, SoundClip clip) {
    if (clip.sampleRate == Mixer::kRate && (clip.channels == 1 || clip.channels == 2)) return clip;
    const int channels = std::min(clip.channels, Mixer::kChannels);
    SDL_AudioCVT convert{};
    const int built =
        SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          AUDIO_S16SYS, static_cast<Uint8>(channels), Mixer::kRate);
    const std::size_t inBytes = clip.samples.size() * sizeof(std::int16_t);
    if (built > 0) {
        const std::size_t room = inBytes * static_cast<std::size_t>(std::max(1, convert.len_mult));
        std::vector<std::int16_t> samples((room + 1) / sizeof(std::int16_t));
        std::memcpy(samples.data(), clip.samples.data(), inBytes);
        convert.buf = reinterpret_cast<Uint8*>(samples.data());
        convert.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&convert) == 0) {
            samples.resize(static_cast<std::size_t>(convert.len_cvt) / sizeof(std::int16_t));
            samples.shrink_to_fit();  // the conversion's room can be several times the sound
            return SoundClip{Mixer::kRate, channels, std::move(samples)};
        }
    }
    Log::Warning(fmt::format("could not prepare the sound '{}': {}", clipPath, SDL_GetError()));
    return std::nullopt;
}

}  // namespace

class SdlAudio::DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

SdlAudio::SdlAudio(ResourceRegistry& registry)
    : registry_(registry), mixer_(kFirstEffectChannel + kEffectChannels) {
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = 1024;
    wanted.callback = FillFromMixer;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts the mix for a device that wants another rate or format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Log::Warning(fmt::format("no audio device ({}); sounds will not play", SDL_GetError()));
    } else {
        SDL_PauseAudioDevice(device_, 0);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            controllers_.emplace_back(controller, CloseController);
        }
    }
}

SdlAudio::~SdlAudio() {
    for (auto& [path, job] : preparing_) job.wait();
    // The callback stops before the clips it reads go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    clips_.clear();
    controllers_.clear();
}

const SoundClip* SdlAudio::Keep(std::string_view clipPath, std::optional<SoundClip> clip) {
    if (!clip) Log::Warning(fmt::format("no sound clip at '{}'", clipPath));
    std::optional<SoundClip> kept = clip ? ForTheMixer(clipPath, std::move(*clip)) : std::nullopt;
    auto& entry = clips_.try_emplace(std::string(clipPath), std::move(kept)).first->second;
    return entry ? &*entry : nullptr;
}

const SoundClip* SdlAudio::ClipFor(std::string_view clipPath) {
    if (const auto it = clips_.find(clipPath); it != clips_.end()) return it->second ? &*it->second : nullptr;
    // A clip being made on the worker is waited for rather than made twice.
    if (const auto it = preparing_.find(clipPath); it != preparing_.end()) {
        std::optional<SoundClip> clip = it->second.get();
        preparing_.erase(it);
        return Keep(clipPath, std::move(clip));
    }
    // Made here and kept only here (the registry does not keep a copy). A clip that cannot play is
    // remembered too, so it is reported once.
    auto recipe = registry_.ClipRecipe(clipPath);
    return Keep(clipPath, recipe ? recipe() : std::nullopt);
}

void SdlAudio::PlayEffect(std::string_view clipPath, float volume) {
    if (device_ == 0) return;
    const SoundClip* clip = ClipFor(clipPath);
    if (!clip) return;
    const DeviceLock lock(device_);
    mixer_.Play(mixer_.FreeOrOldest(kFirstEffectChannel, kEffectChannels), *clip, volume, false);
}

void SdlAudio::Halt(int channel) {
    const DeviceLock lock(device_);
    mixer_.Halt(channel);
}

void SdlAudio::Start(int channel, std::optional<Wanted>& wanted) {
    if (!wanted) return;
    if (device_ == 0) {
        wanted.reset();  // nothing would play it
        return;
    }
    if (const auto it = clips_.find(wanted->path); it != clips_.end()) {
        if (it->second) {
            const DeviceLock lock(device_);
            mixer_.Play(channel, *it->second, wanted->volume, wanted->loop);
        }
        wanted.reset();
        return;
    }
    if (preparing_.contains(wanted->path)) return;
    auto recipe = registry_.ClipRecipe(wanted->path);
    if (!recipe) {
        (void)ClipFor(wanted->path);  // reported once, remembered as silent
        wanted.reset();
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page without shared memory has no threads: the clip is made at the next Update instead.
    preparing_.emplace(wanted->path, std::async(std::launch::deferred, std::move(recipe)));
#else
    preparing_.emplace(wanted->path, std::async(std::launch::async, std::move(recipe)));
#endif
}

void SdlAudio::Update() {
    for (auto it = preparing_.begin(); it != preparing_.end();) {
        // A deferred job (the browser's) runs in get() below.
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            ++it;
            continue;
        }
        std::optional<SoundClip> clip = it->second.get();
        const std::string path = it->first;
        it = preparing_.erase(it);
        (void)Keep(path, std::move(clip));
    }
    Start(kMusicChannel, music_);
    Start(kAmbientChannel, ambient_);
}

void SdlAudio::FinishPreparing() {
    for (auto& [path, job] : preparing_) job.wait();
    Update();
}

void SdlAudio::PlayMusic(std::string_view clipPath, float volume) {
    Halt(kMusicChannel);
    music_ = Wanted{std::string(clipPath), volume, true};
    Start(kMusicChannel, music_);
}

void SdlAudio::StopMusic() {
    music_.reset();
    Halt(kMusicChannel);
}

void SdlAudio::SetMusicVolume(float volume) {
    if (music_) music_->volume = volume;
    const DeviceLock lock(device_);
    mixer_.SetVolume(kMusicChannel, volume);
}

void SdlAudio::StopAllEffects() {
    const DeviceLock lock(device_);
    for (int channel = kFirstEffectChannel; channel < kFirstEffectChannel + kEffectChannels; ++channel)
        mixer_.Halt(channel);
}

void SdlAudio::PlayAmbient(std::string_view clipPath, float volume) {
    Halt(kAmbientChannel);
    ambient_ = Wanted{std::string(clipPath), volume, false};
    Start(kAmbientChannel, ambient_);
}

void SdlAudio::StopAmbient() {
    ambient_.reset();
    Halt(kAmbientChannel);
}

void SdlAudio::Haptic(HapticStrength strength) {
    const Uint16 low = strength == HapticStrength::Heavy    ? 0xFFFF
                       : strength == HapticStrength::Medium ? 0xA000
                                                            : 0x5000;
    const Uint32 ms = strength == HapticStrength::Heavy ? 60 : strength == HapticStrength::Medium ? 40 : 20;
    bool rumbled = false;
    for (const auto& controller : controllers_) {
        rumbled = SDL_GameControllerRumble(controller.get(), low, low, ms) == 0 || rumbled;
    }
    if (!rumbled) Log::Debug(fmt::format("haptic {} (no rumble device)", HapticName(strength)));
}

int SdlAudio::playingEffects() const {
    const DeviceLock lock(device_);
    int playing = 0;
    for (int channel = kFirstEffectChannel; channel < kFirstEffectChannel + kEffectChannels; ++channel)
        playing += mixer_.Playing(channel) ? 1 : 0;
    return playing;
}

bool SdlAudio::musicPlaying() const {
    const DeviceLock lock(device_);
    return mixer_.Playing(kMusicChannel);
}

bool SdlAudio::ambientPlaying() const {
    const DeviceLock lock(device_);
    return mixer_.Playing(kAmbientChannel);
}

std::size_t SdlAudio::clipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, clip] : clips_)
        bytes += clip ? clip->samples.capacity() * sizeof(std::int16_t) : 0;
    return bytes;
}

}  // namespace engine
