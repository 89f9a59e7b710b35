// Where hex cells lie in the plane: an orientation, a cell size and an origin, with the conversions.
#pragma once

#include "engine/Math.h"
#include "hex/coords/FractionalHex.h"
#include "hex/coords/Hex.h"
#include "hex/coords/OrientationHex.h"

namespace blockhat {

// The square root of three in double precision, as the orientation constants use it.
inline constexpr double kSqrt3 = 1.7320508075688772;

// The plane's y axis points up: with the pointy orientation a larger r lies higher.
struct Layout {
    OrientationHex orientation;
    engine::Vec3 size;    // x and y are used
    engine::Vec3 origin;  // x and y are used

    // Pointy-top cells (a corner at the top); the board and the pieces use this one.
    static constexpr OrientationHex pointy{kSqrt3,     kSqrt3 / 2.0, 0.0,       3.0 / 2.0, kSqrt3 / 3.0,
                                           -1.0 / 3.0, 0.0,          2.0 / 3.0, 0.5};
    // Flat-top cells; defined for completeness, nothing uses it.
    static constexpr OrientationHex flat{3.0 / 2.0, 0.0,        kSqrt3 / 2.0, kSqrt3, 2.0 / 3.0,
                                         0.0,       -1.0 / 3.0, kSqrt3 / 3.0, 0.0};

    Layout() = default;
    Layout(const OrientationHex& orientation_, engine::Vec3 size_, engine::Vec3 origin_)
        : orientation(orientation_), size(size_), origin(origin_) {}

    // The centre of a cell: x = (f0 q + f1 r) size.x + origin.x, y = (f2 q + f3 r) size.y + origin.y,
    // worked out in double precision; z is 0.
    [[nodiscard]] static engine::Vec3 HexToPixel(const Layout& layout, Hex h);

    // The fractional cell at a point: x' = (p.x - origin.x) / size.x and y' = (p.y - origin.y) / size.y
    // (float division), q = b0 x' + b1 y', r = b2 x' + b3 y', s = -q - r.
    [[nodiscard]] static FractionalHex PixelToHex(const Layout& layout, engine::Vec3 p);

    [[nodiscard]] engine::Vec3 HexToPixel(Hex h) const { return HexToPixel(*this, h); }
    [[nodiscard]] FractionalHex PixelToHex(engine::Vec3 p) const { return PixelToHex(*this, p); }
};

}  // namespace blockhat
