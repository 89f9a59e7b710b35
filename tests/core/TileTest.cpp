// One square cell: bombs and their countdown by notification, dots, reset for reuse, sorting, hint pulse.
#include "core/Tile.h"

#include "CoreSceneFixture.h"
#include "core/BombWarning.h"
#include "core/CellObjects.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sim/Animator.h"
#include "services/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Each test drives one active tile through its public calls and then reads its sprite, body and
// child objects directly. Bomb counts fall either through a notification posted to a
// NotificationCenter that the test creates or through a direct DecreaseBombCount call. Animations,
// the warning's animator and the fall advance only while engine.Run steps frames. Several tests
// end with Reset, which must undo what the tile went through, because cells return to a pool and
// are used again.
class TileTest : public ::testing::Test {
  protected:
    TileTest() {
        engine::Ref<engine::GameObject> o = CreateCellObject(PoolKind::Tile);
        o->SetActive(true);
        tile = o->GetComponent<Tile>();
    }
    engine::Engine engine;
    Tile* tile = nullptr;
};

TEST_F(TileTest, ACellObjectHasItsSpritesAndBody) {
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->sp);
    EXPECT_TRUE(tile->spShadow);
    EXPECT_TRUE(tile->rb);
    EXPECT_FALSE(tile->rb->simulated);
}

TEST_F(TileTest, BombCountsDownByNotificationAndExplodesAtZero) {
    // The tile is never handed this centre. The object is created under the centre's own name
    // before the bomb is set, so it is there when the tile begins to listen.
    engine::Ref<engine::GameObject> centerObject =
        engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
    NotificationCenter& center = centerObject->AddComponent<NotificationCenter>();
    int exploded = 0;
    tile->onBombExploded = [&](Tile&) { ++exploded; };
    // The second argument false leaves out the turn into view, as for a restored bomb.
    tile->SetHaveBomb(5, false);
    EXPECT_TRUE(tile->isHaveBomb);
    // The bomb takes the place of the cell's sprite, which Reset turns on again.
    EXPECT_FALSE(tile->sp->enabled());
    ASSERT_TRUE(tile->textBomb);
    EXPECT_EQ(tile->textBomb->text, "5");
    EXPECT_FALSE(tile->warningShown());
    center.PostNotification(nullptr, "DecreaseBombCount");
    center.PostNotification(nullptr, "DecreaseBombCount");
    // Two posts take 5 to 3, the count at which the warning and the red number appear.
    EXPECT_EQ(tile->bombCount, 3);
    EXPECT_TRUE(tile->warningShown());
    EXPECT_EQ(tile->textBomb->color, engine::Color::Red());
    center.PostNotification(nullptr, "DecreaseBombCount");
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(exploded, 0);
    // The earlier posts ended at 1 without an explosion; this one reaches 0 and fires the callback
    // exactly once.
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(tile->bombCount, 0);
    EXPECT_EQ(exploded, 1);
}

TEST_F(TileTest, RemovedTilesDoNotCountDownAndResetStopsListening) {
    engine::Ref<engine::GameObject> centerObject =
        engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
    NotificationCenter& center = centerObject->AddComponent<NotificationCenter>();
    // Without arguments the bomb starts at 9.
    tile->SetHaveBomb();
    EXPECT_EQ(tile->bombCount, 9);
    tile->SetRemoved();
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(tile->bombCount, 9);
    tile->Reset();
    EXPECT_FALSE(tile->isHaveBomb);
    EXPECT_EQ(tile->bombCount, 0);
    EXPECT_FALSE(tile->isRemoved);
    EXPECT_TRUE(tile->sp->enabled());
    // An observer left behind would let a reused tile react to countdowns meant for other bombs.
    EXPECT_TRUE(center.ObserversOf("DecreaseBombCount").empty());
}

TEST_F(TileTest, RestoredBombAtThreeWarnsAtOnceAndZeroGivesNoBomb) {
    // A count of zero is ignored, so the same tile can take a real bomb right afterwards.
    tile->SetHaveBomb(0, false);
    EXPECT_FALSE(tile->isHaveBomb);
    tile->SetHaveBomb(3, false);
    EXPECT_TRUE(tile->warningShown());
    EXPECT_EQ(tile->textBomb->color, engine::Color::Red());
    EXPECT_FLOAT_EQ(tile->bombObject->transform().localScale.x, 1.0f);  // no turn into view
}

TEST_F(TileTest, ANewBombTurnsIntoViewOverASecond) {
    tile->SetHaveBomb();
    EXPECT_FLOAT_EQ(tile->bombObject->transform().localScale.x, 0.0f);
    engine.Run(30, 1.0f / 60.0f);
    // Half of the second has passed and the scale must already be above one half, so the growth
    // runs ahead of a linear one.
    EXPECT_GT(tile->bombObject->transform().localScale.x, 0.5f);
    // Together with the first run this makes 62 frames, two more than the full second.
    engine.Run(32, 1.0f / 60.0f);
    EXPECT_NEAR(tile->bombObject->transform().localScale.x, 1.0f, 1e-4f);
    EXPECT_FALSE(tile->warningShown());
}

