// The rotate and hard mode cards' previews: what the builders put into an empty "Preview" object and the
// timing of their endless cycles.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "screens/modecards/AnimHardMode.h"
#include "screens/modecards/AnimRotateMode.h"
#include "screens/modecards/HardModePreview.h"
#include "screens/modecards/PreviewPiece.h"
#include "screens/modecards/RotateModePreview.h"

#include <gtest/gtest.h>

#include <cmath>

namespace blockhat {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ModePreviewTest : public ::testing::Test {
  protected:
    ModePreviewTest() {
        card = engine::GameObject::Create("Card");
        card->AddComponent<engine::ui::Canvas>();
        preview = engine::GameObject::Create("Preview", card.get());
    }
    // Runs the frames up to `seconds` after the first one (the components start on the first frame).
    void RunTo(float seconds) {
        const int target = static_cast<int>(std::lround(seconds / kFrame));
        engine.Run(target - frames_, kFrame);
        frames_ = target;
    }
    [[nodiscard]] engine::GameObject& Child(const char* path) const {
        engine::Transform* stage = preview->transform().Find("Stage");
        EXPECT_NE(stage, nullptr);
        engine::Transform* child = stage->Find(path);
        EXPECT_NE(child, nullptr) << path;
        return child->gameObject();
    }
    // The angle of a turn, folded into (-360, 0].
    static float Folded(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d > 0.0f) d -= 360.0f;
        return d;
    }

    engine::Engine engine;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::GameObject> preview;

  private:
    int frames_ = 0;
};

TEST_F(ModePreviewTest, TheRotatePreviewHoldsADrawnPieceAndTheIconInCardUnits) {
    BuildRotateModePreview(*preview);
    auto* anim = preview->GetComponent<AnimRotateMode>();
    ASSERT_NE(anim, nullptr);
    engine::GameObject& stage = preview->transform().Find("Stage")->gameObject();
    EXPECT_FLOAT_EQ(stage.transform().localScale.x, kCardUnit);
    // The card already has a canvas: the stage adds none of its own.
    EXPECT_EQ(stage.GetComponent<engine::ui::Canvas>(), nullptr);
    engine::GameObject& piece = Child("Piece");
    EXPECT_EQ(anim->previewPiece.get(), &piece);
    EXPECT_EQ(piece.transform().childCount(), 5u);  // the L of three by three cells
    ASSERT_TRUE(anim->rotateIcon);
    EXPECT_EQ(anim->rotateIcon->GetComponentInChildren<engine::ui::Image>()->sprite,
              "Sprites/Button/RoundBlue");
    EXPECT_EQ(
        anim->rotateIcon->transform().Find("Arrow")->gameObject().GetComponent<engine::ui::Image>()->sprite,
        "Sprites/Icon/Rotate");
    // In world units the piece is about 1.3 units across: it fits a 4-unit card well.
    const float pieceWorld = 3.0f * kPreviewCellSize * kCardUnit;
    EXPECT_GT(pieceWorld, 1.0f);
    EXPECT_LT(pieceWorld, 2.0f);
}

TEST_F(ModePreviewTest, TheRotateIconSpinsHalfATurnASecondAndFadesInTheNamedSequence) {
    BuildRotateModePreview(*preview);
    auto& anim = *preview->GetComponent<AnimRotateMode>();
    engine::ui::Image& icon = *anim.rotateIcon->GetComponent<engine::ui::Image>();
    engine::ui::Image& arrow =
        *anim.rotateIcon->transform().Find("Arrow")->gameObject().GetComponent<engine::ui::Image>();
    RunTo(kFrame);
    EXPECT_EQ(engine::Tweens::PauseById(std::string(AnimRotateMode::kSequenceId)), 1);
    EXPECT_EQ(engine::Tweens::PlayById(std::string(AnimRotateMode::kSequenceId)), 1);

    struct Moment {
        float at;
        float alpha;
    };
    // The first second is the sequence's delay; then in 0.5 s, stay 0.5 s, out 0.5 s, round after round
    // (the fades slow down towards their end: three quarters done at half time).
    for (const Moment m :
         {Moment{0.9f, 0.0f}, Moment{1.25f, 0.75f}, Moment{1.5f, 1.0f}, Moment{1.9f, 1.0f},
          Moment{2.25f, 0.25f}, Moment{2.5f, 0.0f}, Moment{3.0f, 1.0f}, Moment{4.0f, 0.0f}}) {
        RunTo(m.at);
        EXPECT_NEAR(icon.color.a, m.alpha, 0.05f) << m.at;
        EXPECT_FLOAT_EQ(arrow.color.a, icon.color.a) << m.at;
    }
    // 4 s of spinning at 180 degrees a second: two whole turns.
    EXPECT_NEAR(Folded(icon.transform().localEulerZ), 0.0f, 2.0f);
    RunTo(4.5f);
    EXPECT_NEAR(Folded(icon.transform().localEulerZ), -90.0f, 2.0f);
}

