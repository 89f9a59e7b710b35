// Sound through SDL2_mixer: overlapping effects, one music loop, and haptic taps as controller rumble.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/AudioOutput.h"
#include "engine/render/SoundClip.h"

struct Mix_Chunk;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class ResourceRegistry;

// Needs the mixer opened (SdlContext with audio). Clips are converted to the device's format once, on
// first use, and kept. 32 effect channels play at once; when all are busy the oldest effect gives way.
// Two more channels are reserved: the music loop and the ambience. The music and ambience clips are
// long (the music loop takes a quarter of a second to synthesise), so they are made on a worker thread
// and start playing at the first Update after they are ready; effects are made at once when played.
class SdlAudio : public AudioOutput {
  public:
    static constexpr int kEffectChannels = 32;

    explicit SdlAudio(ResourceRegistry& registry);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayEffect(std::string_view clipPath, float volume = 1.0f) override;
    void PlayMusic(std::string_view clipPath, float volume = 1.0f) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void StopAllEffects() override;
    void PlayAmbient(std::string_view clipPath, float volume = 1.0f) override;
    void StopAmbient() override;
    void Haptic(HapticStrength strength) override;

    // Once a frame: starts the music or ambience whose clip has been made since.
    void Update();
    // Waits for the clips being made and starts what is wanted (tests; the destructor waits as well).
    void FinishPreparing();

    // Effects sounding now (tests and the frame overlay).
    [[nodiscard]] int playingEffects() const;
    [[nodiscard]] bool musicPlaying() const;
    [[nodiscard]] bool ambientPlaying() const;
    [[nodiscard]] std::size_t clipCount() const { return chunks_.size(); }

  private:
    struct Chunk {
        std::vector<std::uint8_t> bytes;  // the converted samples the chunk points into
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk;
    };
    // A clip on one of the two reserved channels: what should play there, at what volume.
    struct Wanted {
        std::string path;
        float volume = 1.0f;
        bool loop = false;
    };
    Mix_Chunk* ChunkFor(std::string_view clipPath);
    [[nodiscard]] Chunk Convert(std::string_view clipPath, const SoundClip* clip) const;
    // Plays the wanted clip on its channel when its chunk is ready, else starts making it.
    void Start(int channel, std::optional<Wanted>& wanted);
    void PlayOn(int channel, Mix_Chunk* chunk, const Wanted& wanted);

    ResourceRegistry& registry_;
    std::map<std::string, Chunk, std::less<>> chunks_;
    std::map<std::string, std::future<std::optional<SoundClip>>, std::less<>> preparing_;
    std::optional<Wanted> music_;
    std::optional<Wanted> ambient_;
    std::vector<std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)>> controllers_;
    int deviceRate_ = 44100;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 2;
};

}  // namespace engine
