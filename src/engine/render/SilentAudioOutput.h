// An audio output without a device: it logs what would play and remembers the latest calls (for tests
// and headless runs).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/AudioOutput.h"

namespace engine {

class SilentAudioOutput : public AudioOutput {
  public:
    // The calls remembered; older ones are forgotten, so a long headless run keeps a bounded record.
    static constexpr std::size_t kKeptCalls = 512;

    void PlayEffect(std::string_view clipPath, float volume = 1.0f) override;
    void PlayMusic(std::string_view clipPath, float volume = 1.0f) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void StopAllEffects() override;
    void PlayAmbient(std::string_view clipPath, float volume = 1.0f) override;
    void StopAmbient() override;
    void Haptic(HapticStrength strength) override;

    // The latest kKeptCalls calls since the last ClearCalls, oldest first, as lines such as
    // "effect Sound/drop 1.00", "music Music/loop", "haptic light".
    [[nodiscard]] std::vector<std::string> calls() const;
    // Every call since the last ClearCalls, remembered or not.
    [[nodiscard]] std::uint64_t callCount() const;
    void ClearCalls();

  private:
    void Record(std::string line);
    mutable std::mutex mutex_;
    std::deque<std::string> calls_;
    std::uint64_t callCount_ = 0;
};

}  // namespace engine
