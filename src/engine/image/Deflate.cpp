// LZ77 with hash chains, greedy matching, and fixed-Huffman coding into a zlib stream.
#include "engine/image/Deflate.h"

#include <algorithm>
#include <array>

#include "engine/image/Checksums.h"

namespace engine {
namespace {

// Writes bits least-significant first, as deflate packs them.
class BitWriter {
  public:
    // Keeps a reference to the output, so the vector must outlive the writer.
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The value must fit in count bits, as it is not masked and higher bits would spill into what
    // follows. Fewer than 8 bits stay behind after each call, which leaves ample room in the
    // 64-bit buffer.
    void Bits(std::uint32_t value, int count) {
        buffer_ |= static_cast<std::uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFFu));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    // Huffman codes are defined most-significant bit first, so they go out reversed.
    void Code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        // Bit i moves to position length - 1 - i: the 3-bit code 110 becomes 011, so Bits sends
        // its top bit first.
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }

    // Pads the last partial byte with zero bits. It belongs at the very end, since padding in
    // mid-stream would be read as data.
    void Flush() {
        if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFFu));
        buffer_ = 0;
        filled_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

// Entry i belongs to symbol 257 + i and gives the shortest length it covers; kLengthExtra gives
// the number of bits that select within the range. Length 20 falls under base 19 at index 12, so
// it is symbol 269 with the value 1 in 2 extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances, where the index itself is the symbol. Distance 1000 falls under
// base 769 at index 19, followed by 231 in 8 extra bits.
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed literal/length code of deflate (RFC 1951, 3.2.6).
void WriteLiteralLength(BitWriter& bits, int symbol) {
    const auto s = static_cast<std::uint32_t>(symbol);
    // The four ranges have code lengths 8, 9, 7 and 8, each counting up from its own first code.
    // Literal 65 becomes 0x71 in 8 bits, and symbol 256 becomes seven zero bits.
    if (symbol <= 143) {
        bits.Code(0x30u + s, 8);
    } else if (symbol <= 255) {
        bits.Code(0x190u + (s - 144u), 9);
    } else if (symbol <= 279) {
        bits.Code(s - 256u, 7);
    } else {
        bits.Code(0xC0u + (s - 280u), 8);
    }
}

void WriteMatch(BitWriter& bits, int length, int distance) {
    // Searching down from the top finds the largest base not above the length, and gives 258 its
    // own symbol rather than 227 plus 31. The length must be at least 3 and the distance at least
    // 1, or the searches would run below index 0.
    int li = 28;
    while (kLengthBase[static_cast<std::size_t>(li)] > length) --li;
    WriteLiteralLength(bits, 257 + li);
    if (kLengthExtra[static_cast<std::size_t>(li)] > 0) {
        bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(li)]),
                  kLengthExtra[static_cast<std::size_t>(li)]);
    }
    int di = 29;
    while (kDistBase[static_cast<std::size_t>(di)] > distance) --di;
    // Fixed distance codes are plain 5-bit numbers, but still Huffman codes, so they go through
    // Code; the extra bits are a number and go through Bits.
    bits.Code(static_cast<std::uint32_t>(di), 5);
    if (kDistExtra[static_cast<std::size_t>(di)] > 0) {
        bits.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]),
                  kDistExtra[static_cast<std::size_t>(di)]);
    }
}

