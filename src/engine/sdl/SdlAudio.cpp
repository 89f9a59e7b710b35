// Sound through SDL2_mixer: overlapping effects, one music loop, and haptic taps as controller rumble.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <chrono>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;    // reserved: effects never take it
constexpr int kAmbientChannel = 1;  // reserved too
constexpr int kFirstEffectChannel = 2;
constexpr int kEffectGroup = 1;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void FreeChunk(Mix_Chunk* chunk) {
    if (chunk) Mix_FreeChunk(chunk);
}
void CloseController(SDL_GameController* controller) {
    if (controller) SDL_GameControllerClose(controller);
}

}  // namespace

SdlAudio::SdlAudio(ResourceRegistry& registry) : registry_(registry) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        Log::Warning("the audio mixer is not open; sounds will not play");
    } else {
        deviceRate_ = frequency;
        deviceFormat_ = format;
        deviceChannels_ = channels;
    }
    Mix_AllocateChannels(kEffectChannels + kFirstEffectChannel);
    Mix_ReserveChannels(kFirstEffectChannel);
    Mix_GroupChannels(kFirstEffectChannel, kFirstEffectChannel + kEffectChannels - 1, kEffectGroup);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            controllers_.emplace_back(controller, CloseController);
        }
    }
}

SdlAudio::~SdlAudio() {
    for (auto& [path, job] : preparing_) job.wait();
    Mix_HaltChannel(-1);
    chunks_.clear();
    controllers_.clear();
}

SdlAudio::Chunk SdlAudio::Convert(std::string_view clipPath, const SoundClip* clip) const {
    Chunk made{{}, {nullptr, FreeChunk}};
    if (!clip) {
        Log::Warning(fmt::format("no sound clip at '{}'", clipPath));
    } else if (deviceFormat_ != 0) {
        SDL_AudioCVT convert{};
        const int built =
            SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                              deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_);
        const std::size_t inBytes = clip->samples.size() * sizeof(std::int16_t);
        if (built >= 0) {
            made.bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, convert.len_mult)));
            std::memcpy(made.bytes.data(), clip->samples.data(), inBytes);
            convert.buf = made.bytes.data();
            convert.len = static_cast<int>(inBytes);
            if (built == 0 || SDL_ConvertAudio(&convert) == 0) {
                made.bytes.resize(built == 0 ? inBytes : static_cast<std::size_t>(convert.len_cvt));
                made.bytes.shrink_to_fit();  // the conversion's room can be several times the sound
                made.chunk.reset(
                    Mix_QuickLoad_RAW(made.bytes.data(), static_cast<Uint32>(made.bytes.size())));
            }
        }
        if (!made.chunk)
            Log::Warning(fmt::format("could not prepare the sound '{}': {}", clipPath, SDL_GetError()));
    }
    return made;
}

Mix_Chunk* SdlAudio::ChunkFor(std::string_view clipPath) {
    if (const auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second.chunk.get();
    // A clip being made on the worker is waited for rather than made twice.
    if (const auto it = preparing_.find(clipPath); it != preparing_.end()) {
        const std::optional<SoundClip> clip = it->second.get();
        preparing_.erase(it);
        return chunks_.emplace(std::string(clipPath), Convert(clipPath, clip ? &*clip : nullptr))
            .first->second.chunk.get();
    }
    // A clip that cannot play is remembered too, so it is reported once.
    return chunks_.emplace(std::string(clipPath), Convert(clipPath, registry_.FindClip(clipPath)))
        .first->second.chunk.get();
}

void SdlAudio::PlayEffect(std::string_view clipPath, float volume) {
    Mix_Chunk* chunk = ChunkFor(clipPath);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0) return;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Debug(fmt::format("could not play '{}': {}", clipPath, Mix_GetError()));
    }
}

void SdlAudio::PlayOn(int channel, Mix_Chunk* chunk, const Wanted& wanted) {
    Mix_Volume(channel, MixVolume(wanted.volume));
    if (Mix_PlayChannel(channel, chunk, wanted.loop ? -1 : 0) < 0) {
        Log::Debug(fmt::format("could not play '{}': {}", wanted.path, Mix_GetError()));
    }
}

void SdlAudio::Start(int channel, std::optional<Wanted>& wanted) {
    if (!wanted) return;
    if (const auto it = chunks_.find(wanted->path); it != chunks_.end()) {
        if (it->second.chunk) PlayOn(channel, it->second.chunk.get(), *wanted);
        wanted.reset();
        return;
    }
    if (preparing_.contains(wanted->path)) return;
    auto recipe = registry_.ClipRecipe(wanted->path);
    if (!recipe) {
        (void)ChunkFor(wanted->path);  // reported once, remembered as silent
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
        const std::optional<SoundClip> clip = it->second.get();
        chunks_.emplace(it->first, Convert(it->first, clip ? &*clip : nullptr));
        it = preparing_.erase(it);
    }
    Start(kMusicChannel, music_);
    Start(kAmbientChannel, ambient_);
}

void SdlAudio::FinishPreparing() {
    for (auto& [path, job] : preparing_) job.wait();
    Update();
}

void SdlAudio::PlayMusic(std::string_view clipPath, float volume) {
    Mix_HaltChannel(kMusicChannel);
    music_ = Wanted{std::string(clipPath), volume, true};
    Start(kMusicChannel, music_);
}

void SdlAudio::StopMusic() {
    music_.reset();
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::SetMusicVolume(float volume) {
    if (music_) music_->volume = volume;
    Mix_Volume(kMusicChannel, MixVolume(volume));
}

void SdlAudio::StopAllEffects() {
    Mix_HaltGroup(kEffectGroup);
}

void SdlAudio::PlayAmbient(std::string_view clipPath, float volume) {
    Mix_HaltChannel(kAmbientChannel);
    ambient_ = Wanted{std::string(clipPath), volume, false};
    Start(kAmbientChannel, ambient_);
}

void SdlAudio::StopAmbient() {
    ambient_.reset();
    Mix_HaltChannel(kAmbientChannel);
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
    int playing = 0;
    for (int channel = kFirstEffectChannel; channel < kFirstEffectChannel + kEffectChannels; ++channel)
        playing += Mix_Playing(channel) != 0 ? 1 : 0;
    return playing;
}

bool SdlAudio::musicPlaying() const {
    return Mix_Playing(kMusicChannel) != 0;
}

bool SdlAudio::ambientPlaying() const {
    return Mix_Playing(kAmbientChannel) != 0;
}

}  // namespace engine
