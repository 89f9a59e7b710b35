// Vectors, colours, rectangles and the 2D affine matrix.
#include "engine/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// For results that went through a square root, sine or cosine, where exact equality would fail on
// rounding.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

TEST(Math, VectorArithmetic) {
    EXPECT_EQ(Vec2(1.0f, 2.0f) + Vec2(3.0f, 4.0f), Vec2(4.0f, 6.0f));
    EXPECT_EQ(Vec3(1.0f, 2.0f, 3.0f) * 2.0f, Vec3(2.0f, 4.0f, 6.0f));
    EXPECT_FLOAT_EQ(Vec2(3.0f, 4.0f).Length(), 5.0f);
    EXPECT_EQ(Vec2::Lerp({0.0f, 0.0f}, {10.0f, -10.0f}, 0.25f), Vec2(2.5f, -2.5f));
    // A zero vector has no direction. It stays zero instead of becoming NaN from a division by its
    // length.
    EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
    ExpectNear(Vec2(0.0f, 5.0f).Normalized(), {0.0f, 1.0f});
}

TEST(Math, ColorLerpAndAlpha) {
    const Color mid = Color::Lerp(Color::Black(), Color::White(), 0.5f);
    EXPECT_EQ(mid, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::White().WithAlpha(0.2f).a, 0.2f);
}

TEST(Math, RectContainsItsEdges) {
    const Rect r(1.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(r.Contains({1.0f, 1.0f}));
    // The arguments are position and size, so the far corner is (1 + 2, 1 + 3) = (3, 4), and it
    // still counts as inside.
    EXPECT_TRUE(r.Contains({3.0f, 4.0f}));
    EXPECT_FALSE(r.Contains({3.01f, 2.0f}));
    EXPECT_FALSE(r.Contains({2.0f, 0.99f}));
    EXPECT_EQ(r.center(), Vec2(2.0f, 2.5f));
}

TEST(Math, MatrixComposesAndInverts) {
    const Mat3 m = Mat3::TRS({5.0f, -1.0f}, 90.0f, {2.0f, 3.0f});
    // Scale (1, 1) to (2, 3), turn to (-3, 2), move to (2, 1).
    ExpectNear(m.TransformPoint({1.0f, 1.0f}), {2.0f, 1.0f});
    // A vector is scaled and turned but not moved: (1, 0) becomes (2, 0), then (0, 2).
    ExpectNear(m.TransformVector({1.0f, 0.0f}), {0.0f, 2.0f});
    const auto inverse = m.Inverse();
    ASSERT_TRUE(inverse);
    ExpectNear(inverse->TransformPoint({2.0f, 1.0f}), {1.0f, 1.0f});
    // The rightmost factor acts first, so this is scale, rotation, translation, the same order as
    // TRS.
    const Mat3 same = Mat3::Translation({5.0f, -1.0f}) * Mat3::Rotation(90.0f) * Mat3::Scale({2.0f, 3.0f});
    ExpectNear(same.TransformPoint({1.0f, 1.0f}), {2.0f, 1.0f});
    // A zero scale flattens one axis and cannot be undone, so the result is empty.
    EXPECT_FALSE(Mat3::Scale({0.0f, 1.0f}).Inverse());
}

}  // namespace
}  // namespace engine
