// Effect sprites: halo rays, soft light, particles (star, dot, ice shard).
#pragma once

#include "engine/image/Image.h"

namespace blockhat::art {

[[nodiscard]] engine::Image MakeHalo(int width, int height);
[[nodiscard]] engine::Image MakeSoftLight(int width, int height);
[[nodiscard]] engine::Image MakeParticleStar(int width, int height);
[[nodiscard]] engine::Image MakeParticleDot(int width, int height);
[[nodiscard]] engine::Image MakeIceShard(int width, int height);

}  // namespace blockhat::art
