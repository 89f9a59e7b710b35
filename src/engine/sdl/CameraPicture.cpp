#include "engine/sdl/CameraPicture.h"

#include <cmath>

#include "engine/image/Resample.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

std::optional<Image> DrawCameraPicture(SdlRenderer& renderer, SDL_Renderer* sdl, const Camera& camera,
                                       int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    renderer.Draw(RenderList::Build(&camera), camera);
    const auto frame = ReadRenderedPixels(sdl);
    if (!frame) return std::nullopt;
    // Screen points start at the bottom-left, image rows at the top.
    // One pixel inside the camera's rectangle on every side: the drawn rectangle is rounded to whole
    // pixels, and an edge row of the bars beside it must not end up in the picture.
    const Rect r = camera.PixelRectFor(frame->width(), frame->height());
    const int left = static_cast<int>(std::ceil(r.x)) + 1,
              right = static_cast<int>(std::floor(r.x + r.w)) - 1;
    const int top = frame->height() - static_cast<int>(std::floor(r.y + r.h)) + 1;
    const int bottom = frame->height() - static_cast<int>(std::ceil(r.y)) - 1;
    Image seen = Crop(*frame, left, top, right - left, bottom - top);
    if (seen.empty()) return std::nullopt;
    return Resize(seen, width, height);
}

}  // namespace engine
