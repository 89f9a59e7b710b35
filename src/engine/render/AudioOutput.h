// The sound and haptics output game code plays through: effects, a music loop and haptic taps.
#pragma once

#include <string_view>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };
// "light", "medium", "heavy".
[[nodiscard]] const char* HapticName(HapticStrength strength);

// Clips are named by their resource path in the ResourceRegistry. Volumes are 0..1. The front end sets
// the real output; without one, a silent output logs what would have played.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Plays a clip once; many effects may sound at the same time.
    virtual void PlayEffect(std::string_view clipPath, float volume = 1.0f) = 0;
    // Plays a clip in a loop as the music, replacing the music playing before.
    virtual void PlayMusic(std::string_view clipPath, float volume = 1.0f) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopAllEffects() = 0;
    // The ambience source beside the music (the bird song): one clip at a time, stopped on demand.
    // Outputs without one play it as an ordinary effect.
    virtual void PlayAmbient(std::string_view clipPath, float volume = 1.0f) { PlayEffect(clipPath, volume); }
    virtual void StopAmbient() {}
    // A short vibration, as rumble where a device has one.
    virtual void Haptic(HapticStrength strength) = 0;

    // The process-wide output (non-owning); the silent one when none is set.
    [[nodiscard]] static AudioOutput& Current();
    // The output must outlive its use; nullptr goes back to the silent output.
    static void SetCurrent(AudioOutput* output);
};

}  // namespace engine
