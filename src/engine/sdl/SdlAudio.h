// Sound through our own mixer on SDL's audio device: overlapping effects, one music loop, and haptic
// taps as controller rumble.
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
#include "engine/sdl/Mixer.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class ResourceRegistry;

// Needs SDL's audio started (SdlContext with audio); opens the audio device itself (16-bit stereo at
// 44.1 kHz: SDL converts for a device that wants another format), and without one plays nothing.
// Each clip is made on first use and kept once, as made (16-bit mono), converted only when it has
// another rate or more than two channels (a WAV file of the assets folder). 32 effect channels play at
// once; when all are busy the oldest effect gives way. Two more channels are reserved: the music loop
// and the ambience. The music and ambience clips are long (the music loop takes a tenth of a second
// to synthesise), so they are made on a worker thread and start playing at the first Update after
// they are ready; effects are made at once when played. The device's callback mixes on SDL's audio
// thread (in the browser, on the page's thread between frames); every other use of the mixer holds
// the device's lock.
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
    [[nodiscard]] std::size_t clipCount() const { return clips_.size(); }
    // Bytes of samples kept for the clips (the heap figure of the sounds).
    [[nodiscard]] std::size_t clipBytes() const;
    [[nodiscard]] bool deviceOpen() const { return device_ != 0; }

  private:
    // A clip on one of the two reserved channels: what should play there, at what volume.
    struct Wanted {
        std::string path;
        float volume = 1.0f;
        bool loop = false;
    };
    // Holds the device's lock for a scope, so the callback never mixes half a change.
    class DeviceLock;

    const SoundClip* ClipFor(std::string_view clipPath);
    // Keeps the made clip (in the mixer's format), or remembers that the path cannot play.
    const SoundClip* Keep(std::string_view clipPath, std::optional<SoundClip> clip);
    // Plays the wanted clip on its channel when it is ready, else starts making it.
    void Start(int channel, std::optional<Wanted>& wanted);
    void Halt(int channel);

    ResourceRegistry& registry_;
    Mixer mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0: none open
    // Node-based, so the mixer's pointers to clips stay valid as clips are added. Empty: cannot play.
    std::map<std::string, std::optional<SoundClip>, std::less<>> clips_;
    std::map<std::string, std::future<std::optional<SoundClip>>, std::less<>> preparing_;
    std::optional<Wanted> music_;
    std::optional<Wanted> ambient_;
    std::vector<std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)>> controllers_;
};

}  // namespace engine
