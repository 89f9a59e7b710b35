// blockhat-icon: draws the application icon and writes it as a PNG file.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/image/PngFile.h"
#include "presentation/art/AppIconArt.h"

// Checks the arguments, draws the icon at the requested size or at 256 pixels, and writes it as a
// PNG, returning 2 for bad arguments and 1 for a failed write.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: blockhat-icon ICON.png [SIZE]\n  SIZE in pixels, 16 to 1024 (default 256)\n");
        return 2;
    }
    int size = 256;
    if (argc == 3) {
        const std::string text = argv[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Requiring the parse to end at the last character rejects input such as "64px", which
        // from_chars alone would accept as 64.
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "blockhat-icon: SIZE is a number of pixels from 16 to 1024\n");
            return 2;
        }
    }
    if (!engine::WritePng(blockhat::art::MakeAppIcon(size), argv[1])) {
        std::fprintf(stderr, "blockhat-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
