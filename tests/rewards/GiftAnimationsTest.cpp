// The small gift animations: the resting wobble of a gift, and the daily prize's wobble and hop after its
// delay, which StopAnim rewinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "rewards/DailyModeGiftAnim.h"
#include "rewards/GiftAnimation.h"

namespace blockhat {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GiftAnimationsTest : public ::testing::Test {
  protected:
    // Runs `seconds` of frames and answers the largest |angle| and the highest y seen on the object.
    std::pair<float, float> Watch(engine::GameObject& o, float seconds) {
        float angle = 0.0f;
        float top = o.transform().localPosition.y;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
            angle = std::max(angle, std::abs(o.transform().localEulerZ));
            top = std::max(top, o.transform().localPosition.y);
        }
        return {angle, top};
    }

    engine::Engine engine_;
};

TEST_F(GiftAnimationsTest, TheRestingGiftWobblesTenDegreesThenRestsFiveSecondsAgainAndAgain) {
    engine::GameObject& gift = *engine::GameObject::Create("Gift");
    auto& anim = gift.AddComponent<GiftAnimation>();
    EXPECT_NEAR(Watch(gift, 0.7f).first, GiftAnimation::kWobbleDegrees, 0.5f);
    EXPECT_TRUE(anim.playing());
    EXPECT_LT(Watch(gift, 4.5f).first, 0.01f) << "still during the rest";
    EXPECT_NEAR(Watch(gift, 1.0f).first, GiftAnimation::kWobbleDegrees, 0.5f) << "and the next round";
}

TEST_F(GiftAnimationsTest, TheDailyPrizeWaitsItsDelayThenHopsAndStopAnimPutsItBack) {
    engine::GameObject& gift = *engine::GameObject::Create("Prize");
    gift.transform().localPosition = {1.0f, 2.0f, 0.0f};
    auto& anim = gift.AddComponent<DailyModeGiftAnim>();
    anim.delay = 1.0f;
    const auto [early, earlyTop] = Watch(gift, 0.9f);
    EXPECT_LT(early, 0.01f);
    EXPECT_FLOAT_EQ(earlyTop, 2.0f) << "nothing moves during the delay";
    const auto [wobble, top] = Watch(gift, 1.2f);
    EXPECT_NEAR(wobble, DailyModeGiftAnim::kWobbleDegrees, 0.5f);
    EXPECT_NEAR(top, 2.0f + DailyModeGiftAnim::kHopHeight, 0.02f);
    Watch(gift, 0.3f);  // part of the next round
    anim.StopAnim();
    EXPECT_FALSE(anim.playing());
    EXPECT_EQ(gift.transform().localPosition, (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(gift.transform().localEulerZ, 0.0f);
    const auto [after, afterTop] = Watch(gift, 1.0f);
    EXPECT_LT(after, 0.01f) << "and it stays still";
    EXPECT_FLOAT_EQ(afterTop, 2.0f);
}

}  // namespace
}  // namespace blockhat
