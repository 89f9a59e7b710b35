// RGBA image storage, pixel access and alpha blending.
#include "engine/image/Image.h"

#include <algorithm>
#include <cassert>

namespace engine {

Image::Image(int width, int height, Rgba8 fill) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0 && "Image: negative size");
    // The factors are widened before multiplying, so the product is not formed in int. A zero
    // width or height leaves the buffer empty.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

// In an image 10 wide, (3, 2) gives (2 * 10 + 3) * 4 = 92. The assert is gone in NDEBUG builds, so
// callers must keep to the bounds themselves, as Blend and FillRect do.
std::size_t Image::Offset(int x, int y) const {
    assert(Contains(x, y) && "Image: pixel outside the image");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Rgba8 Image::Get(int x, int y) const {
    const std::size_t o = Offset(x, y);
    return {bytes_[o], bytes_[o + 1], bytes_[o + 2], bytes_[o + 3]};
}

void Image::Set(int x, int y, Rgba8 pixel) {
    const std::size_t o = Offset(x, y);
    bytes_[o] = pixel.r;
    bytes_[o + 1] = pixel.g;
    bytes_[o + 2] = pixel.b;
    bytes_[o + 3] = pixel.a;
}

void Image::Blend(int x, int y, Rgba8 src) {
    // Leaving on zero source alpha also keeps outA above zero for the division below.
    if (!Contains(x, y) || src.a == 0) return;
    if (src.a == 255) {
        Set(x, y, src);
        return;
    }
    const Rgba8 dst = Get(x, y);
    const float sa = static_cast<float>(src.a) / 255.0f;
    const float da = static_cast<float>(dst.a) / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        // Each colour is weighted by its own alpha and divided by the result's, since the stored
        // alpha is straight. Red at alpha 128 over opaque blue gives red 128, blue 127 and alpha
        // 255; adding 0.5 rounds to nearest.
        const float v = (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    Set(x, y,
        {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
         static_cast<std::uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f))});
}

void Image::Draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        // Clipping is left to Blend, which ignores targets outside this image.
        for (int sx = 0; sx < src.width(); ++sx) Blend(x + sx, y + sy, src.Get(sx, sy));
    }
}

void Image::FillRect(int x, int y, int w, int h, Rgba8 pixel) {
    // Clips to half-open ranges: x = -2 with w = 5 fills columns 0 to 2. An empty or fully outside
    // rectangle leaves nothing to loop over.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) Set(px, py, pixel);
    }
}

}  // namespace engine
