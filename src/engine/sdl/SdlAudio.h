// Sound through SDL2_mixer: overlapping effects, one music loop, and haptic taps as controller rumble.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AudioOutput.h"

struct Mix_Chunk;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class ResourceRegistry;

// Needs the mixer opened (SdlContext with audio). Clips are converted to the device's format once, on
// first use, and kept. 32 effect channels play at once; when all are busy the oldest effect gives way.
// Two more channels are reserved: the music loop and the ambience.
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
    Mix_Chunk* ChunkFor(std::string_view clipPath);

    ResourceRegistry& registry_;
    std::map<std::string, Chunk, std::less<>> chunks_;
    std::vector<std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)>> controllers_;
    int deviceRate_ = 44100;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 2;
};

}  // namespace engine
