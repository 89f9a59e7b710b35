// libpng reads and writes through memory callbacks; its errors come back through setjmp, so every
// libpng call sits in a function with no C++ objects that need destructors between setjmp and the
// calls (the buffers are owned by the callers).
#include "engine/image/PngFile.h"

#include <fmt/format.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct WriteTarget {
    std::vector<std::uint8_t>* out;
};

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    target->out->insert(target->out->end(), data, data + length);
}

void NoFlush(png_structp) {}

struct ReadSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "the file ends before the picture does");
    std::memcpy(data, source->data + source->at, length);
    source->at += length;
}

// libpng reports through these; the message is kept for the caller and the jump unwinds libpng.
struct ErrorSink {
    char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool EncodeInto(const Image& image, std::vector<std::uint8_t>& out, ErrorSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    WriteTarget target{&out};
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, AppendToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        // libpng's row type is not const, but png_write_row only reads it.
        png_write_row(png,
                      const_cast<png_bytep>(image.data() + static_cast<std::ptrdiff_t>(y) * image.pitch()));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the header into width and height; fills pixels (sized by the caller from those) on the second
// pass. Two steps so the size check happens before any pixel memory is taken.
struct DecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadSource source{};
    ErrorSink sink;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

bool ReadHeader(DecodeState& s) {
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.sink, OnPngError, OnPngWarning);
    if (s.png == nullptr) return false;
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr || setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &s.source, ReadFromSpan);
    png_set_user_limits(s.png, kMaxPngSide, kMaxPngSide);
    png_read_info(s.png, s.info);
    s.width = png_get_image_width(s.png, s.info);
    s.height = png_get_image_height(s.png, s.info);
    // Everything becomes 8-bit RGBA: palettes expand, grey turns to colour, missing alpha is opaque.
    png_set_expand(s.png);
    png_set_strip_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return png_get_rowbytes(s.png, s.info) == static_cast<png_size_t>(s.width) * 4;
}

bool ReadPixels(DecodeState& s, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, rows.data());
    png_read_end(s.png, nullptr);
    return true;
}

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    ErrorSink sink;
    if (!EncodeInto(image, out, sink)) {
        Log::Error(fmt::format("could not encode a {}x{} picture as PNG: {}", image.width(), image.height(),
                               sink.message));
        out.clear();
    }
    return out;
}

std::variant<Image, PngError> DecodePng(std::span<const std::uint8_t> bytes) {
    if (!HasPngSignature(bytes)) return PngError{"not a PNG picture (the signature is missing)"};
    DecodeState s;
    s.source = ReadSource{bytes.data(), bytes.size(), 0};
    std::variant<Image, PngError> result = PngError{};
    if (!ReadHeader(s)) {
        result = PngError{
            fmt::format("damaged PNG picture: {}", s.sink.message[0] ? s.sink.message : "bad header")};
    } else {
        Image image(static_cast<int>(s.width), static_cast<int>(s.height));
        std::vector<png_bytep> rows(s.height);
        for (png_uint_32 y = 0; y < s.height; ++y)
            rows[y] = image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.pitch());
        if (ReadPixels(s, rows))
            result = std::move(image);
        else
            result = PngError{fmt::format("damaged PNG picture: {}", s.sink.message)};
    }
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    return result;
}

bool WritePng(const Image& image, const std::string& path) {
    const auto bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Error(fmt::format("nothing to write to {}: the picture is empty", path));
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

std::variant<Image, PngError> ReadPng(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return PngError{fmt::format("could not read '{}'", path)};
    auto decoded = DecodePng(*bytes);
    if (auto* error = std::get_if<PngError>(&decoded))
        error->message = fmt::format("'{}': {}", path, error->message);
    return decoded;
}

}  // namespace engine
