// A minimal zlib/PNG reader for tests: inflates stored and fixed-Huffman blocks (all our encoder
// writes) and unfilters 8-bit RGBA PNGs, checking every checksum on the way.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Checksums.h"
#include "engine/image/Image.h"

namespace testing_support {

// Reads bit fields from a byte view, lowest bit of each byte first, as deflate packs them. The
// first bit read becomes the lowest bit of the result: from the byte 0x06, Bits(1) gives 0 and
// then Bits(2) gives 3. It does not own the bytes, so they must outlive the reader.
class BitReader {
  public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Gives nothing as soon as the input runs out; bits read up to then stay consumed. A count of
    // 0 gives 0 even at the end, which the length and distance codes without extra bits rely on.
    // The count must not exceed 32.
    std::optional<std::uint32_t> Bits(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ / 8 >= bytes_.size()) return std::nullopt;
            v |= static_cast<std::uint32_t>((bytes_[pos_ / 8] >> (pos_ % 8)) & 1u) << i;
            ++pos_;
        }
        return v;
    }
    // Rounds up to the next whole byte and stays put when already on one: 3 becomes 8, and 8 stays
    // 8.
    void AlignToByte() { pos_ = (pos_ + 7) / 8 * 8; }
    std::size_t bytePos() const { return pos_ / 8; }
    void SkipBytes(std::size_t n) { pos_ += n * 8; }

  private:
    std::span<const std::uint8_t> bytes_;
    // Position in bits, not bytes, from the start of the view.
    std::size_t pos_ = 0;
};

// Reads one symbol of the fixed literal/length code, bit by bit, most significant first.
inline std::optional<int> ReadFixedLiteral(BitReader& in) {
    // Huffman codes arrive highest bit first, unlike the other fields, so they are built one bit
    // at a time by shifting left instead of with one call to Bits.
    std::uint32_t code = 0;
    for (int len = 1; len <= 9; ++len) {
        auto bit = in.Bits(1);
        if (!bit) return std::nullopt;
        code = (code << 1) | *bit;
        // Seven-bit codes 0 to 0x17 stand for 256 to 279. Longer codes start above that range, the
        // first being 0x30 with the prefix 0x18, so testing at each length cannot mistake one for
        // another.
        if (len == 7 && code <= 0x17u) return static_cast<int>(256 + code);
        // Literals 0 to 143 have eight bits: 'A', 65, is 0x30 + 65 = 0x71.
        if (len == 8 && code >= 0x30u && code <= 0xBFu) return static_cast<int>(code - 0x30u);
        if (len == 8 && code >= 0xC0u && code <= 0xC7u) return static_cast<int>(280 + code - 0xC0u);
        // Literals 144 to 255 have nine bits, from 0x190 to 0x1FF.
        if (len == 9 && code >= 0x190u) return static_cast<int>(144 + code - 0x190u);
    }
    return std::nullopt;
}

// Inflates a zlib stream; nothing when it is malformed, uses dynamic codes, or its Adler-32 is wrong.
inline std::optional<std::vector<std::uint8_t>> ZlibInflate(std::span<const std::uint8_t> z) {
    // Indexed by symbol minus 257: a match length is the base plus the value of the extra bits.
    // Symbol 265 has index 8, base 11 and one extra bit, so it means 11 or 12.
    static constexpr std::array<int, 29> lbase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> lextra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Distances work the same way, indexed by the distance code: code 4 has base 5 and one extra
    // bit, so 5 or 6.
    static constexpr std::array<int, 30> dbase = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<int, 30> dextra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // The shortest stream has two header bytes and a four-byte checksum. The method must be 8,
    // deflate, and the two header bytes read as one number must be a multiple of 31, as 0x7801 =
    // 31 * 991 is. Streams that need a preset dictionary are refused.
    if (z.size() < 6 || (z[0] & 0x0Fu) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20u) != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // Leaves out the header and the checksum, so block data that runs too long hits the end of the
    // view instead of reading the checksum as data.
    BitReader in(z.subspan(2, z.size() - 6));
    for (bool last = false; !last;) {
        auto final = in.Bits(1);
        auto type = in.Bits(2);
        if (!final || !type) return std::nullopt;
        last = *final == 1;
        if (*type == 0) {
            // A stored block starts on a byte boundary, so the bits left after its three header
            // bits are skipped. Its length is followed by the same length with all bits flipped,
            // which must agree.
            in.AlignToByte();
            auto len = in.Bits(16);
            auto nlen = in.Bits(16);
            if (!len || !nlen || (*len ^ 0xFFFFu) != *nlen) return std::nullopt;
            for (std::uint32_t i = 0; i < *len; ++i) {
                auto b = in.Bits(8);
                if (!b) return std::nullopt;
                out.push_back(static_cast<std::uint8_t>(*b));
            }
        } else if (*type == 1) {
            for (;;) {
                auto sym = ReadFixedLiteral(in);
                if (!sym) return std::nullopt;
                if (*sym < 256) {
                    out.push_back(static_cast<std::uint8_t>(*sym));
                    continue;
                }
                if (*sym == 256) break;
                const auto li = static_cast<std::size_t>(*sym - 257);
                // Symbols 286 and 287 can be read from the fixed code but have no length, so they
                // are refused here, before the tables are indexed.
                if (li >= lbase.size()) return std::nullopt;
                auto le = in.Bits(lextra[li]);
                // Distance codes in a fixed block are five plain bits, highest first. Values 30
                // and 31 have no table entry and are refused below.
                std::uint32_t dcode = 0;
                for (int k = 0; k < 5; ++k) {
                    auto bit = in.Bits(1);
                    if (!bit) return std::nullopt;
                    dcode = (dcode << 1) | *bit;
                }
                if (!le || dcode >= dbase.size()) return std::nullopt;
                auto de = in.Bits(dextra[dcode]);
                if (!de) return std::nullopt;
                const std::size_t length = static_cast<std::size_t>(lbase[li]) + *le;
                const std::size_t distance = static_cast<std::size_t>(dbase[dcode]) + *de;
                // A match may only reach back into bytes already written, so this keeps the index
                // in the copy within the output.
                if (distance > out.size()) return std::nullopt;
                // Copies byte by byte because a match may overlap its own output: after "ab",
                // distance 2 and length 5 append "ababa". The source index moves along as the
                // output grows.
                for (std::size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
            }
        } else {
            return std::nullopt;
        }
    }
    // The checksum is stored highest byte first in the last four bytes and covers the inflated
    // data, not the compressed bytes.
    const std::size_t tail = z.size() - 4;
    const std::uint32_t adler = (static_cast<std::uint32_t>(z[tail]) << 24) |
                                (static_cast<std::uint32_t>(z[tail + 1]) << 16) |
                                (static_cast<std::uint32_t>(z[tail + 2]) << 8) | z[tail + 3];
    if (adler != engine::Adler32(out)) return std::nullopt;
    return out;
}

// Reads a number stored highest byte first: 00 00 01 2C is 300. There is no range check, so the
// caller must make sure that four bytes follow the offset.
inline std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

// One chunk, with its body copied so that it does not depend on the file's bytes. A bad CRC is
// only recorded here; ReadPngChunks still returns the chunk and leaves the decision to its caller.
struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> body;
    bool crcOk = false;
};

