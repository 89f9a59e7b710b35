#include "engine/image/Resample.h"

#include <algorithm>

namespace engine {

Image Crop(const Image& image, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, image.width()), y0 = std::clamp(y, 0, image.height());
    const int x1 = std::clamp(x + width, 0, image.width()), y1 = std::clamp(y + height, 0, image.height());
    if (x1 <= x0 || y1 <= y0) return {};
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) out.Set(col - x0, row - y0, image.Get(col, row));
    return out;
}

Image Resize(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy0 = y * image.height() / height;
        const int sy1 = std::max(sy0 + 1, (y + 1) * image.height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * image.width() / width;
            const int sx1 = std::max(sx0 + 1, (x + 1) * image.width() / width);
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const Rgba8 p = image.Get(sx, sy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                    ++count;
                }
            out.Set(
                x, y,
                Rgba8(static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                      static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[3] / count)));
        }
    }
    return out;
}

}  // namespace engine
