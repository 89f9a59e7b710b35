// Reading picture files from the overrides folder: PNG through libpng, and a clear reason for anything else.
#include "engine/sdl/MediaFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/image/PngFile.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

Image Checkered() {
    Image image(5, 3, Rgba8(10, 20, 30, 255));
    image.Set(1, 1, Rgba8(200, 100, 50, 128));
    image.Set(4, 2, Rgba8(0, 0, 0, 0));
    return image;
}

TEST(LoadImageFile, APngReadsBackPixelForPixel) {
    const testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "cell.png";
    ASSERT_TRUE(SavePng(Checkered(), file));
    LogCapture log;
    const auto image = LoadImageFile(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(*image, Checkered());
    EXPECT_TRUE(log.Lines().empty());
}

// Each file the overrides folder may hold instead of a good PNG, made by `make`, and the reason the
// log gives after "could not read the image '<file>': ".
struct UnreadableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
};

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    ASSERT_TRUE(WriteFileAtomically(file.string(), bytes));
}

TEST(LoadImageFile, AnUnreadableFileIsNothingAndSaysWhy) {
    const UnreadableCase cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        {"text",
         [](const auto& f) {
             WriteBytes(f, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
         },
         "not a PNG picture (the signature is missing)"},
        {"empty", [](const auto& f) { WriteBytes(f, Bytes{}); },
         "not a PNG picture (the signature is missing)"},
        {"truncated",
         [](const auto& f) {
             Bytes png = EncodePng(Checkered());
             png.resize(png.size() / 2);
             WriteBytes(f, png);
         },
         "damaged PNG picture"},
        // Another picture format under a PNG name is refused, not guessed at.
        {"bitmap",
         [](const auto& f) {
             SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
             ASSERT_NE(surface, nullptr);
             ASSERT_EQ(SDL_SaveBMP(surface, f.string().c_str()), 0);
             SDL_FreeSurface(surface);
         },
         "not a PNG picture (the signature is missing)"},
        {"folder", [](const auto& f) { std::filesystem::create_directories(f); }, "is not a regular file"},
        // Nobody writes into it: it must be refused at once rather than wait forever.
        {"fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file"},
        {"huge",
         [](const auto& f) {
             WriteBytes(f, EncodePng(Checkered()));
             std::filesystem::resize_file(f, 65u << 20);  // sparse: nothing is really written
         },
         "more than the"},
    };
    const testing_support::TempDir dir;
    for (const auto& c : cases) {
        const std::filesystem::path file = dir.path() / (std::string(c.name) + ".png");
        c.make(file);
        LogCapture log;
        EXPECT_FALSE(LoadImageFile(file).has_value()) << c.name;
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find("could not read the image '" + file.string() + "': "), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.name << ": " << lines[0];
    }
}

}  // namespace
}  // namespace engine
