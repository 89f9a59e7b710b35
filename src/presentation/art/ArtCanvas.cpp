// Canvas set-up and the conversion of premultiplied floats to an 8-bit straight-alpha image.
#include "presentation/art/ArtCanvas.h"

#include <cassert>

namespace blockhat::art {

ArtCanvas::ArtCanvas(int widthPx, int heightPx, float designWidth)
    : width_(widthPx),
      height_(heightPx),
      scale_(static_cast<float>(widthPx) / designWidth),
      pixels_(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx), Rgbaf{0, 0, 0, 0}) {
    assert(widthPx > 0 && heightPx > 0 && designWidth > 0 && "ArtCanvas: size must be positive");
}

engine::Image ArtCanvas::ToImage() const {
    engine::Image image(width_, height_);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    std::uint8_t* out = image.data();
    for (const Rgbaf& p : pixels_) {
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
    // Fully transparent pixels take the average colour of their visible neighbours (two rings deep),
    // so a renderer that filters the texture does not pull black into the anti-aliased edges.
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::uint8_t* px = image.data();
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] != 0 ? 1 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (known[i] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(nx);
                        if (known[j] == 0) continue;
                        r += px[j * 4];
                        g += px[j * 4 + 1];
                        b += px[j * 4 + 2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                px[i * 4] = static_cast<std::uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<std::uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<std::uint8_t>(b / n);
                next[i] = 1;
            }
        }
        known = std::move(next);
    }
}

}  // namespace blockhat::art