// Splits a PNG file into its chunks; nothing when the signature is wrong or a chunk runs past the end.
inline std::optional<std::vector<PngChunk>> ReadPngChunks(std::span<const std::uint8_t> png) {
    static constexpr std::array<std::uint8_t, 8> sig = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig.begin(), sig.end(), png.begin())) return std::nullopt;
    std::vector<PngChunk> chunks;
    std::size_t at = 8;
    // A chunk needs at least 12 bytes: four each for length, type and CRC. The body comes on top
    // of that and may be empty.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = ReadU32(png, at);
        // Must come before the copies below, which trust the length.
        if (at + 12 + length > png.size()) return std::nullopt;
        PngChunk c;
        c.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                      png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        c.body.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        // The CRC covers the type and the body but not the length field.
        c.crcOk = engine::Crc32(png.subspan(at + 4, 4 + length)) == ReadU32(png, at + 8 + length);
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    // Fewer than 12 leftover bytes end the loop, and this refuses them.
    if (at != png.size()) return std::nullopt;
    return chunks;
}

// Decodes an 8-bit RGBA, non-interlaced PNG; nothing on any fault (bad CRC included).
inline std::optional<engine::Image> DecodePng(std::span<const std::uint8_t> png) {
    auto chunks = ReadPngChunks(png);
    if (!chunks || chunks->empty() || chunks->front().type != "IHDR" || chunks->back().type != "IEND") {
        return std::nullopt;
    }
    std::vector<std::uint8_t> idat;
    for (const auto& c : *chunks) {
        if (!c.crcOk) return std::nullopt;
        // The bodies are joined before inflating, since one zlib stream may be split over several
        // IDAT chunks at any byte.
        if (c.type == "IDAT") idat.insert(idat.end(), c.body.begin(), c.body.end());
    }
    const auto& h = chunks->front().body;
    // Byte 8 is the bit depth, byte 9 the colour type, where 6 is RGBA, and byte 12 the interlace
    // method.
    if (h.size() != 13 || h[8] != 8 || h[9] != 6 || h[12] != 0) return std::nullopt;
    const int w = static_cast<int>(ReadU32(h, 0));
    const int ht = static_cast<int>(ReadU32(h, 4));
    auto raw = ZlibInflate(idat);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Each row has one filter byte ahead of its pixels: a 5 x 3 picture needs (20 + 1) * 3 = 63
    // bytes. The row loop below relies on this match.
    if (!raw || raw->size() != (row + 1) * static_cast<std::size_t>(ht)) return std::nullopt;
    engine::Image image(w, ht);
    // The row above the first one counts as zeros.
    std::vector<std::uint8_t> prior(row, 0), cur(row);
    for (int y = 0; y < ht; ++y) {
        const std::uint8_t* src = raw->data() + static_cast<std::size_t>(y) * (row + 1);
        const int filter = src[0];
        for (std::size_t i = 0; i < row; ++i) {
            // a is the same channel one pixel to the left, b the byte above and c the one above to
            // the left. The first pixel has no left neighbour and takes 0.
            const int a = i >= 4 ? cur[i - 4] : 0, b = prior[i], c = i >= 4 ? prior[i - 4] : 0;
            int p = 0;
            if (filter == 1) p = a;
            if (filter == 2) p = b;
            if (filter == 3) p = (a + b) / 2;
            if (filter == 4) {
                // The Paeth filter picks the neighbour closest to a + b - c, ties going to a, then
                // b. With a = 10, b = 20, c = 12 the estimate is 18, the differences are 8, 2 and
                // 6, and b is taken.
                const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b), pc = std::abs(pp - c);
                p = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            if (filter > 4) return std::nullopt;
            // The sum wraps modulo 256, as the filters are defined: 250 + 10 gives 4.
            cur[i] = static_cast<std::uint8_t>(src[1 + i] + p);
        }
        std::copy(cur.begin(), cur.end(), image.data() + static_cast<std::size_t>(y) * row);
        prior = cur;
    }
    return image;
}

}  // namespace testing_support
