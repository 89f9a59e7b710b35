// A sound clip as the registry holds it: interleaved signed 16-bit PCM samples.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SoundClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // frames * channels values

    [[nodiscard]] bool valid() const {
        return sampleRate > 0 && channels > 0 && !samples.empty() &&
               samples.size() % static_cast<std::size_t>(channels) == 0;
    }
    [[nodiscard]] float seconds() const {
        return valid() ? static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
                             static_cast<float>(sampleRate)
                       : 0.0f;
    }
};

}  // namespace engine
