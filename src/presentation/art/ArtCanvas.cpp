// Canvas set-up and the conversion of premultiplied floats to an 8-bit straight-alpha image.
#include "presentation/art/ArtCanvas.h"

#include <cassert>

namespace blockhat::art {

// Sets up a transparent pixel buffer with its scale, and exports the finished drawing. ToImage
// divides each colour by its alpha, rounds to bytes and passes the image to BleedColours, which
// changes only the colour of pixels that stayed fully transparent. The canvas itself is left as it
// was, so drawing can go on after an export.
ArtCanvas::ArtCanvas(int widthPx, int heightPx, float designWidth)
    : width_(widthPx),
      height_(heightPx),
      scale_(static_cast<float>(widthPx) / designWidth),
      pixels_(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx), Rgbaf{0, 0, 0, 0}) {
    assert(widthPx > 0 && heightPx > 0 && designWidth > 0 && "ArtCanvas: size must be positive");
}

engine::Image ArtCanvas::ToImage() const {
    engine::Image image(width_, height_);
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    std::uint8_t* out = image.data();
    for (const Rgbaf& p : pixels_) {
        // Below half a step alpha would round to 0, so such pixels are skipped, which also keeps
        // the division away from zero.
        if (p.a > 0.5f / 255.0f) {
            out[0] = byte(p.r / p.a);
            out[1] = byte(p.g / p.a);
            out[2] = byte(p.b / p.a);
            out[3] = byte(p.a);
        }
        out += 4;
    }
    BleedColours(image);
    return image;
}

void ArtCanvas::BleedColours(engine::Image& image) {
    // Fully transparent pixels next to visible ones take the average colour of those neighbours, so
    // a renderer that filters the texture bilinearly does not pull black into the anti-aliased edges.
    const int w = image.width(), h = image.height();
    std::uint8_t* px = image.data();
    const std::vector<std::uint8_t> alpha = [&] {
        std::vector<std::uint8_t> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = px[i * 4 + 3];
        return a;
    }();
    auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha[at(x, y)] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const std::size_t j = at(nx, ny);
                    // Bleeding leaves alpha alone and sources are judged by alpha, so a pixel
                    // coloured here never feeds its neighbours and colour spreads by exactly one
                    // pixel.
                    if (alpha[j] == 0) continue;
                    r += px[j * 4];
                    g += px[j * 4 + 1];
                    b += px[j * 4 + 2];
                    ++n;
                }
            }
            // With no visible neighbour there is no average to take, and n would divide by zero.
            if (n == 0) continue;
            const std::size_t i = at(x, y) * 4;
            px[i] = static_cast<std::uint8_t>(r / n);
            px[i + 1] = static_cast<std::uint8_t>(g / n);
            px[i + 2] = static_cast<std::uint8_t>(b / n);
        }
    }
}

}  // namespace blockhat::art
