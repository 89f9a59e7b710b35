// RIFF/WAVE layout, little-endian fields.
#include "presentation/sound/WavWriter.h"

#include "engine/storage/Files.h"

namespace blockhat::sound {
namespace {

// Serialises a clip into one byte vector, a 44-byte header followed by the samples, and hands that
// buffer to an atomic file write. The helpers only append, so the order of calls in EncodeWav is
// the file layout. Numbers are split by shifts, which gives low byte first whatever the host's
// byte order.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // make 200 data bytes and store 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);  // bytes per second
    Put16(out, channels * 2);         // bytes per frame
    Put16(out, 16);                   // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is written as FE FF.
    for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const AudioClip& clip, const std::string& path) {
    return engine::WriteFileAtomically(path, EncodeWav(clip));
}

}  // namespace blockhat::sound
