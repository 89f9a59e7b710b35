// Tests of hex cell objects: bombs, their countdown and warning, sorting and the hint look.
#include "hex/TileHex.h"

#include <gtest/gtest.h>

#include "core/BombWarning.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sim/Animator.h"
#include "services/notifications/NotificationCenter.h"

namespace blockhat {
namespace {

// Takes hex cells through the life of a bomb: creation, sorting, countdown, warning, explosion and
// removal, and through the hint pulse. Tests get their cell from MakeTile, then count down by
// calling DecreaseBombCount or by posting the notification of that name. The engine is stepped by
// hand wherever an animation or a destroy has to finish first. It is declared before the object
// reference, so the reference is released while the engine still exists.
class TileHexTest : public ::testing::Test {
  protected:
    // The fixture keeps hold of the latest cell alone, so a test that calls this twice should not
    // count on the first cell staying alive.
    TileHex& MakeTile() {
        object_ = engine::GameObject::Create("Cell");
        // The renderer goes on before TileHex, because the cell's sp is expected to be set as soon
        // as this returns, with no frame run in between.
        object_->AddComponent<engine::SpriteRenderer>("Skin Shape/Hex/0_2");
        return object_->AddComponent<TileHex>();
    }

    engine::Engine engine_;
    engine::Ref<engine::GameObject> object_;
};

TEST_F(TileHexTest, FindsItsSpriteAndSortsIt) {
    TileHex& tile = MakeTile();
    ASSERT_TRUE(tile.sp);
    tile.UpdateSortingLayerName("BoardFill");
    tile.UpdateSortingOrder(7);
    EXPECT_EQ(tile.sp->sortingLayerName, "BoardFill");
    EXPECT_EQ(tile.sp->sortingOrder, 7);
}

TEST_F(TileHexTest, ANewBombHasCounterNineAndHidesTheCell) {
    TileHex& tile = MakeTile();
    tile.SetHaveBomb();
    EXPECT_TRUE(tile.isHaveBomb);
    EXPECT_EQ(tile.bombCount, 9);
    EXPECT_FALSE(tile.sp->enabled());
    ASSERT_TRUE(tile.bombObject);
    ASSERT_TRUE(tile.textBomb);
    EXPECT_EQ(tile.textBomb->text, "9");
    EXPECT_FALSE(tile.warningShown());
    // It turns into view over a second, upright.
    EXPECT_FLOAT_EQ(tile.bombObject->transform().localScale.x, 0.0f);
    // 70 frames are about 1.17 seconds, so the one-second turn is over and scale and angle have
    // settled.
    engine_.Run(70, 1.0f / 60.0f);
    EXPECT_NEAR(tile.bombObject->transform().localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(tile.bombObject->transform().localEulerZ, 0.0f, 1e-3f);
}

TEST_F(TileHexTest, TheBombFollowsTheCellsSorting) {
    TileHex& tile = MakeTile();
    tile.SetHaveBomb(5, false);
    tile.UpdateSortingLayerName("BlockEffect");
    tile.UpdateSortingOrder(99);
    const auto* bombSprite = tile.bombObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bombSprite, nullptr);
    EXPECT_EQ(bombSprite->sortingLayerName, "BlockEffect");
    // The bomb stays one order above its cell, 99 + 1 = 100, so that it is drawn over it within
    // the same layer.
    EXPECT_EQ(bombSprite->sortingOrder, 100);
}

TEST_F(TileHexTest, ACounterOfZeroGivesNoBomb) {
    TileHex& tile = MakeTile();
    tile.SetHaveBomb(0, false);
    EXPECT_FALSE(tile.isHaveBomb);
    EXPECT_FALSE(tile.bombObject);
    EXPECT_TRUE(tile.sp->enabled());
}

TEST_F(TileHexTest, CountdownWarnsAtThreeAndExplodesAtZero) {
    TileHex& tile = MakeTile();
    int explosions = 0;
    tile.onBombExploded = [&](TileHex& t) {
        EXPECT_EQ(&t, &tile);
        ++explosions;
    };
    // From 5 the counter runs 4, 3, 2, 1, 0: the second step brings the warning and the fifth the
    // explosion.
    tile.SetHaveBomb(5, false);
    EXPECT_FALSE(tile.warningShown());
    (void)tile.DecreaseBombCount();
    EXPECT_EQ(tile.bombCount, 4);
    EXPECT_FALSE(tile.warningShown());
    (void)tile.DecreaseBombCount();
    EXPECT_EQ(tile.bombCount, 3);
    EXPECT_TRUE(tile.warningShown());
    EXPECT_EQ(tile.textBomb->text, "3");
    EXPECT_FLOAT_EQ(tile.textBomb->color.g, 0.0f);
    EXPECT_FALSE(tile.DecreaseBombCount());
    EXPECT_FALSE(tile.DecreaseBombCount());
    EXPECT_EQ(explosions, 0);
    // The step to zero returns true, unlike the two before it, and the handler has already run
    // when the call returns, with no frame needed.
    EXPECT_TRUE(tile.DecreaseBombCount());
    EXPECT_EQ(tile.bombCount, 0);
    EXPECT_EQ(explosions, 1);
    // The warning plays its explosion and then hides itself.
    engine::Transform* warning = tile.bombObject->transform().Find("BombWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->gameObject().GetComponent<engine::Animator>()->GetBool(BombWarning::kExplodedFlag));
    // 45 frames are 0.75 seconds, enough for the explosion to end and the warning object to
    // deactivate itself.
    engine_.Run(45, 1.0f / 60.0f);
    EXPECT_FALSE(warning->gameObject().activeSelf());
}

TEST_F(TileHexTest, ASavedLowCounterStartsWarned) {
    TileHex& tile = MakeTile();
    tile.SetHaveBomb(2, false);
    EXPECT_TRUE(tile.warningShown());
}

TEST_F(TileHexTest, ARemovedCellNoLongerCountsDown) {
    TileHex& tile = MakeTile();
    int explosions = 0;
    tile.onBombExploded = [&](TileHex&) { ++explosions; };
    // A counter of 1 is one step from exploding, so an unchanged 1 and no callback show that
    // removal stops the countdown before it subtracts.
    tile.SetHaveBomb(1, false);
    tile.SetRemoved();
    (void)tile.DecreaseBombCount();
    EXPECT_EQ(tile.bombCount, 1);
    EXPECT_EQ(explosions, 0);
}

TEST_F(TileHexTest, ACellWithoutBombIgnoresTheCountdown) {
    TileHex& tile = MakeTile();
    (void)tile.DecreaseBombCount();
    EXPECT_EQ(tile.bombCount, 0);
    EXPECT_FALSE(tile.isHaveBomb);
}

TEST_F(TileHexTest, ABombCountsDownOnTheNotificationAndStopsListeningWhenDestroyed) {
    // The centre is created before the bomb is set, since that is when a cell registers and it
    // needs a centre to register with.
    auto centerObject = engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
    NotificationCenter& center = centerObject->AddComponent<NotificationCenter>();
    TileHex& plain = MakeTile();
    EXPECT_FALSE(center.HasList("DecreaseBombCount"));
    EXPECT_FALSE(plain.DecreaseBombCount());
    TileHex& tile = MakeTile();
    tile.SetHaveBomb(4, false);
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(tile.bombCount, 3);
    EXPECT_TRUE(tile.warningShown());
    // Two cells were made but only the one with a bomb listens.
    EXPECT_EQ(center.ObserversOf("DecreaseBombCount").size(), 1u);
    engine::GameObject::Destroy(tile.gameObject());
    // One frame lets the destroy complete. The list itself goes away with its last observer, which
    // is why HasList turns false again.
    engine_.Tick(1.0f / 60.0f);
    EXPECT_FALSE(center.HasList("DecreaseBombCount"));
}

TEST_F(TileHexTest, HintEffectPulsesBetweenSevenAndThreeTenths) {
    TileHex& tile = MakeTile();
    tile.RunHintEffect();
    EXPECT_FLOAT_EQ(tile.sp->alpha(), 0.7f);
    // 61 frames are just over a second, half a pulse from 0.7 down to 0.3, and the next 60 lead
    // back up. The tolerance of 0.03 absorbs the extra frame.
    engine_.Run(61, 1.0f / 60.0f);
    EXPECT_NEAR(tile.sp->alpha(), 0.3f, 0.03f);
    engine_.Run(60, 1.0f / 60.0f);
    EXPECT_NEAR(tile.sp->alpha(), 0.7f, 0.03f);
}

}  // namespace
}  // namespace blockhat
