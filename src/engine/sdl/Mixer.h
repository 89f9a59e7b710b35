// The game's sound mixer: voices playing 16-bit clips, summed into interleaved 16-bit stereo.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/SoundClip.h"

namespace engine {

// Pure arithmetic over buffers, so it is tested without a device; SdlAudio calls Mix from the audio
// device's callback and guards the other calls with the device's lock. Clips are mixed as they are
// stored (mono is sent to both sides) and must already be at the output's rate and have one or two
// channels. The mixer keeps no samples: a voice points at a clip its owner keeps, unchanged, while the
// voice may sound.
class Mixer {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;  // interleaved left, right
    static constexpr int kUnityGain = 256;

    explicit Mixer(int voices);

    [[nodiscard]] int voices() const { return static_cast<int>(voices_.size()); }

    // Starts the clip from its beginning on the voice, replacing what it played. Volume 0..1.
    void Play(int voice, const SoundClip& clip, float volume, bool loop);
    void Halt(int voice);
    void SetVolume(int voice, float volume);
    // A voice stops sounding (and is free again) when a clip that does not loop has been played out.
    [[nodiscard]] bool Playing(int voice) const;
    // Of the voices first..first+count-1: the first free one, else the one started longest ago.
    [[nodiscard]] int FreeOrOldest(int first, int count) const;

    // Writes the next out.size() / 2 frames: every sounding voice at its volume, summed and clipped to
    // the 16-bit range.
    void Mix(std::span<std::int16_t> out);

  private:
    struct Voice {
        const SoundClip* clip = nullptr;  // nullptr: free
        std::size_t frame = 0;            // the next frame to play
        int gain = kUnityGain;
        bool loop = false;
        std::uint64_t startedAs = 0;  // which play this was, counted from the first
    };
    void AddVoice(Voice& voice, std::size_t frames);

    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;  // the sum of a Mix call at 8 more bits of precision
    std::uint64_t plays_ = 0;
};

}  // namespace engine
