// The bomb mode card's preview: the counter 4 to 0 once a second, the shake at 0, the blank, and again.
#include "screens/modecards/AnimBombMode.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/modecards/BombModePreviewBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace blockhat {
namespace {

class AnimBombModeTest : public ::testing::Test {
  protected:
    AnimBombModeTest() {
        card_ = engine::GameObject::Create("Card");
        preview_ = engine::GameObject::Create("Preview", card_.get());
        preview_->transform().localPosition = {1.0f, -2.0f, 0.0f};
        anim_ = &BuildBombModePreview(*preview_);
    }
    // Runs frames up to `seconds` after the preview was built.
    void RunTo(float seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60.0f));
        engine_.Run(target - frames_, 1.0f / 60.0f);
        frames_ = target;
    }
    [[nodiscard]] std::string Label() const { return anim_->textCount->text; }
    [[nodiscard]] engine::Vec3 PiecePosition() const { return anim_->blockBomb->transform().localPosition; }

    engine::Engine engine_;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<engine::GameObject> preview_;
    AnimBombMode* anim_ = nullptr;
    int frames_ = 0;
};

TEST_F(AnimBombModeTest, TheBuilderDrawsABombPieceWithItsCounter) {
    ASSERT_TRUE(anim_->textCount);
    ASSERT_TRUE(anim_->blockBomb);
    EXPECT_EQ(anim_->blockBomb->transform().parentObject(), preview_.get());
    int cells = 0;
    bool bomb = false;
    for (const engine::ui::Image* image : anim_->blockBomb->GetComponentsInChildren<engine::ui::Image>()) {
        if (image->sprite == "Sprites/Bomb/Bomb") bomb = true;
        if (image->sprite.rfind("Skin Shape/1010/", 0) == 0) ++cells;
    }
    EXPECT_TRUE(bomb);
    EXPECT_EQ(cells, 3);
}

TEST_F(AnimBombModeTest, CountsDownOncePerSecondShakesAtZeroBlanksAndStartsAgain) {
    // Second by second, sampled half-way through each step; the piece only moves during the shake.
    const char* expected[] = {"4", "3", "2", "1", "0"};
    for (int step = 0; step < 5; ++step) {
        RunTo(static_cast<float>(step) + 0.5f);
        EXPECT_EQ(Label(), expected[step]) << "at step " << step;
        if (step < 4) {
            EXPECT_FLOAT_EQ(PiecePosition().x, 0.0f);
            EXPECT_FLOAT_EQ(PiecePosition().y, 0.0f);
        }
    }
    EXPECT_EQ(anim_->textCount->color, engine::Color::Red());
    // During the shake at 0 the piece moves, within the shake's strength.
    float farthest = 0.0f;
    for (int f = 0; f < 20; ++f) {
        RunTo(4.55f + static_cast<float>(f) / 60.0f);
        const engine::Vec3 p = PiecePosition();
        farthest = std::max(farthest, std::max(std::abs(p.x), std::abs(p.y)));
        EXPECT_LE(std::abs(p.x), AnimBombMode::kShakeStrength + 1e-4f);
        EXPECT_LE(std::abs(p.y), AnimBombMode::kShakeStrength + 1e-4f);
    }
    EXPECT_GT(farthest, AnimBombMode::kShakeStrength * 0.2f);
    // After the second of shaking: back in place with the label blank, then 4 again.
    RunTo(5.2f);
    EXPECT_EQ(Label(), "");
    EXPECT_FLOAT_EQ(PiecePosition().x, 0.0f);
    EXPECT_FLOAT_EQ(PiecePosition().y, 0.0f);
    RunTo(5.5f + 0.5f);
    EXPECT_EQ(Label(), "4");
    EXPECT_EQ(anim_->textCount->color, engine::Color::White());
    RunTo(6.5f + 0.5f);
    EXPECT_EQ(Label(), "3");
}

TEST_F(AnimBombModeTest, HidingTheCardStopsTheShakeInPlaceAndShowingItCountsFromFour) {
    RunTo(4.6f);
    EXPECT_EQ(Label(), "0");
    card_->SetActive(false);
    EXPECT_FLOAT_EQ(PiecePosition().x, 0.0f);
    EXPECT_FLOAT_EQ(PiecePosition().y, 0.0f);
    RunTo(5.0f);
    card_->SetActive(true);
    RunTo(5.3f);
    EXPECT_EQ(Label(), "4");
    EXPECT_FLOAT_EQ(PiecePosition().x, 0.0f);
}

}  // namespace
}  // namespace blockhat
