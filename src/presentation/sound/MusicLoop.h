// The background music: a gentle eight-bar loop (electric piano, soft pad, round bass, a light
// shaker) whose end runs seamlessly into its start.
#pragma once

#include "presentation/sound/AudioClip.h"

namespace blockhat::sound {

// Tempo and length of the loop.
inline constexpr float kMusicBeatsPerMinute = 90.0f;
inline constexpr int kMusicBars = 8;

[[nodiscard]] AudioClip MakeMusicLoop();

}  // namespace blockhat::sound
