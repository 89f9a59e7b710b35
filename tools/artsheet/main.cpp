// blockhat-artsheet: draws every sprite of the art catalog on a neutral gridded sheet (PNG), and
// with --wav-dir writes every synthesised clip as a WAV file, so art and sound can be reviewed.
#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/PngFile.h"
#include "presentation/art/ArtCatalog.h"
#include "presentation/sound/SoundCatalog.h"
#include "presentation/sound/WavWriter.h"

namespace {

using blockhat::art::ArtCatalog;

// Parses the options, times the drawing of the catalog twice, once sprite by sprite and once
// through RenderAll, then lays the chosen sprites out on one PNG sheet and optionally writes the
// sound clips. Both timings cover the whole catalog even when --only narrows the sheet. The
// numbers printed in the sprite list follow the sheet's cells from left to right and top to
// bottom, because both walk the same vector. The exit code is 2 for bad usage and 1 when an output
// file cannot be written.
constexpr int kPadding = 12;  // space between a sprite and its grid cell's edge

int Usage() {
    std::fprintf(stderr,
                 "usage: blockhat-artsheet SHEET.png [--only PREFIX] [--tile PIXELS] [--wav-dir DIR]\n"
                 "  draws every procedural sprite (or those whose path starts with PREFIX) on one sheet\n");
    return 2;
}

// Nearest-neighbour would look jagged; sprites are re-rendered at the size that fits instead.
engine::Image SheetFor(const std::vector<const blockhat::art::SpriteSpec*>& sprites, int tile) {
    // One column per sprite up to 12. The lower bound of 1 keeps the row division valid when no
    // sprite matches. With 30 sprites there are 12 columns and (30 + 11) / 12 = 3 rows.
    const int columns = std::clamp(static_cast<int>(sprites.size()), 1, 12);
    const int count = static_cast<int>(sprites.size());
    const int rows = (count + columns - 1) / columns;
    // An empty selection gives zero rows, so the height is raised to one tile and a blank sheet is
    // still produced.
    engine::Image sheet(columns * tile, std::max(1, rows) * tile, {118, 122, 130, 255});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if ((r + c) % 2 == 0) sheet.FillRect(c * tile, r * tile, tile, tile, {128, 132, 140, 255});
        }
    }
    // Grid lines go on after the checkerboard, whose filled squares would otherwise cover them.
    for (int i = 0; i <= columns; ++i) sheet.FillRect(i * tile, 0, 1, sheet.height(), {90, 94, 102, 255});
    for (int i = 0; i <= rows; ++i) sheet.FillRect(0, i * tile, sheet.width(), 1, {90, 94, 102, 255});
    for (int i = 0; i < count; ++i) {
        const auto& s = *sprites[static_cast<std::size_t>(i)];
        const float room = static_cast<float>(tile - 2 * kPadding);
        // The longer side decides, and sprites are never enlarged. With a tile of 176 the room is
        // 152, so a 304x100 sprite is drawn at 0.5 and a 100x80 one at 1.
        const float scale = std::min(1.0f, room / static_cast<float>(std::max(s.width, s.height)));
        const engine::Image image = ArtCatalog::Render(s, scale);
        // Cells fill row by row: with 12 columns, sprite 14 lands in column 2 of row 1.
        const int cx = (i % columns) * tile, cy = (i / columns) * tile;
        sheet.Draw(image, cx + (tile - image.width()) / 2, cy + (tile - image.height()) / 2);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string out = argv[1];
    std::string only;
    std::string wavDir;
    int tile = 176;  // grid pitch in pixels
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The check on i + 1 sends an option that lacks its value to the usage text instead of
        // reading past the arguments.
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--tile" && i + 1 < argc) {
            // atoi yields 0 for text that is not a number, which the clamp turns into 32. That
            // minimum also leaves 32 - 24 = 8 pixels of room inside the padding.
            tile = std::clamp(std::atoi(argv[++i]), 32, 1024);
        } else if (arg == "--wav-dir" && i + 1 < argc) {
            wavDir = argv[++i];
        } else {
            return Usage();
        }
    }

    const auto start = std::chrono::steady_clock::now();
    std::size_t pixels = 0;
    // Each pixel takes four bytes, so the byte count is divided by 4.
    for (const auto& s : ArtCatalog::Sprites()) pixels += ArtCatalog::Render(s).bytes().size() / 4;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fmt::print("{} sprites, {} pixels at scale 1, drawn in {:.1f} ms on one thread\n",
               ArtCatalog::Sprites().size(), pixels, ms);
    const auto threadedStart = std::chrono::steady_clock::now();
    const auto all = ArtCatalog::RenderAll();
    const double threadedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - threadedStart).count();
    fmt::print("{} sprites drawn in {:.1f} ms by RenderAll\n", all.size(), threadedMs);

    std::vector<const blockhat::art::SpriteSpec*> chosen;
    for (const auto& s : ArtCatalog::Sprites()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An empty prefix matches every path, so without --only all sprites are
        // chosen.
        if (s.path.rfind(only, 0) == 0) chosen.push_back(&s);
    }
    for (std::size_t i = 0; i < chosen.size(); ++i)
        fmt::print("{:3} {} ({}x{})\n", i, chosen[i]->path, chosen[i]->width, chosen[i]->height);
    if (!engine::WritePng(SheetFor(chosen, tile), out)) {
        std::fprintf(stderr, "blockhat-artsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    if (!wavDir.empty()) {
        std::error_code ignored;
        // The error code is dropped because a directory that could not be made shows up below,
        // when the first clip fails to write.
        std::filesystem::create_directories(wavDir, ignored);
        const auto soundStart = std::chrono::steady_clock::now();
        for (const auto& clip : blockhat::sound::SoundCatalog::Clips()) {
            const auto pcm = clip.make();
            const std::string file = (std::filesystem::path(wavDir) / (clip.name + ".wav")).string();
            if (!blockhat::sound::WriteWav(pcm, file)) {
                std::fprintf(stderr, "blockhat-artsheet: cannot write %s\n", file.c_str());
                return 1;
            }
            fmt::print("{} {:.2f} s\n", file, pcm.seconds());
        }
        const double soundMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - soundStart).count();
        fmt::print("{} clips synthesised and written in {:.1f} ms\n",
                   blockhat::sound::SoundCatalog::Clips().size(), soundMs);
    }
    return 0;
}
