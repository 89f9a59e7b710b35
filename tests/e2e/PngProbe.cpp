// Checks pixels of a PNG the game wrote: "png_probe FILE x y r g b tolerance [x y r g b tolerance ...]".
// x and y are pixels from the top-left; the exit status is 0 only when every pixel is within tolerance.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sdl/MediaFiles.h"

int main(int argc, char** argv) {
    if (argc < 8 || (argc - 2) % 6 != 0) {
        std::fprintf(stderr, "usage: png_probe FILE x y r g b tolerance [x y r g b tolerance ...]\n");
        return 2;
    }
    const auto image = engine::LoadImageFile(argv[1]);
    if (!image) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (int i = 2; i + 5 < argc; i += 6) {
        const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        const int r = std::atoi(argv[i + 2]), g = std::atoi(argv[i + 3]), b = std::atoi(argv[i + 4]);
        const int tolerance = std::atoi(argv[i + 5]);
        if (!image->Contains(x, y)) {
            std::fprintf(stderr, "png_probe: (%d, %d) is outside the %dx%d image\n", x, y, image->width(),
                         image->height());
            ++failures;
            continue;
        }
        const engine::Rgba8 p = image->Get(x, y);
        const bool ok = std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
                        std::abs(p.b - b) <= tolerance;
        std::printf("(%d, %d): (%d, %d, %d), expected (%d, %d, %d) +-%d: %s\n", x, y, p.r, p.g, p.b, r, g, b,
                    tolerance, ok ? "ok" : "WRONG");
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
