// PNG chunks, row filtering and the file write.
#include "engine/image/PngEncoder.h"

#include <array>
#include <cassert>
#include <cstdlib>
#include <span>

#include "engine/image/Checksums.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Appends the value high byte first, the order PNG uses: 258 becomes 00 00 01 02.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

// Taking the type as an array of 5 accepts a four-letter literal with its terminator and rejects
// other lengths at compile time. The terminator is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    // An index is kept rather than a pointer, because the appends below may reallocate the buffer.
    const std::size_t typeAt = out.size();
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(type[i]));
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the body, not the length.
    PutU32(out, Crc32(std::span<const std::uint8_t>(out.data() + typeAt, 4 + body.size())));
}

// Picks whichever of left (a), above (b) and upper left (c) is closest to a + b - c. For 10, 20
// and 15 the estimate is 15, so c wins. Ties must resolve in the order a, b, c, because the
// decoder repeats the same choice.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

// Filters one row of bytes with filter type t (0..4); prior is the unfiltered row above (zeros for the
// first).
void FilterRow(int t, const std::uint8_t* row, const std::uint8_t* prior, std::size_t length,
               std::uint8_t* out) {
    constexpr std::size_t bpp = 4;
    for (std::size_t i = 0; i < length; ++i) {
        // The byte four back is the same channel of the pixel to the left; the first pixel has
        // none and uses 0.
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prior[i];
        const int c = i >= bpp ? prior[i - bpp] : 0;
        int predicted = 0;
        switch (t) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                // The sum is taken in int, so it can reach 510 without wrapping before it is
                // halved.
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = Paeth(a, b, c);
                break;
            default:
                predicted = 0;
                break;
        }
        // The difference wraps modulo 256 and the decoder's addition wraps back: 5 with a
        // prediction of 10 is stored as 251, and 251 + 10 gives 5 again.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

}  // namespace

// Tries all five filters on each row and keeps the cheapest, then compresses the filtered rows as
// one stream and wraps it in chunks. The image must not be empty.
std::vector<std::uint8_t> EncodePng(const Image& image, DeflateMode mode) {
    assert(!image.empty() && "EncodePng: a PNG needs at least one pixel");
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;

    std::vector<std::uint8_t> raw;
    // Each row takes one byte more than its pixels, for the filter type in front of it.
    raw.reserve((rowBytes + 1) * height);
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::array<std::vector<std::uint8_t>, 5> trial;
    for (auto& t : trial) t.resize(rowBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = image.data() + y * rowBytes;
        // Points into the image itself, not into filtered output, because the decoder predicts
        // from rows it has already restored.
        const std::uint8_t* prior = y == 0 ? zeros.data() : row - rowBytes;
        int best = 0;
        // -1 means that no filter has been tried yet, as a real cost can be 0.
        long bestCost = -1;
        for (int t = 0; t < 5; ++t) {
            FilterRow(t, row, prior, rowBytes, trial[static_cast<std::size_t>(t)].data());
            // The usual heuristic: bytes read as signed values, smallest sum of magnitudes wins.
            long cost = 0;
            // 251 stands for -5 and so costs 5.
            for (std::uint8_t v : trial[static_cast<std::size_t>(t)]) cost += v < 128 ? v : 256 - v;
            // On a tie the lower filter type stays; a first row of all zero bytes costs 0 under
            // each filter and keeps type 0.
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = t;
            }
        }
        raw.push_back(static_cast<std::uint8_t>(best));
        raw.insert(raw.end(), trial[static_cast<std::size_t>(best)].begin(),
                   trial[static_cast<std::size_t>(best)].end());
    }

    // The signature comes first and the chunks are appended after it: IHDR must lead and IEND must
    // close the file.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    // The whole zlib stream goes into a single IDAT chunk.
    PutChunk(png, "IDAT", ZlibCompress(raw, mode));
    // The body is empty, so the length is 0 and the CRC covers just the four type letters.
    PutChunk(png, "IEND", {});
    return png;
}

// Uses the default compression mode and passes on the result of the file write. As with EncodePng,
// the image needs at least one pixel.
bool WritePng(const Image& image, const std::string& path) {
    return WriteFileAtomically(path, EncodePng(image));
}

}  // namespace engine
