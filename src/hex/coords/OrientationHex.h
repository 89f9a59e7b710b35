// The two 2x2 matrices that turn cells into plane positions and back, for one hex orientation.
#pragma once

namespace blockhat {

// f0..f3: cell (q, r) to plane (x, y); b0..b3: plane back to cell; start_angle in sixths of a turn.
struct OrientationHex {
    double f0 = 0.0;
    double f1 = 0.0;
    double f2 = 0.0;
    double f3 = 0.0;
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double b3 = 0.0;
    double start_angle = 0.0;

    constexpr OrientationHex() = default;
    constexpr OrientationHex(double f0_, double f1_, double f2_, double f3_, double b0_, double b1_,
                             double b2_, double b3_, double startAngle)
        : f0(f0_), f1(f1_), f2(f2_), f3(f3_), b0(b0_), b1(b1_), b2(b2_), b3(b3_), start_angle(startAngle) {}

    friend constexpr bool operator==(const OrientationHex&, const OrientationHex&) = default;
};

}  // namespace blockhat
