/*
 * Tests the path from pixels to a PNG file layer by layer: checksums, zlib compression, chunk
 * layout, then the file on disk. Compressed data and pictures are read back with the small decoder
 * in InflateForTests.h rather than with a decoder from the engine. That decoder does use the
 * engine's own Crc32 and Adler32, so the checks against known values are what ties the checksums
 * to the standard. Inputs are generated from formulas or fixed seeds, so a failure repeats.
 */
#include "engine/image/PngEncoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "InflateForTests.h"
#include "TempDir.h"
#include "engine/image/Checksums.h"
#include "engine/image/Deflate.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Checksums, MatchTheirPublishedCheckValues) {
    EXPECT_EQ(Crc32(Text("123456789")), 0xCBF43926u);
    // Empty input gives the starting values, 0 for CRC-32 and 1 for Adler-32.
    EXPECT_EQ(Crc32(Text("")), 0u);
    EXPECT_EQ(Adler32(Text("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Adler32(Text("")), 1u);
}

TEST(Checksums, RunningChecksumEqualsOneShot) {
    const auto all = Text("the quick brown fox jumps over the lazy dog");
    const std::span<const std::uint8_t> s(all);
    // The checksum of the first 10 bytes is passed in as the starting value for the rest.
    EXPECT_EQ(Crc32(s.subspan(10), Crc32(s.subspan(0, 10))), Crc32(s));
    EXPECT_EQ(Adler32(s.subspan(10), Adler32(s.subspan(0, 10))), Adler32(s));
}

TEST(Checksums, AdlerOfLongInputDoesNotOverflow) {
    // 100000 bytes of 0xFF: a = 1 + 255 n mod 65521, computed directly.
    const std::vector<std::uint8_t> ff(100000, 0xFF);
    // A slow reference that reduces after each byte, so its sums stay small. Left unreduced, b
    // would grow to about 1.3e12 for this input, far beyond 32 bits.
    std::uint64_t a = 1, b = 0;
    for (std::size_t i = 0; i < ff.size(); ++i) {
        a = (a + 0xFF) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ff), static_cast<std::uint32_t>((b << 16) | a));
}

// The standard fixes the output of mt19937 for a given seed, so the same bytes come back on each
// platform.
std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(gen());
    return v;
}

// Inputs picked for the compressor's edges: nothing at all, a single byte, one long run, noise
// with little to match, and text with many repeats. A stored block holds at most 65535 bytes, so
// 70000 needs two.
std::vector<std::vector<std::uint8_t>> SampleInputs() {
    std::vector<std::vector<std::uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    inputs.push_back(std::vector<std::uint8_t>(70000, 0));  // more than one stored block, long runs
    inputs.push_back(RandomBytes(5000, 7));
    std::string text;
    for (int i = 0; i < 400; ++i) text += "blockhat " + std::to_string(i % 17) + " ";
    inputs.push_back(Text(text));
    auto mixed = RandomBytes(40000, 3);  // matches further back than the window must not be used
    // Repeats the first 1000 bytes 40000 bytes later, beyond the 32768 that a deflate distance can
    // reach.
    mixed.insert(mixed.end(), mixed.begin(), mixed.begin() + 1000);
    inputs.push_back(mixed);
    return inputs;
}

TEST(ZlibCompress, RoundTripsInBothModes) {
    for (DeflateMode mode : {DeflateMode::Stored, DeflateMode::FixedHuffman}) {
        for (const auto& input : SampleInputs()) {
            const auto z = ZlibCompress(input, mode);
            const auto back = testing_support::ZlibInflate(z);
            ASSERT_TRUE(back.has_value()) << "size " << input.size();
            EXPECT_EQ(*back, input) << "size " << input.size();
        }
    }
}

TEST(ZlibCompress, CompressesRepetitiveDataAndBarelyGrowsRandomData) {
    const std::vector<std::uint8_t> zeros(70000, 0);
    EXPECT_LT(ZlibCompress(zeros).size(), 1000u);
    const auto noise = RandomBytes(10000, 11);
    // A literal costs at most nine bits in the fixed code, hence 9/8 of the size, plus 16 for
    // headers and checksum: 11266 for 10000 bytes.
    EXPECT_LT(ZlibCompress(noise).size(), noise.size() * 9 / 8 + 16);
    // 10000 bytes fit in one stored block: two header bytes, five for the block's flags and its
    // two lengths, and four for the checksum, 10011 in all.
    EXPECT_EQ(ZlibCompress(noise, DeflateMode::Stored).size(), noise.size() + 2 + 5 + 4);
}

// Each channel follows its own formula, so swapped channels or shifted rows show up. Values wrap
// at 256: x = 37 gives 259, stored as 3. Alpha is opaque on the left half and equals y on the
// right.
Image TestPicture(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.Set(
                x, y,
                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3),
                 static_cast<std::uint8_t>((x * y) & 0xFF), static_cast<std::uint8_t>(x < w / 2 ? 255 : y)});
        }
    }
    return image;
}

TEST(EncodePng, WritesSignatureHeaderAndValidChunkCrcs) {
    const auto png = EncodePng(TestPicture(5, 3));
    const auto chunks = testing_support::ReadPngChunks(png);
    ASSERT_TRUE(chunks.has_value());
    ASSERT_EQ(chunks->size(), 3u);
    EXPECT_EQ((*chunks)[0].type, "IHDR");
    EXPECT_EQ((*chunks)[1].type, "IDAT");
    EXPECT_EQ((*chunks)[2].type, "IEND");
    for (const auto& c : *chunks) EXPECT_TRUE(c.crcOk) << c.type;
    const auto& h = (*chunks)[0].body;
    EXPECT_EQ(testing_support::ReadU32(h, 0), 5u);
    EXPECT_EQ(testing_support::ReadU32(h, 4), 3u);
    EXPECT_EQ(h[8], 8);  // bit depth
    EXPECT_EQ(h[9], 6);  // RGBA
}

TEST(EncodePng, DecodesBackToTheSamePixels) {
    for (DeflateMode mode : {DeflateMode::Stored, DeflateMode::FixedHuffman}) {
        // The sizes run from a single pixel to 128 x 64, whose (512 + 1) * 64 = 32832 raw bytes
        // are just more than the 32768-byte window.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{17, 9}, std::pair{128, 64}, std::pair{300, 2}}) {
            const Image picture = TestPicture(w, h);
            const auto decoded = testing_support::DecodePng(EncodePng(picture, mode));
            ASSERT_TRUE(decoded.has_value()) << w << "x" << h;
            EXPECT_EQ(*decoded, picture) << w << "x" << h;
        }
    }
}

TEST(EncodePng, ACorruptedByteIsCaughtByTheChunkCrc) {
    auto png = EncodePng(TestPicture(8, 8));
    // XOR with a value other than zero is sure to change the byte.
    png[png.size() / 2] ^= 0x55;
    EXPECT_FALSE(testing_support::DecodePng(png).has_value());
}

TEST(WritePng, WritesAFileThatReadsBack) {
    testing_support::TempDir dir;
    const Image picture = TestPicture(20, 10);
    ASSERT_TRUE(WritePng(picture, dir.File("out.png")));
    const auto bytes = ReadFileBytes(dir.File("out.png"));
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = testing_support::DecodePng(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, picture);
}

TEST(WritePng, FailsCleanlyIntoAMissingFolder) {
    testing_support::TempDir dir;
    // The missing folders are not created; the call reports false.
    EXPECT_FALSE(WritePng(TestPicture(2, 2), dir.File("no/such/folder/out.png")));
}

}  // namespace
}  // namespace engine
