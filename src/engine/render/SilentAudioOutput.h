// An audio output without a device: it logs what would play and remembers it (for tests and headless runs).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/render/AudioOutput.h"

namespace engine {

class SilentAudioOutput : public AudioOutput {
  public:
    void PlayEffect(std::string_view clipPath, float volume = 1.0f) override;
    void PlayMusic(std::string_view clipPath, float volume = 1.0f) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void StopAllEffects() override;
    void PlayAmbient(std::string_view clipPath, float volume = 1.0f) override;
    void StopAmbient() override;
    void Haptic(HapticStrength strength) override;

    // Every call so far, as lines such as "effect Sound/drop 1.00", "music Music/loop", "haptic light".
    [[nodiscard]] std::vector<std::string> calls() const;
    void ClearCalls();

  private:
    void Record(std::string line);
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace engine
