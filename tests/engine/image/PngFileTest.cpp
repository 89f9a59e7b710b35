/*
 * Tests PNG encoding and decoding through the engine's own functions, in memory and through files
 * in a temporary folder. Decoding yields either an Image or a PngError, and the tests check both
 * sides: good pictures come back pixel for pixel, and broken ones carry a message that tells what
 * is wrong.
 */
#include "engine/image/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Each channel has its own formula so that mixed-up channels or rows are noticed. The casts wrap
// at 256: x = 7 gives 280, stored as 24.
Image TestPicture(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      Rgba8(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 70),
                            static_cast<std::uint8_t>((x + y) * 13), static_cast<std::uint8_t>(255 - x * y)));
    return image;
}

// Unwraps a result for comparison. On an error it records a failure with the message and returns
// an empty image, so the test goes on instead of throwing. The reference may point into the
// argument, so a temporary result is good only within the same full expression, as in the calls
// below.
const Image& Decoded(const std::variant<Image, PngError>& result) {
    if (const auto* error = std::get_if<PngError>(&result)) ADD_FAILURE() << error->message;
    // Static, so the reference to it stays valid after the return.
    static const Image none;
    return std::holds_alternative<Image>(result) ? std::get<Image>(result) : none;
}

TEST(PngFile, EncodesAndDecodesBackToTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, {5, 3}, {64, 40}, {800, 418}}) {
        const Image picture = TestPicture(w, h);
        const auto png = EncodePng(picture);
        ASSERT_TRUE(HasPngSignature(png));
        EXPECT_EQ(Decoded(DecodePng(png)), picture) << w << "x" << h;
    }
}

TEST(PngFile, AnEmptyPictureEncodesToNothingAndIsNotWritten) {
    testing_support::TempDir dir;
    EXPECT_TRUE(EncodePng(Image{}).empty());
    EXPECT_FALSE(WritePng(Image{}, dir.File("empty.png")));
    // A refused write must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
}

// A broken picture is refused with a message that says so, never half-decoded.
TEST(PngFile, RefusesBrokenPicturesWithAClearMessage) {
    const auto good = EncodePng(TestPicture(32, 32));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    auto corrupted = good;
    corrupted[good.size() / 2] ^= 0x5A;  // inside the compressed pixels: a CRC or inflate error
    auto hugeHeader = good;
    // The width fills bytes 16 to 19, after the 8-byte signature and the chunk's length and type.
    // 32 thus becomes 0x00FF0020, or 16711712.
    hugeHeader[16] = 0x00;  // width = 0x00FF0000... made larger than we accept
    hugeHeader[17] = 0xFF;
    // The expected words fall into two groups: input without the PNG signature is "not a PNG",
    // while input that has it but fails later is "damaged". The bare signature marks the border
    // between them.
    const std::vector<Case> cases = {
        {"empty", {}, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"signature only", {good.begin(), good.begin() + 8}, "damaged"},
        {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, "damaged"},
        {"corrupted", corrupted, "damaged"},
        {"too large", hugeHeader, "damaged"},
    };
    for (const Case& c : cases) {
        const auto result = DecodePng(c.bytes);
        ASSERT_TRUE(std::holds_alternative<PngError>(result)) << c.name;
        // Looks for a part of the message, so the rest of its wording may change.
        EXPECT_NE(std::get<PngError>(result).message.find(c.expected), std::string::npos)
            << c.name << ": " << std::get<PngError>(result).message;
    }
}

TEST(PngFile, WritesAFileThatReadsBackAndNamesAMissingOne) {
    testing_support::TempDir dir;
    const Image picture = TestPicture(9, 7);
    ASSERT_TRUE(WritePng(picture, dir.File("out.png")));
    EXPECT_EQ(Decoded(ReadPng(dir.File("out.png"))), picture);
    const auto missing = ReadPng(dir.File("missing.png"));
    ASSERT_TRUE(std::holds_alternative<PngError>(missing));
    // The error has to name the file, so that a user can tell which one is missing.
    EXPECT_NE(std::get<PngError>(missing).message.find("missing.png"), std::string::npos);
    EXPECT_FALSE(WritePng(picture, dir.File("no/such/folder/out.png")));
}

}  // namespace
}  // namespace engine
