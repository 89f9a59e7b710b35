#include "engine/image/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The source pixels (and their weights, summing to 1) that make one output pixel along one axis.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> AxisTaps(int from, int to) {
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        Taps& t = taps[static_cast<std::size_t>(i)];
        if (scale >= 1.0) {
            // Shrinking: the source interval [i * scale, (i + 1) * scale), partly covered pixels at its ends.
            const double lo = i * scale, hi = std::min(static_cast<double>(from), (i + 1) * scale);
            t.first = static_cast<int>(std::floor(lo));
            for (int s = t.first; s < from && s < hi; ++s)
                t.weights.push_back(
                    static_cast<float>((std::min<double>(s + 1, hi) - std::max<double>(s, lo)) / scale));
        } else {
            // Enlarging: linear between the two source pixels around the output pixel's centre.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(from - 1));
            t.first = static_cast<int>(std::floor(centre));
            const auto share = static_cast<float>(centre - t.first);
            t.weights.push_back(1.0f - share);
            if (t.first + 1 < from) t.weights.push_back(share);
        }
    }
    return taps;
}

}  // namespace

Image ResizeSmooth(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    if (width == image.width() && height == image.height()) return image;
    const int sw = image.width(), sh = image.height();
    // Premultiplied floats, resampled along x, then along y.
    std::vector<float> source(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
    const std::uint8_t* in = image.data();
    for (std::size_t i = 0; i < source.size(); i += 4) {
        const float a = in[i + 3] / 255.0f;
        source[i] = in[i] * a, source[i + 1] = in[i + 1] * a, source[i + 2] = in[i + 2] * a;
        source[i + 3] = a;
    }
    const std::vector<Taps> across = AxisTaps(sw, width), down = AxisTaps(sh, height);
    std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(sh) * 4, 0.0f);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < width; ++x) {
            const Taps& t = across[static_cast<std::size_t>(x)];
            float* out = &rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               4];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &source[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                                          static_cast<std::size_t>(t.first) + k) *
                                         4];
                for (int c = 0; c < 4; ++c) out[c] += p[c] * t.weights[k];
            }
        }
    Image result(width, height);
    std::uint8_t* pixels = result.data();
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p =
                    &rows[((static_cast<std::size_t>(t.first) + k) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(x)) *
                                             4;
            const float a = std::clamp(sum[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c)
                out[c] =
                    static_cast<std::uint8_t>(a > 0.0f ? std::clamp(std::lround(sum[c] / a), 0L, 255L) : 0L);
            out[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return result;
}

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
