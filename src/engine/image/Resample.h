// Cutting out and resizing images, for pictures taken at one size and saved at another.
#pragma once

#include "engine/image/Image.h"

namespace engine {

// The part of image inside the rectangle (clipped to the image); empty when nothing is left.
[[nodiscard]] Image Crop(const Image& image, int x, int y, int width, int height);

// The image drawn at width x height: each output pixel averages the source pixels under it (a box
// filter, so shrinking does not alias) or, when enlarging, takes the nearest one.
[[nodiscard]] Image Resize(const Image& image, int width, int height);

}  // namespace engine
