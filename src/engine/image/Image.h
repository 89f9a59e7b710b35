// An RGBA image, 8 bits a channel, rows from the top: the value type procedural sprites are drawn into.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One pixel, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Rgba8() = default;
    constexpr Rgba8(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Pixels are stored as bytes R, G, B, A, row after row from the top-left corner, with no padding, so
// the buffer can be handed to a texture upload as it is (pitch = 4 * width).
class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] int pitch() const { return width_ * 4; }
    [[nodiscard]] const std::uint8_t* data() const { return bytes_.data(); }
    [[nodiscard]] std::uint8_t* data() { return bytes_.data(); }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // x is the column from the left, y the row from the top; both must be inside the image.
    [[nodiscard]] Rgba8 Get(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);

    // Draws src over the pixel at (x, y) ("source over" with straight alpha); points outside are ignored.
    void Blend(int x, int y, Rgba8 src);

    // Draws the whole of src with its top-left corner at (x, y), clipped to this image.
    void Draw(const Image& src, int x, int y);

    // Fills a rectangle (clipped) with one pixel value, replacing what was there.
    void FillRect(int x, int y, int w, int h, Rgba8 pixel);

    friend bool operator==(const Image&, const Image&) = default;

  private:
    [[nodiscard]] std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