TEST_F(ModePreviewTest, ThePiecesTurnsAQuarterClockwiseInAFifthOfASecondAfterEachRound) {
    BuildRotateModePreview(*preview);
    auto& anim = *preview->GetComponent<AnimRotateMode>();
    engine::Transform& piece = anim.previewPiece->transform();
    RunTo(2.45f);
    EXPECT_EQ(anim.turns(), 0);
    EXPECT_FLOAT_EQ(piece.localEulerZ, 0.0f);
    RunTo(2.6f);  // the first round ended at 2.5 s: the piece is on its way
    EXPECT_EQ(anim.turns(), 1);
    EXPECT_LT(piece.localEulerZ, -20.0f);
    EXPECT_GT(piece.localEulerZ, -89.0f);
    RunTo(2.75f);
    EXPECT_NEAR(piece.localEulerZ, -90.0f, 1e-3f);
    RunTo(3.95f);
    EXPECT_NEAR(piece.localEulerZ, -90.0f, 1e-3f);
    // Rounds of 1.5 s: turns at 4.0, 5.5 and 7.0 s; after four turns the piece is back upright.
    RunTo(7.3f);
    EXPECT_EQ(anim.turns(), 4);
    EXPECT_NEAR(Folded(piece.localEulerZ), 0.0f, 1e-3f);
}

TEST_F(ModePreviewTest, TheHardPreviewHoldsThreeHardPiecesWaitingOutsideItsClip) {
    BuildHardModePreview(*preview);
    auto* anim = preview->GetComponent<AnimHardMode>();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->previewPieces.size(), 3u);
    auto* mask = preview->transform().Find("Stage")->gameObject().GetComponent<engine::ui::RectMask>();
    ASSERT_NE(mask, nullptr);
    for (const engine::Ref<engine::GameObject>& piece : anim->previewPieces) {
        EXPECT_FLOAT_EQ(piece->transform().localPosition.x, AnimHardMode::kEdgeX);
        // Wholly right of the clip while it waits: its left edge is past the mask's right edge.
        const float halfWidth = 3.0f * kPreviewCellSize / 2.0f;
        EXPECT_GE(AnimHardMode::kEdgeX - halfWidth, mask->size.x / 2.0f - 1e-3f);
    }
    EXPECT_EQ(Child("Piece 0").transform().childCount(), 4u);  // the ring
    EXPECT_EQ(Child("Piece 1").transform().childCount(), 5u);  // the plus
    EXPECT_EQ(Child("Piece 2").transform().childCount(), 5u);  // the arch
}

TEST_F(ModePreviewTest, TheHardPiecesTakeTurnsSlidingInRestingAndSlidingOutEndlessly) {
    BuildHardModePreview(*preview);
    auto& anim = *preview->GetComponent<AnimHardMode>();
    auto x = [&anim](std::size_t k) { return anim.previewPieces[k]->transform().localPosition.x; };
    const float edge = AnimHardMode::kEdgeX;
    struct Moment {
        float at;
        std::size_t moving;
        float x;
    };
    // Each turn: from the right edge to the middle in 0.5 s (slowing down: a quarter of the way left at
    // half time), 1 s there, to the left edge in 0.5 s (speeding up: a quarter of the way at half time).
    for (const Moment m : {Moment{0.25f, 0, edge / 4.0f}, Moment{0.5f, 0, 0.0f}, Moment{1.4f, 0, 0.0f},
                           Moment{1.75f, 0, -edge / 4.0f}, Moment{2.25f, 1, edge / 4.0f},
                           Moment{3.0f, 1, 0.0f}, Moment{4.5f, 2, 0.0f}, Moment{6.25f, 0, edge / 4.0f}}) {
        RunTo(m.at);
        EXPECT_NEAR(x(m.moving), m.x, 6.0f) << m.at;
        // The others wait at the right edge.
        for (std::size_t k = 0; k < 3; ++k)
            if (k != m.moving) {
                EXPECT_FLOAT_EQ(x(k), edge) << m.at << " piece " << k;
            }
    }
}

TEST_F(ModePreviewTest, WithoutACardCanvasTheStageGetsItsOwn) {
    engine::Ref<engine::GameObject> loose = engine::GameObject::Create("Preview");
    BuildHardModePreview(*loose);
    EXPECT_NE(loose->transform().Find("Stage")->gameObject().GetComponent<engine::ui::Canvas>(), nullptr);
}

TEST_F(ModePreviewTest, DestroyingTheCardStopsTheCycles) {
    BuildRotateModePreview(*preview);
    RunTo(0.5f);
    engine::GameObject::Destroy(*card);
    RunTo(0.6f);
    EXPECT_EQ(engine::Tweens::PauseById(std::string(AnimRotateMode::kSequenceId)), 0);
    RunTo(3.0f);  // nothing runs on the destroyed objects
}

}  // namespace
}  // namespace blockhat
