// The two hex orientations and the conversions between cells and plane positions.
#include "hex/coords/Layout.h"

namespace blockhat {

// Maps a cell to a plane point with the orientation's f matrix, then scale and origin; the way
// back undoes origin and scale first, then applies the b matrix.
engine::Vec3 Layout::HexToPixel(const Layout& layout, Hex h) {
    const OrientationHex& m = layout.orientation;
    const double x = (m.f0 * h.q + m.f1 * h.r) * layout.size.x + layout.origin.x;
    const double y = (m.f2 * h.q + m.f3 * h.r) * layout.size.y + layout.origin.y;
    return engine::Vec3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

FractionalHex Layout::PixelToHex(const Layout& layout, engine::Vec3 p) {
    const OrientationHex& m = layout.orientation;
    const float px = (p.x - layout.origin.x) / layout.size.x;
    const float py = (p.y - layout.origin.y) / layout.size.y;
    // With pointy, size 1 and origin 0, the point (0.866, 1.5) gives q = 0.5 - 0.5 = 0 and r = 1.
    const double q = m.b0 * px + m.b1 * py;
    const double r = m.b2 * px + m.b3 * py;
    return FractionalHex(q, r, -q - r);
}

}  // namespace blockhat