TEST_F(TileTest, AtZeroTheWarningPlaysItsExplosionAndHidesItself) {
    tile->SetHaveBomb(1, false);
    ASSERT_TRUE(tile->warningShown());
    BombWarning* warning = tile->FindBombWarning();
    ASSERT_NE(warning, nullptr);
    auto* animator = warning->gameObject().GetComponent<engine::Animator>();
    engine.Run(10, 1.0f / 60.0f);
    EXPECT_EQ(animator->currentState(), BombWarning::kWarningState);
    // A direct call needs no notification centre; it returns true here because the count goes from
    // 1 to 0.
    EXPECT_TRUE(tile->DecreaseBombCount());
    EXPECT_TRUE(animator->GetBool(BombWarning::kExplodedFlag));
    // Setting the flag does not change the state by itself; the animator needs frames to follow
    // it.
    engine.Run(2, 1.0f / 60.0f);
    EXPECT_EQ(animator->currentState(), BombWarning::kExplodedState);
    engine.Run(40, 1.0f / 60.0f);  // 0.7 s: the 0.6 s flare is over
    EXPECT_FALSE(warning->gameObject().activeSelf());
}

TEST_F(TileTest, DotsOnlyRiseAndResetClearsThem) {
    tile->AddDots(0);
    EXPECT_EQ(tile->myNumDots, 0);
    EXPECT_FALSE(tile->tileDots);
    tile->AddDots(2);
    EXPECT_EQ(tile->myNumDots, 2);
    EXPECT_EQ(tile->shownDots(), 2);
    tile->AddDots(1);
    EXPECT_EQ(tile->myNumDots, 2);
    EXPECT_EQ(tile->shownDots(), 2);
    tile->AddDots(4);
    EXPECT_EQ(tile->shownDots(), 4);
    // Only Reset brings the number down, since AddDots ignores lower values.
    tile->Reset();
    EXPECT_EQ(tile->myNumDots, 0);
    EXPECT_EQ(tile->shownDots(), 0);
}

TEST_F(TileTest, SortingAppliesToSpriteAndShadow) {
    tile->UpdateSortingLayerName("BoardFill");
    tile->UpdateSortingOrder(7);
    EXPECT_EQ(tile->sp->sortingLayerName, "BoardFill");
    EXPECT_EQ(tile->spShadow->sortingLayerName, "BoardFill");
    EXPECT_EQ(tile->sp->sortingOrder, 7);
    // The shadow has to stay below its sprite at the new order too.
    EXPECT_LT(tile->spShadow->sortingOrder, 7);
    tile->Reset();
    EXPECT_EQ(tile->sp->sortingLayerName, "Block");
    EXPECT_EQ(tile->sp->sortingOrder, 0);
    tile->HideShadow();
    EXPECT_FALSE(tile->spShadow->gameObject().activeSelf());
}

TEST_F(TileTest, AGreyedOrDimmedCellComesBackFromThePoolInItsOwnColours) {
    // A piece that did not fit greys its cells, the game-over dimming fades them; the board takes such
    // cells again from the pool for its background or a new piece.
    for (const engine::Color tint :
         {engine::Color(0.7f, 0.7f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 0.59f)}) {
        // One tint changes the colour channels and the other only the alpha, so Reset has to
        // restore both.
        tile->DesignSprite()->color = tint;
        tile->Reset();
        const engine::Color c = tile->DesignSprite()->color;
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_FLOAT_EQ(c.g, 1.0f);
        EXPECT_FLOAT_EQ(c.b, 1.0f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
}

// The pulse takes about one second each way. After 0.5 s the alpha is near the middle, checked
// with a wide band because the easing is not fixed here; after 1 s it is near 0.3 and after 2 s
// back near 0.7.
TEST_F(TileTest, HintPulseGoesBetweenSevenAndThreeTenths) {
    tile->RunHintEffect();
    EXPECT_FLOAT_EQ(tile->sp->alpha(), 0.7f);
    engine.Run(30, 1.0f / 60.0f);
    EXPECT_LT(tile->sp->alpha(), 0.65f);
    EXPECT_GT(tile->sp->alpha(), 0.35f);
    engine.Run(30, 1.0f / 60.0f);
    EXPECT_NEAR(tile->sp->alpha(), 0.3f, 0.02f);
    engine.Run(60, 1.0f / 60.0f);
    EXPECT_NEAR(tile->sp->alpha(), 0.7f, 0.02f);
}

TEST_F(TileTest, FallStopsOnReset) {
    tile->StartFalling({1.0f, 5.0f}, 1.0f);
    EXPECT_TRUE(tile->rb->simulated);
    engine.Run(10, 1.0f / 60.0f);
    EXPECT_NE(tile->transform().position().y, 0.0f);
    // Reset has to switch the body's simulation off, or the reused cell would go on falling; the
    // turn gained in the fall is cleared as well.
    tile->Reset();
    EXPECT_FALSE(tile->rb->simulated);
    EXPECT_FLOAT_EQ(tile->transform().localEulerZ, 0.0f);
}

}  // namespace
}  // namespace blockhat
