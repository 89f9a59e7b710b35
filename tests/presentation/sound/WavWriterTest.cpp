/*
 * Encodes small clips as WAV and checks the header fields and samples byte by byte, then writes
 * one to disk and compares the file with the encoded bytes.
 */
#include "presentation/sound/WavWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "engine/storage/Files.h"

namespace blockhat::sound {
namespace {

// Puts the bytes together lowest first, whatever the byte order of the machine. There is no bounds
// check, so `at + 3` must lie inside the buffer.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, WritesACanonicalPcmHeaderAndLittleEndianSamples) {
    AudioClip clip;
    clip.channels = 2;
    clip.samples = {0, 1, -1, 32767, -32768, 256};
    const auto wav = EncodeWav(clip);
    // Six samples of two bytes follow a 44-byte header. The test stops here on a wrong size, since
    // the reads below rely on it.
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(U32(wav, 4), 36u + 12u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 2);       // channels
    EXPECT_EQ(U32(wav, 24), 44100u);  // sample rate
    // Two channels of two bytes make 4 bytes a frame, which is also the block size checked next.
    EXPECT_EQ(U32(wav, 28), 44100u * 4);
    EXPECT_EQ(U16(wav, 32), 4);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(U32(wav, 40), 12u);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 44 + 4)), -1);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 44 + 8)), -32768);
    EXPECT_EQ(U16(wav, 44 + 10), 256);
}

TEST(WavWriter, WritesTheFileAndFailsCleanlyWhereItCannot) {
    testing_support::TempDir dir;
    AudioClip clip;
    clip.samples = {5, -5};
    ASSERT_TRUE(WriteWav(clip, dir.File("a.wav")));
    const auto bytes = engine::ReadFileBytes(dir.File("a.wav"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, EncodeWav(clip));
    // The folder does not exist, and WriteWav must report failure rather than create it.
    EXPECT_FALSE(WriteWav(clip, dir.File("missing/dir/a.wav")));
}

}  // namespace
}  // namespace blockhat::sound
