// Cutting out and resizing images, for pictures taken at one size and saved at another.
#pragma once

#include "engine/image/Image.h"

namespace engine {

// The part of image inside the rectangle (clipped to the image); empty when nothing is left.
[[nodiscard]] Image Crop(const Image& image, int x, int y, int width, int height);

// The image drawn at width x height: each output pixel averages the source pixels under it (a box
// filter, so shrinking does not alias) or, when enlarging, takes the nearest one.
[[nodiscard]] Image Resize(const Image& image, int width, int height);

// The image drawn at width x height with the quality of a good scaler, for pictures made once and then
// copied pixel for pixel: shrinking averages the source area under each output pixel (fractional edges
// weighted by how much they cover), enlarging interpolates linearly between the nearest pixels. Colours
// are weighted by alpha, so transparent neighbours do not darken an edge.
[[nodiscard]] Image ResizeSmooth(const Image& image, int width, int height);

}  // namespace engine
