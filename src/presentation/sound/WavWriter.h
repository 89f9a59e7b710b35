// Writes clips as WAV files (RIFF, PCM, 16 bits), so they can be played back or placed as overrides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/sound/AudioClip.h"

namespace blockhat::sound {

// The whole WAV file in memory: a RIFF header, a "fmt " chunk and a "data" chunk.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
// Encodes and writes atomically; false (and a log line) when the file cannot be written.
[[nodiscard]] bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace blockhat::sound
