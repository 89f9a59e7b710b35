/*
 * Scales and cuts RGBA images on the CPU, with two scalers of different precision. The smooth one
 * first turns each axis into a table of source pixels and weights, then filters source rows across
 * and blends the filtered rows down, holding just a few float rows in a ring that is filled in
 * ascending order. The plain one averages whole source pixels in integers, and cropping copies
 * bytes row by row. An empty source, or a size or rectangle that leaves no pixels, gives an empty
 * image.
 */
#include "engine/image/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// For each output pixel along one axis, the source pixels that make it: `first`, `count`, and their
// weights (summing to 1) at `offset` in one shared list.
struct AxisTaps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<float> weights;
};

// Builds the table for one axis, from `from` source pixels to `to` output pixels; both must be
// positive. Shrinking 5 to 2 gives scale 2.5: output 0 takes pixels 0, 1, 2 with weights 0.4, 0.4,
// 0.2, and output 1 takes pixels 2, 3, 4 with 0.2, 0.4, 0.4, so pixel 2 is shared.
AxisTaps TapsFor(int from, int to) {
    AxisTaps taps;
    taps.first.resize(static_cast<std::size_t>(to));
    taps.count.resize(static_cast<std::size_t>(to));
    taps.offset.resize(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        const auto k = static_cast<std::size_t>(i);
        taps.offset[k] = static_cast<int>(taps.weights.size());
        // An axis that keeps its size also lands here: with scale 1 each output pixel covers
        // exactly one source pixel at weight 1.
        if (scale >= 1.0) {
            // Shrinking: the source interval [i * scale, (i + 1) * scale), partly covered pixels at its ends.
            const double lo = i * scale, hi = std::min(static_cast<double>(from), (i + 1) * scale);
            taps.first[k] = static_cast<int>(std::floor(lo));
            for (int src = taps.first[k]; src < from && src < hi; ++src)
                taps.weights.push_back(
                    static_cast<float>((std::min<double>(src + 1, hi) - std::max<double>(src, lo)) / scale));
        } else {
            // Enlarging: linear between the two source pixels around the output pixel's centre.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(from - 1));
            // Enlarging 2 to 4, output 1 has its centre at 0.25 and mixes pixels 0 and 1 as 0.75
            // and 0.25. Output 3 would fall at 1.25, is clamped to 1, and takes the last pixel
            // alone.
            taps.first[k] = static_cast<int>(std::floor(centre));
            const auto share = static_cast<float>(centre - taps.first[k]);
            taps.weights.push_back(1.0f - share);
            if (taps.first[k] + 1 < from) taps.weights.push_back(share);
        }
        // The number of taps varies between output pixels, so it is read from how far the shared
        // list has grown.
        taps.count[k] = static_cast<int>(taps.weights.size()) - taps.offset[k];
    }
    return taps;
}

// Rounds to nearest by adding a half before the cast truncates: 127.5 becomes 128. Clamping comes
// first, so the largest value cast is 255.5, which still gives 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

