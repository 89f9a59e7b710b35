// Parent/child transforms: world position, rotation and scale, and reparenting with and without keeping the
// world.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Compares each component with a tolerance, because rotations and inverse scales leave small
// rounding errors in floats.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    Engine engine;
    Ref<GameObject> parent = GameObject::Create("parent");
    // The child is created under the parent, so its local values are relative to it from the
    // start.
    Ref<GameObject> child = GameObject::Create("child", parent.get());
};

TEST_F(TransformTest, WorldPositionComposesScaleRotationAndTranslation) {
    parent->transform().localPosition = {1.0f, 1.0f, -1.0f};
    parent->transform().localEulerZ = 90.0f;
    parent->transform().localScale = {2.0f, 2.0f, 1.0f};
    child->transform().localPosition = {1.0f, 0.0f, 0.5f};
    // (1, 0) scaled to (2, 0), turned a quarter counter-clockwise to (0, 2), moved by (1, 1).
    ExpectNear(child->transform().position(), {1.0f, 3.0f, -0.5f});
    EXPECT_FLOAT_EQ(child->transform().eulerZ(), 90.0f);
    ExpectNear(child->transform().lossyScale(), {2.0f, 2.0f, 1.0f});
}

TEST_F(TransformTest, SetPositionIsTheInverse) {
    parent->transform().localPosition = {3.0f, -2.0f, 0.0f};
    parent->transform().localEulerZ = 30.0f;
    parent->transform().localScale = {0.5f, 0.5f, 1.0f};
    // The world target must be turned into a local position: (4, 5) less (3, -2) is (1, 7), turned
    // back by 30 degrees about (4.366, 5.562), divided by the scale 0.5 about (8.732, 11.124).
    child->transform().SetPosition({4.0f, 5.0f, 0.0f});
    ExpectNear(child->transform().position(), {4.0f, 5.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesByDefault) {
    parent->transform().localPosition = {5.0f, 0.0f, 0.0f};
    parent->transform().localScale = {2.0f, 2.0f, 1.0f};
    auto other = GameObject::Create("other");
    other->transform().localPosition = {1.0f, 1.0f, 0.0f};
    child->transform().localPosition = {1.0f, 0.0f, 0.0f};
    // The world position here is 5 + 2 * 1 = 7 on x, so (7, 0, 0). Under the unscaled new parent
    // at (1, 1) the local position has to become (6, -1) and the local scale 2 for nothing to move
    // in the world.
    const Vec3 before = child->transform().position();
    child->transform().SetParent(other.get());
    ExpectNear(child->transform().position(), before);
    ExpectNear(child->transform().lossyScale(), {2.0f, 2.0f, 1.0f});
    // A move has to update both child lists as well as the child's own link to its parent.
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(other->transform().childCount(), 1u);
    EXPECT_EQ(child->transform().parentObject(), other.get());
}

TEST_F(TransformTest, SetParentWithoutKeepingWorldKeepsLocalValues) {
    parent->transform().localPosition = {5.0f, 0.0f, 0.0f};
    child->transform().localPosition = {1.0f, 0.0f, 0.0f};
    // The cast gives the null a definite pointer type. Passing false lets the child jump in the
    // world, from x = 6 to x = 1, as its local position is now its world position.
    child->transform().SetParent(static_cast<GameObject*>(nullptr), false);
    EXPECT_EQ(child->transform().localPosition, (Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(child->transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    auto off = GameObject::Create("off");
    off->SetActive(false);
    child->transform().SetParent(off.get());
    // SetActive is never called on the child itself: its state in the hierarchy follows from its
    // ancestors, so moving it back under an active parent is enough to revive it.
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(parent.get());
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrderAndChildLookup) {
    auto second = GameObject::Create("second", parent.get());
    // Indexes count from zero in order of creation, so "child" has 0 and "second" has 1 until it
    // is moved to the front.
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1u);
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(&parent->transform().GetChild(0), &second->transform());
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
    EXPECT_EQ(parent->transform().Find("none"), nullptr);
    EXPECT_TRUE(child->transform().IsChildOf(parent->transform()));
    EXPECT_EQ(&child->transform().root(), &parent->transform());
}

TEST_F(TransformTest, ZeroScaleParentHasNoInverse) {
    parent->transform().localScale = {0.0f, 0.0f, 1.0f};
    // A zero scale cannot be divided out, so the answer is the zero vector instead of infinities
    // or NaN.
    EXPECT_EQ(parent->transform().InverseTransformPoint({3.0f, 3.0f}), Vec2{});
}

}  // namespace
}  // namespace engine
