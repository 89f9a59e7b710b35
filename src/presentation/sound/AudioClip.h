// A sound clip as 16-bit signed PCM, interleaved when it has more than one channel.
#pragma once

#include <cstdint>
#include <vector>

namespace blockhat::sound {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples;

    // Sample frames (one sample per channel each).
    [[nodiscard]] std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    [[nodiscard]] double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

}  // namespace blockhat::sound
