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
    const Rect r = camera.PixelRectFor(frame->width(), frame->height());
    const int top = frame->height() - static_cast<int>(std::lround(r.y + r.h));
    Image seen = Crop(*frame, static_cast<int>(std::lround(r.x)), top, static_cast<int>(std::lround(r.w)),
                      static_cast<int>(std::lround(r.h)));
    if (seen.empty()) return std::nullopt;
    return Resize(seen, width, height);
}

}  // namespace engine