void CompressFixed(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    constexpr int kWindow = 32768;
    constexpr int kHashBits = 15;
    constexpr int kMaxChain = 48;
    constexpr int kMinMatch = 3;
    constexpr int kMaxMatch = 258;
    const int n = static_cast<int>(in.size());

    // head holds the newest position for each hash and prev links each position to the one before
    // it with the same hash; -1 ends a chain. prev is a ring indexed by position modulo the
    // window, so its size does not grow with the input.
    std::vector<int> head(1u << kHashBits, -1);
    std::vector<int> prev(kWindow, -1);
    auto hashAt = [&](int i) {
        const std::uint32_t v = (static_cast<std::uint32_t>(in[static_cast<std::size_t>(i)]) << 16) |
                                (static_cast<std::uint32_t>(in[static_cast<std::size_t>(i + 1)]) << 8) |
                                in[static_cast<std::size_t>(i + 2)];
        // Keeps the top 15 bits of the product as the index into head. Different triples can share
        // a hash, so the search below compares the actual bytes.
        return static_cast<std::size_t>((v * 2654435761u) >> (32 - kHashBits));
    };
    auto insert = [&](int i) {
        // The last two positions have no three bytes to hash, and hashAt would read past the
        // input.
        if (i + kMinMatch > n) return;
        const std::size_t h = hashAt(i);
        prev[static_cast<std::size_t>(i % kWindow)] = head[h];
        head[h] = i;
    };

    BitWriter bits(out);
    bits.Bits(1, 1);  // final block
    bits.Bits(1, 2);  // fixed Huffman codes
    int i = 0;
    while (i < n) {
        int bestLength = 0;
        int bestDistance = 0;
        if (i + kMinMatch <= n) {
            int candidate = head[hashAt(i)];
            const int maxLength = std::min(kMaxMatch, n - i);
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const int distance = i - candidate;
                // Chains run from newest to oldest, so once one candidate is too far away the rest
                // are too. Within this limit the candidate's slot in prev has not yet been
                // overwritten.
                if (distance > kWindow - 1 || distance <= 0) break;
                int length = 0;
                // The candidate may run past i into the bytes being coded, which deflate allows.
                // Six equal bytes become one literal and a match of length 5 at distance 1.
                while (length < maxLength && in[static_cast<std::size_t>(candidate + length)] ==
                                                 in[static_cast<std::size_t>(i + length)]) {
                    ++length;
                }
                // Only a strictly longer match replaces the best, so among equal lengths the
                // nearest one stays, which never needs more distance bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == maxLength) break;
                }
                const int older = prev[static_cast<std::size_t>(candidate % kWindow)];
                if (older >= candidate) break;  // the slot was reused by a newer position
                candidate = older;
            }
        }
        if (bestLength >= kMinMatch) {
            WriteMatch(bits, bestLength, bestDistance);
            // Every position inside the match is entered too, so later matches can begin in the
            // middle of it.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            WriteLiteralLength(bits, in[static_cast<std::size_t>(i)]);
            insert(i);
            ++i;
        }
    }
    // Needed for empty input as well, which then comes out as the two bytes 0x03 0x00.
    WriteLiteralLength(bits, 256);  // end of block
    bits.Flush();
}

void CompressStored(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    std::size_t offset = 0;
    // The body runs at least once, so empty input still yields a final block of length 0. 70000
    // bytes give a block of 65535 and a final one of 4465.
    do {
        const std::size_t length = std::min<std::size_t>(65535, in.size() - offset);
        const bool last = offset + length == in.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE = 00, padded to the byte
        // The length goes out low byte first, followed by its complement in the same order: 4465
        // is 0x1171 and is written 71 11 8E EE.
        out.push_back(static_cast<std::uint8_t>(length & 0xFFu));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFFu));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFFu));
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(offset),
                   in.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < in.size());
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> input, DeflateMode mode) {
    std::vector<std::uint8_t> out;
    out.reserve(input.size() / 2 + 64);
    // CMF: deflate with a 32 KiB window; FLG makes CMF*256+FLG a multiple of 31, no dictionary.
    out.push_back(0x78);
    // 0x7801 is 30721, which is 31 * 991.
    out.push_back(0x01);
    if (mode == DeflateMode::Stored) {
        CompressStored(input, out);
    } else {
        CompressFixed(input, out);
    }
    // The checksum is taken over the uncompressed input and stored high byte first, unlike the
    // low-first fields inside deflate.
    const std::uint32_t adler = Adler32(input);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((adler >> shift) & 0xFFu));
    return out;
}

}  // namespace engine
