// Transform tweens: moves, scales, rotations, shakes and punches on real objects, killing by transform,
// and objects destroyed while they are tweened.
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestHelpers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/tween/TweenTargets.h"

namespace engine {
namespace {

// Runs the Transform tween functions on real GameObjects and compares the resulting positions,
// scales and angles with values worked out by hand. A typical test creates an object, starts
// tweens on its transform, moves time forward with Step and reads the transform back. The running
// tweens can be looked up, finished or killed by the transform they animate. Vectors are compared
// through ExpectNear, whose default slack of 1e-4 per component absorbs float rounding. The last
// test calls PunchOffset directly, without an object or a step of time.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweensTest : public testing::SharedTweens {
  protected:
    // gtest builds a new fixture per test, and C++ destroys this member before the SharedTweens
    // base, so the base must not need the world in its destructor.
    Engine engine;  // a fresh world for each test
};

TEST_F(TransformTweensTest, MoveWithADelayAtStartHalfAndEnd) {
    auto object = GameObject::Create("piece");
    Transform& t = object->transform();
    t.localPosition = {1.0f, 2.0f, 0.0f};
    DOMove(t, {5.0f, 6.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    ExpectNear(t.position(), {1.0f, 2.0f, 0.0f});
    t.localPosition = {3.0f, 2.0f, 0.0f};  // moved during the delay: the tween starts from here
    Step(0.25f);
    ExpectNear(t.position(), {3.0f, 2.0f, 0.0f});
    Step(0.5f);
    // Half a second past the delay is half of the linear move, measured from the changed start: x
    // = (3 + 5) / 2 and y = (2 + 6) / 2.
    ExpectNear(t.position(), {4.0f, 4.0f, 0.0f});
    Step(0.5f);
    ExpectNear(t.position(), {5.0f, 6.0f, 0.0f});
    EXPECT_FALSE(Tweens::IsTweening(&t));
}

TEST_F(TransformTweensTest, SlideInFromAPointOffScreen) {
    auto panel = GameObject::Create("panel");
    Transform& t = panel->transform();
    t.localPosition = {0.0f, 1.0f, 0.0f};
    // From() turns the tween round: x jumps to -15.4 at once, before any Step, and then travels to
    // the 0 it held when the tween was made.
    DOLocalMoveX(t, -15.4f, 0.4f).SetEase(Ease::OutBack).From();
    ExpectNear(t.localPosition, {-15.4f, 1.0f, 0.0f});
    Step(0.2f);
    // OutBack overshoots its end, so half-way through the test asks just that x has left the
    // starting point.
    EXPECT_GT(t.localPosition.x, -15.4f);
    Step(0.2f);
    ExpectNear(t.localPosition, {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweensTest, WorldAndLocalMovesUnderAParent) {
    auto parent = GameObject::Create("parent");
    parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
    auto child = GameObject::Create("child", parent.get());
    Transform& t = child->transform();
    DOMove(t, {12.0f, 0.0f, 0.0f}, 1.0f);
    Step(1.0f);
    // The target is in world space, so the parent's 10 is taken off before the local position is
    // written: 12 - 10 = 2.
    ExpectNear(t.localPosition, {2.0f, 0.0f, 0.0f});
    DOLocalMove(t, {0.0f, 3.0f, 0.0f}, 1.0f);
    Step(1.0f);
    ExpectNear(t.position(), {10.0f, 3.0f, 0.0f});
    // Two tweens drive one transform at the same time. Each has to leave the other's axis alone,
    // or the one that runs last would undo its partner's write.
    DOMoveX(t, 11.0f, 0.5f);
    DOMoveY(t, -1.0f, 0.5f);
    Step(0.5f);
    ExpectNear(t.position(), {11.0f, -1.0f, 0.0f});
    DOLocalMoveX(t, 4.0f, 0.5f);
    DOLocalMoveY(t, 5.0f, 0.5f);
    Step(0.5f);
    ExpectNear(t.localPosition, {4.0f, 5.0f, 0.0f});
}

TEST_F(TransformTweensTest, ScaleAndRotate) {
    auto object = GameObject::Create("medal");
    Transform& t = object->transform();
    // A single number scales all three components, z included.
    DOScale(t, 1.6f, 0.3f).SetEase(Ease::OutElastic);
    DORotate(t, -360.0f, 3.0f).SetEase(Ease::Linear);
    Step(0.15f);
    Step(0.15f);
    ExpectNear(t.localScale, {1.6f, 1.6f, 1.6f});
    EXPECT_NEAR(t.localEulerZ, -36.0f, 1e-3f);  // a tenth of a full clockwise turn
    DOScale(t, Vec3{2.0f, 3.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // The second scale tween starts from 1.6, so half-way gives (1.6 + 2) / 2, (1.6 + 3) / 2 and
    // (1.6 + 1) / 2.
    ExpectNear(t.localScale, {1.8f, 2.3f, 1.3f});
    // Finishes both tweens still running on this transform: the scale at its half and the
    // three-second rotation after 0.8 s.
    Tweens::Complete(&t);
    // The angle is kept as a running total. Wrapping it into one turn would give 0 here and lose
    // the direction of the spin.
    EXPECT_NEAR(t.localEulerZ, -360.0f, 1e-3f);
    ExpectNear(t.localScale, {2.0f, 3.0f, 1.0f});
    DOScaleX(t, 1.0f, 0.5f);
    DOScaleY(t, 1.0f, 0.5f);
    DOLocalRotate(t, 90.0f, 0.5f);
    Step(0.5f);
    ExpectNear(t.localScale, {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(t.localEulerZ, 90.0f, 1e-3f);
}

TEST_F(TransformTweensTest, RotationUnderATurnedParentIsInWorldDegrees) {
    auto parent = GameObject::Create("parent");
    parent->transform().localEulerZ = 30.0f;
    auto child = GameObject::Create("child", parent.get());
    DORotate(child->transform(), 90.0f, 1.0f);
    Step(1.0f);
    EXPECT_NEAR(child->transform().eulerZ(), 90.0f, 1e-3f);
    // The goal is a world angle, so the local angle makes up what the parent's 30 degrees leave:
    // 90 - 30 = 60.
    EXPECT_NEAR(child->transform().localEulerZ, 60.0f, 1e-3f);
}

TEST_F(TransformTweensTest, EndlessSpinWithIncrementalLoopsKeepsTurning) {
    auto object = GameObject::Create("icon");
    Transform& t = object->transform();
    // Incremental loops carry on from where the last one ended, so each adds another -360; with
    // Restart the angle would read -180 after 7.5 s.
    DOLocalRotate(t, -360.0f, 3.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    for (int i = 0; i < 80; ++i) Step(0.09375f);  // 7.5 s: two and a half turns
    EXPECT_NEAR(t.localEulerZ, -900.0f, 1e-2f);
}

TEST_F(TransformTweensTest, KillByTransformStopsItsTweensOnly) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    DOLocalMoveX(a->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    DOScale(a->transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    DOLocalMoveX(b->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // The return value counts the tweens stopped, here the move and the scale of a. They freeze
    // half-way, at 5 and 1.5, while b goes on to 7.5.
    EXPECT_EQ(DOKill(a->transform()), 2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(a->transform().localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 7.5f);
    EXPECT_EQ(DOComplete(b->transform()), 1);
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 10.0f);
}

TEST_F(TransformTweensTest, ADestroyedObjectStopsItsTweensWithoutCrashing) {
    auto object = GameObject::Create("tile");
    int completions = 0;
    TweenHandle move =
        DOMove(object->transform(), {0.0f, 5.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOScale(object->transform(), 0.0f, 0.5f)).Append(DOScale(object->transform(), 1.0f, 0.5f));
    Step(0.25f);
    GameObject::Destroy(*object);
    // The object is gone once the queue has been flushed, and from then on the local handle tests
    // false.
    World::Shared().FlushDestroyQueue();
    ASSERT_FALSE(object);
    // Time now runs to 1.5 s in total, past the ends of both the move and the sequence (1 s each),
    // so a wrongly surviving tween would have fired OnComplete.
    Step(0.25f);
    Step(1.0f);  // the sequence runs on to its end, skipping the dead object's tweens
    EXPECT_TRUE(move.IsKilled());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TransformTweensTest, AnyTweenCanBeTiedToAnObject) {
    auto object = GameObject::Create("counter");
    // The setter below captures this bare pointer, which does not keep the object alive, so the
    // tween has to be stopped through its target.
    GameObject* raw = object.get();
    int shown = 0;
    Tweens::To<int>([] { return 0; },
                    [raw, &shown](int v) { shown = v + static_cast<int>(raw->name().size()); }, 100, 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(TweenTargetOf(*object));
    Step(0.5f);
    EXPECT_EQ(shown, 57);  // 50 plus the length of "counter"
    EXPECT_TRUE(Tweens::IsTweening(raw));
    GameObject::Destroy(*object);
    World::Shared().FlushDestroyQueue();
    Step(0.25f);  // the setter would read the destroyed object if it ran
    EXPECT_EQ(shown, 57);
    // The pointer dangles by now; it serves as a lookup key and must not be followed.
    EXPECT_FALSE(Tweens::IsTweening(raw));
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
    auto object = GameObject::Create("board");
    Transform& t = object->transform();
    t.localPosition = {1.0f, 1.0f, 0.0f};
    DOShakePosition(t, 0.3f, 0.5f, 25, 14.0f);
    float largest = 0.0f;
    bool moved = false;
    // Thirty steps of 0.0125 s make 0.375 s, so the last few run after the 0.3 s shake is over and
    // would show any drift from the resting place.
    for (int i = 0; i < 30; ++i) {
        Step(0.0125f);
        const Vec3 offset = t.localPosition - Vec3{1.0f, 1.0f, 0.0f};
        largest = std::max(largest, offset.Length());
        // A tenth of the strength is enough to prove that the board shook; without this check a
        // shake that did nothing would pass.
        moved = moved || offset.Length() > 0.05f;
        // A strength given as one number shakes x and y and leaves z exactly alone, which suits
        // flat scenes.
        EXPECT_EQ(offset.z, 0.0f);
    }
    EXPECT_TRUE(moved);
    // The strength limits the length of the whole offset, not each axis on its own.
    EXPECT_LE(largest, 0.5f + 1e-4f);
    ExpectNear(t.localPosition, {1.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweensTest, ShakeIsTheSameForTheSameSeed) {
    auto object = GameObject::Create("piece");
    Transform& t = object->transform();
    // Samples the first 0.625 s of a one-second shake from a fixed start. The kill at the end
    // matters: a leftover shake would write to the same position during the next recording.
    auto record = [&] {
        std::vector<Vec3> positions;
        t.localPosition = Vec3::Zero();
        DOShakePosition(t, 1.0f, Vec3{20.0f, 20.0f, 0.0f}, 50, 90.0f, false);
        for (int i = 0; i < 10; ++i) {
            Step(0.0625f);
            positions.push_back(t.localPosition);
        }
        DOKill(t);
        return positions;
    };
    // The seed is set before the shake is made, so that all its random draws fall after it. Equal
    // seeds and equal steps must then give bit-identical positions, hence the exact comparison
    // below.
    Random::InitState(1234);
    const auto first = record();
    Random::InitState(1234);
    const auto second = record();
    Random::InitState(99);
    const auto third = record();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST_F(TransformTweensTest, PunchSwingsOutAndSettlesBack) {
    auto object = GameObject::Create("medal");
    Transform& t = object->transform();
    DOPunchScale(t, Vec3{0.2f, 0.2f, 0.2f}, 0.5f, 10, 0.5f);
    float highest = 1.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 50; ++i) {
        Step(0.01f);
        highest = std::max(highest, t.localScale.x);
        lowest = std::min(lowest, t.localScale.x);
    }
    EXPECT_GT(highest, 1.15f);
    // The punch adds 0.2 to a scale of 1, so the first swing may not exceed 1.2.
    EXPECT_LE(highest, 1.2f + 1e-4f);
    EXPECT_LT(lowest, 1.0f);  // rings past the start on the other side...
    // The backward swing is multiplied by the elasticity: 1 - 0.2 * 0.5 = 0.9 is the lowest it may
    // reach.
    EXPECT_GT(lowest, 0.9f);  // ...but only half as far with elasticity 0.5
    ExpectNear(t.localScale, {1.0f, 1.0f, 1.0f});

    DOPunchPosition(t, Vec3{0.0f, 1.0f, 0.0f}, 0.5f, 1, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(t.localPosition.y, 0.5f, 1e-4f);  // one swing: (1 - 0.5) * sin(pi / 2)
    Step(0.25f);
    ExpectNear(t.localPosition, Vec3::Zero());
}

TEST_F(TransformTweensTest, RotationAndScaleShakesAndPunchesReturnToTheStart) {
    auto object = GameObject::Create("gift");
    Transform& t = object->transform();
    t.localEulerZ = 10.0f;
    t.localScale = {2.0f, 2.0f, 1.0f};
    // Both shakes run together for the same 0.5 s on different fields, and must not disturb each
    // other.
    DOShakeRotation(t, 0.5f, 30.0f, 20, 90.0f, false);
    DOShakeScale(t, 0.5f, 0.25f);
    float widestTurn = 0.0f;
    float widestScale = 0.0f;
    for (int i = 0; i < 25; ++i) {
        Step(0.02f);
        // Turn and scale are measured from the values set above, not from zero, since a shake is
        // an offset added to the start.
        widestTurn = std::max(widestTurn, std::abs(t.localEulerZ - 10.0f));
        widestScale = std::max(widestScale, (t.localScale - Vec3{2.0f, 2.0f, 1.0f}).Length());
        EXPECT_EQ(t.localScale.z, 1.0f);
    }
    EXPECT_GT(widestTurn, 5.0f);
    EXPECT_LE(widestTurn, 30.0f + 1e-3f);
    EXPECT_GT(widestScale, 0.02f);
    EXPECT_LE(widestScale, 0.25f + 1e-4f);
    EXPECT_NEAR(t.localEulerZ, 10.0f, 1e-4f);
    ExpectNear(t.localScale, {2.0f, 2.0f, 1.0f});

    DOPunchRotation(t, -30.0f, 0.5f, 1, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(t.localEulerZ, -5.0f, 1e-3f);  // 10 - 30 * (1 - 0.5) * sin(pi / 2)
    Step(0.25f);
    EXPECT_NEAR(t.localEulerZ, 10.0f, 1e-4f);
}

TEST(PunchOffset, IsZeroAtBothEndsAndFadesOut) {
    // A vibrato of 0 is the edge case: with no swings at all the offset must still be exactly zero
    // at both ends.
    for (int vibrato : {0, 1, 5, 10}) {
        EXPECT_EQ(PunchOffset(0.0f, vibrato, 1.0f), 0.0f);
        EXPECT_EQ(PunchOffset(1.0f, vibrato, 1.0f), 0.0f);
    }
    // The swing is (1 - t) * sin(pi * vibrato * t): at 0.05 the sine is 1 and the result 0.95, at
    // 0.15 the sine is -1 and the result -0.85.
    EXPECT_GT(PunchOffset(0.05f, 10, 1.0f), 0.9f);
    EXPECT_LT(PunchOffset(0.15f, 10, 1.0f), -0.8f);
    EXPECT_GT(PunchOffset(0.15f, 10, 0.0f), -1e-6f);  // no elasticity: never past the start
}

}  // namespace
}  // namespace engine
