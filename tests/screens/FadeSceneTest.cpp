// Tests of the scene fade: the fade-in when its scene starts, the fade-out and their actions.
#include "screens/FadeScene.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace blockhat {
namespace {

// Steps an engine by hand in frames of 1/64 s, a value a float holds exactly, and reads the fade's
// alpha, its image and its actions. A fade moves only while the engine ticks and lasts 0.15 s, so
// nine frames (0.141 s) leave it running and ten (0.156 s) end it.
constexpr float kFrame = 1.0f / 64.0f;

class FadeSceneTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
};

TEST_F(FadeSceneTest, WhenItsSceneStartsItClearsFromNineTenthsBlackAndHides) {
    FadeScene& fade = FadeScene::Create();
    ASSERT_EQ(FadeScene::instance.get(), &fade);
    // A tick of zero length starts the scene without moving the fade, so its first alpha can be
    // read.
    engine_.Tick(0.0f);
    engine::ui::Image& image = *fade.fadeImage;
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image.color.a, 0.9f);
    EXPECT_EQ(image.color.r, 0.0f);
    engine_.Run(5, kFrame);  // 0.078 s: half way, linearly
    // Five frames are 0.078125 s, or 0.5208 of the fade, which leaves 0.9 * 0.4792 = 0.431.
    EXPECT_NEAR(image.color.a, 0.9f * (1.0f - 5.0f * kFrame / 0.15f), 1e-4f);
    engine_.Run(5, kFrame);
    EXPECT_FALSE(image.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
}

TEST_F(FadeSceneTest, FadeOutDarkensToOpaqueAndThenRunsItsAction) {
    FadeScene& fade = FadeScene::Create();
    // Twelve frames (0.1875 s) outlast the fade-in, so the fade-out starts from a clear image.
    engine_.Run(12, kFrame);
    int done = 0;
    fade.FadeOut([&done] { ++done; });
    EXPECT_TRUE(fade.fadeImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade.fadeImage->color.a, 0.0f);
    engine_.Run(9, kFrame);  // 0.14 s
    EXPECT_EQ(done, 0);
    engine_.Run(1, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(fade.fadeImage->color.a, 1.0f);
    EXPECT_TRUE(fade.fadeImage->gameObject().activeSelf());
}

TEST_F(FadeSceneTest, ANewFadeFinishesTheRunningOneSoItsActionIsNotLost) {
    FadeScene& fade = FadeScene::Create();
    engine_.Run(12, kFrame);
    int first = 0;
    int second = 0;
    fade.FadeOut([&first] { ++first; });
    engine_.Run(3, kFrame);
    fade.FadeIn([&second] { ++second; });
    // Checked before any tick: FadeIn itself ends the running fade-out and calls its action.
    EXPECT_EQ(first, 1);
    engine_.Run(10, kFrame);
    EXPECT_EQ(second, 1);
}

TEST_F(FadeSceneTest, WithoutAFadeInTheSceneTheActionRunsAtOnce) {
    int done = 0;
    FadeScene::FadeOutOrRun([&done] { ++done; });
    EXPECT_EQ(done, 1);
    FadeScene& fade = FadeScene::Create();
    FadeScene::FadeOutOrRun([&done] { ++done; });
    // With a fade in the scene the action waits for the fade-out, so the count has not moved yet.
    EXPECT_EQ(done, 1);
    engine::GameObject::Destroy(fade.gameObject());
    engine_.Tick(kFrame);
    EXPECT_FALSE(FadeScene::instance);
}

}  // namespace
}  // namespace blockhat
