// Easing curves: exact end points, the overshoot of Back, names.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Outside [0, 1] the answer is clamped to the end points.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
        // Close to the ends the curve is close to the ends (no jump at the last step).
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 0.05f);
        EXPECT_NEAR(Evaluate(ease, 0.001f), 0.0f, 0.05f);
    }
}

TEST(Ease, BackOvershootsPastTheEnds) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    // The largest overshoot of OutBack with the standard constant is about 10%.
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        highest = std::max(highest, Evaluate(Ease::OutBack, static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(highest, 1.1f, 0.005f);
}

struct Sample {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesMidway) {
    const Sample samples[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(EaseName(s.ease)));
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f);
    }
}

TEST(Ease, ElasticRingsAroundTheEnd) {
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i)
        highest = std::max(highest, Evaluate(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f);
}

TEST(Ease, NamesRoundTrip) {
    for (const Ease ease : kAllEases) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    EXPECT_FALSE(EaseFromName("Sideways").has_value());
}

}  // namespace
}  // namespace engine
