// The warning glow of a bomb: its pulse while warning, its flare on the exploded flag, and hiding itself.
#include "core/BombWarning.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace blockhat {
namespace {

class BombWarningTest : public ::testing::Test {
  protected:
    BombWarningTest() {
        object_ = engine::GameObject::Create("BombWarning");
        sprite_ = &object_->AddComponent<engine::SpriteRenderer>("Sprites/Bomb/Warning");
        warning_ = &BombWarning::AddTo(*object_);
        // AddTo is what gives the object its animator, so the lookup has to come after that call.
        animator_ = object_->GetComponent<engine::Animator>();
    }
    void Frames(int n) { engine_.Run(n, 1.0f / 60.0f); }

    // Declared before object_, so the engine exists before the constructor body creates the object
    // and is destroyed only after that reference is released.
    engine::Engine engine_;
    engine::Ref<engine::GameObject> object_;
    engine::SpriteRenderer* sprite_ = nullptr;
    BombWarning* warning_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

TEST_F(BombWarningTest, AddingTwiceKeepsOneAnimatorAndOneWarning) {
    EXPECT_EQ(&BombWarning::AddTo(*object_), warning_);
    EXPECT_EQ(object_->GetComponents<engine::Animator>().size(), 1u);
}

TEST_F(BombWarningTest, PulsesWhileWarningWithinItsRange) {
    // Both start outside the pulse's range, so the first sampled scale replaces them.
    float smallest = 10.0f;
    float largest = 0.0f;
    // Sixty frames of 1/60 s sample one second of the pulse, one frame at a time, so both its low
    // and high ends are seen.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float s = object_->transform().localScale.x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
        EXPECT_GE(sprite_->alpha(), 0.6f - 1e-4f);
    }
    EXPECT_EQ(animator_->currentState(), BombWarning::kWarningState);
    // These two bounds prove that the scale really moves; a glow resting at one size would fail
    // one of them.
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, 1.12f);
    EXPECT_LE(largest, 1.15f + 1e-4f);
    EXPECT_TRUE(object_->activeSelf());
}

TEST_F(BombWarningTest, TheExplodedFlagFlaresItOutAndTheFlareHidesIt) {
    Frames(5);
    warning_->SetExploded();
    Frames(19);  // about 0.3 s into the flare: larger and fading
    EXPECT_EQ(animator_->currentState(), BombWarning::kExplodedState);
    EXPECT_GT(object_->transform().localScale.x, 1.3f);
    EXPECT_LT(sprite_->alpha(), 0.7f);
    EXPECT_TRUE(object_->activeSelf());
    // 19 + 20 = 39 frames since the flag was set, about 0.65 s.
    Frames(20);  // past 0.6 s: "didExploded" hid it
    EXPECT_FALSE(object_->activeSelf());
}

}  // namespace
}  // namespace blockhat
