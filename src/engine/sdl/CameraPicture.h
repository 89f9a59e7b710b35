// Drawing what one camera sees into a picture of a given size (the share picture).
#pragma once

#include <optional>

#include "engine/image/Image.h"
#include "engine/render/Camera.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer;

// Draws the render list seen by camera, reads back the camera's own rectangle of the output and
// resamples it to width x height. Leaves the output drawn over: draw the player's frame afterwards.
[[nodiscard]] std::optional<Image> DrawCameraPicture(SdlRenderer& renderer, SDL_Renderer* sdl,
                                                     const Camera& camera, int width, int height);

}  // namespace engine