Image ResizeSmooth(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    // An unchanged size skips the filter, which would otherwise turn the colour of fully
    // transparent pixels to zero.
    if (width == image.width() && height == image.height()) return image;
    const auto sw = static_cast<std::size_t>(image.width());
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const AxisTaps across = TapsFor(image.width(), width), down = TapsFor(image.height(), height);
    // Resampled along x a source row at a time, then along y. Output rows use consecutive source rows in
    // order, so only the rows one output row needs are kept (in a ring), never a whole float picture.
    const auto ringRows = static_cast<std::size_t>(*std::max_element(down.count.begin(), down.count.end()));
    // A row lives in slot y % ringRows. With 5 rows shrunk to 2 the ring has 3 slots: rows 3 and 4
    // overwrite 0 and 1, while row 2, needed again, stays in its slot.
    std::vector<float> ring(ringRows * w * 4);
    std::vector<float> source(sw * 4);  // one source row as premultiplied floats
    int nextRow = 0;                    // the first source row not resampled yet
    const auto resampleRow = [&](int y) {
        const std::uint8_t* in = image.data() + static_cast<std::size_t>(y) * sw * 4;
        for (std::size_t i = 0; i < source.size(); i += 4) {
            // Alpha becomes 0..1 while colours stay on the 0..255 scale, multiplied by it; the
            // output step below relies on these two ranges.
            const float a = static_cast<float>(in[i + 3]) * (1.0f / 255.0f);
            source[i] = static_cast<float>(in[i]) * a;
            source[i + 1] = static_cast<float>(in[i + 1]) * a;
            source[i + 2] = static_cast<float>(in[i + 2]) * a;
            source[i + 3] = a;
        }
        // Each pixel's sums are kept in locals and stored once, so the four channels are worked on together.
        float* out = &ring[(static_cast<std::size_t>(y) % ringRows) * w * 4];
        for (std::size_t x = 0; x < w; ++x, out += 4) {
            const float* p = source.data() + static_cast<std::size_t>(across.first[x]) * 4;
            const float* weight = &across.weights[static_cast<std::size_t>(across.offset[x])];
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int k = 0; k < across.count[x]; ++k, p += 4) {
                const float wk = weight[k];
                r += p[0] * wk;
                g += p[1] * wk;
                b += p[2] * wk;
                a += p[3] * wk;
            }
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = a;
        }
    };
    Image result(width, height);
    std::uint8_t* pixels = result.data();
    std::vector<const float*> tapRows(ringRows);  // the ring's rows one output row is made from
    for (std::size_t y = 0; y < h; ++y) {
        const int first = down.first[y], count = down.count[y];
        // Neighbouring output rows can share source rows, so only those not yet in the ring are
        // filtered. When enlarging, this often does nothing.
        for (; nextRow < first + count; ++nextRow) resampleRow(nextRow);
        for (int k = 0; k < count; ++k)
            tapRows[static_cast<std::size_t>(k)] =
                &ring[(static_cast<std::size_t>(first + k) % ringRows) * w * 4];
        const float* weight = &down.weights[static_cast<std::size_t>(down.offset[y])];
        std::uint8_t* out = pixels + y * w * 4;
        for (std::size_t x = 0; x < w; ++x, out += 4) {
            float r = 0.0f, g = 0.0f, b = 0.0f, alpha = 0.0f;
            for (int k = 0; k < count; ++k) {
                const float* p = tapRows[static_cast<std::size_t>(k)] + x * 4;
                const float wk = weight[k];
                r += p[0] * wk;
                g += p[1] * wk;
                b += p[2] * wk;
                alpha += p[3] * wk;
            }
            const float a = std::clamp(alpha, 0.0f, 1.0f);
            // Undoes the premultiplication. Opaque red mixed evenly with a transparent pixel sums
            // to red 127.5 and alpha 0.5, which gives back red 255 at alpha 128. With zero alpha
            // the factor is 0, avoiding a division by zero.
            const float toStraight = a > 0.0f ? 1.0f / a : 0.0f;
            out[0] = ToByte(r * toStraight);
            out[1] = ToByte(g * toStraight);
            out[2] = ToByte(b * toStraight);
            out[3] = ToByte(a * 255.0f);
        }
    }
    return result;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
    // Both edges are clamped separately, so a rectangle hanging over the left side loses width
    // instead of shifting: x = -3 with width 10 on a 20-pixel image keeps columns 0 to 6.
    const int x0 = std::clamp(x, 0, image.width()), y0 = std::clamp(y, 0, image.height());
    const int x1 = std::clamp(x + width, 0, image.width()), y1 = std::clamp(y + height, 0, image.height());
    if (x1 <= x0 || y1 <= y0) return {};
    Image out(x1 - x0, y1 - y0);
    const auto rowBytes = static_cast<std::size_t>(out.pitch());
    for (int row = y0; row < y1; ++row)
        std::memcpy(out.data() + static_cast<std::size_t>(row - y0) * rowBytes,
                    image.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.pitch()) +
                        static_cast<std::size_t>(x0) * 4,
                    rowBytes);
    return out;
}

// Boxes have whole-pixel edges, so 5 pixels shrunk to 2 split into pixels 0-1 and 2-4, with none
// shared between outputs.
Image Resize(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy0 = y * image.height() / height;
        // When enlarging, the two edges can coincide; forcing at least one source row (and column
        // below) keeps `count` above zero for the divisions.
        const int sy1 = std::max(sy0 + 1, (y + 1) * image.height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * image.width() / width;
            const int sx1 = std::max(sx0 + 1, (x + 1) * image.width() / width);
            // Channels are averaged independently, without weighting colour by alpha, and the
            // integer division rounds down: 10 and 11 average to 10.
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
