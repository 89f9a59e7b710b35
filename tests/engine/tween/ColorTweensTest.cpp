// Colour, alpha and fill tweens on sprites and UI elements; killing by component; destroyed components.
#include "engine/tween/ColorTweens.h"

#include <gtest/gtest.h>

#include "TweenTestHelpers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// These checks do not stop at the first miss, so one call reports each channel that is off.
void ExpectNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class ColorTweensTest : public testing::SharedTweens {
  protected:
    Engine engine;
};

TEST_F(ColorTweensTest, FadeChangesOnlyTheAlpha) {
    auto object = GameObject::Create("hint");
    auto& sprite = object->AddComponent<SpriteRenderer>();
    sprite.color = Color{0.2f, 0.4f, 0.6f, 0.7f};
    // Alpha runs from 0.7 to 0.3 in one second and then back, without end. Half a second in, it is
    // 0.5.
    DOFade(sprite, 0.3f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Step(0.5f);
    ExpectNear(sprite.color, Color{0.2f, 0.4f, 0.6f, 0.5f});
    sprite.color.r = 1.0f;  // someone else recolours it meanwhile: the fade keeps that
    // From 0.5 s to 1.5 s the fade reaches 0.3, turns and climbs to 0.5 again. The red set in
    // between survives because the fade writes alpha alone.
    Step(1.0f);             // half-way back
    ExpectNear(sprite.color, Color{1.0f, 0.4f, 0.6f, 0.5f});
    Step(0.5f);
    EXPECT_NEAR(sprite.color.a, 0.7f, 1e-4f);
}

TEST_F(ColorTweensTest, ColorTweensEveryComponent) {
    auto object = GameObject::Create("tile");
    auto& sprite = object->AddComponent<SpriteRenderer>();
    // Black is opaque, so alpha also has a way to go: from 1 to 0, which is 0.5 half-way.
    sprite.color = Color::Black();
    DOColor(sprite, Color{1.0f, 0.5f, 0.0f, 0.0f}, 2.0f).SetEase(Ease::Linear);
    Step(1.0f);
    ExpectNear(sprite.color, Color{0.5f, 0.25f, 0.0f, 0.5f});
}

TEST_F(ColorTweensTest, UiElementsFadeColourAndFill) {
    auto object = GameObject::Create("panel");
    auto& text = object->AddComponent<ui::Text>();
    auto child = GameObject::Create("bar", object.get());
    auto& image = child->AddComponent<ui::Image>();
    image.type = ui::Image::Type::Filled;
    image.fillAmount = 0.0f;
    DOFade(text, 0.0f, 0.5f).SetEase(Ease::Linear);
    // The image's colour was never set. Half-way to red it reads (1, 0.5, 0.5), so it started
    // white.
    DOColor(image, Color::Red(), 0.5f).SetEase(Ease::Linear);
    // The target itself is clamped, not the value of each step: half-way the bar is at 0.5, where
    // a tween towards 1.5 would show 0.75.
    DOFillAmount(image, 1.5f, 0.5f).SetEase(Ease::Linear);  // clamped to a full bar
    Step(0.25f);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
    ExpectNear(image.color, Color{1.0f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-4f);
    Step(0.25f);
    EXPECT_NEAR(image.fillAmount, 1.0f, 1e-4f);
}

TEST_F(ColorTweensTest, KillByComponentLeavesTheTransformTweens) {
    auto object = GameObject::Create("tile");
    auto& sprite = object->AddComponent<SpriteRenderer>();
    DOColor(sprite, Color::Clear(), 1.0f).SetEase(Ease::Linear);
    DOFade(sprite, 0.0f, 1.0f);
    DOLocalMoveX(object->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Counts the colour tween and the fade. The move belongs to the transform, so it is left alone
    // and reaches 0.75 after 0.75 s.
    EXPECT_EQ(DOKill(sprite), 2);
    Step(0.25f);
    EXPECT_NEAR(object->transform().localPosition.x, 0.75f, 1e-4f);
    EXPECT_EQ(DOComplete(sprite), 0);
}

TEST_F(ColorTweensTest, ADestroyedComponentStopsItsTweens) {
    auto object = GameObject::Create("tile");
    auto& sprite = object->AddComponent<SpriteRenderer>();
    TweenHandle fade = DOFade(sprite, 0.0f, 1.0f);
    Step(0.25f);
    GameObject::Destroy(sprite);  // the component goes, its object stays
    // Destroy only queues the component; flushing removes it now. From here on the sprite
    // reference is dangling, and only the handle may be used.
    World::Shared().FlushDestroyQueue();
    ASSERT_TRUE(object);
    ASSERT_EQ(object->GetComponent<SpriteRenderer>(), nullptr);
    // The fade would still have half a second to run; stepping it must notice the missing
    // component instead of writing to it.
    Step(0.25f);
    EXPECT_TRUE(fade.IsKilled());
}

}  // namespace
}  // namespace engine
