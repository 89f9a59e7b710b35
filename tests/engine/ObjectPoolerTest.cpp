// The object pool: filling at creation, the cycling search from the last position, expansion, AddObject.
#include "engine/ObjectPooler.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace engine {
namespace {

class Cell : public Clonable<Cell> {
  public:
    Cell() = default;
    // Leaves awakes at its initial 0. A defaulted copy would carry over the template's count and
    // spoil the check for exactly one Awake.
    Cell(const Cell& other) : Clonable<Cell>(other) {}  // each copy counts its own callbacks
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class ObjectPoolerTest : public ::testing::Test {
  protected:
    ObjectPoolerTest() {
        // Comes before AddComponent, so the template's own Cell does not wake and its copies start
        // out inactive.
        templ->SetActive(false);
        templ->AddComponent<Cell>();
    }
    // Each item is a template, the number of copies and whether the pool may grow. The new object
    // is active, so the pooler wakes inside AddComponent and its pools are full when the reference
    // is returned.
    ObjectPooler& MakePooler(std::vector<ObjectPoolItem> items) {
        return GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>(std::move(items));
    }
    // Index of `object` inside the pool.
    static std::size_t IndexOf(const ObjectPooler& pooler, int pool, const Ref<GameObject>& object) {
        const auto& all = pooler.GetAllPooledObjects(pool);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == object) return i;
        }
        // The size stands for "not found", as it can never equal a valid index.
        return all.size();
    }
    // Declared before templ, because members are built in this order and the engine should exist
    // when the template is created.
    Engine engine;
    Ref<GameObject> templ = GameObject::Create("Tile");
};

TEST_F(ObjectPoolerTest, FillsEveryPoolWithInactiveCopiesUnderThePoolObject) {
    auto& pooler = MakePooler({{templ, 3, false}, {templ, 1, true}});
    EXPECT_EQ(ObjectPooler::SharedInstance(), &pooler);
    ASSERT_EQ(pooler.poolCount(), 2u);
    ASSERT_EQ(pooler.GetAllPooledObjects(0).size(), 3u);
    EXPECT_EQ(pooler.GetAllPooledObjects(1).size(), 1u);
    for (const auto& copy : pooler.GetAllPooledObjects(0)) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), templ.get());
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parentObject(), &pooler.gameObject());
        EXPECT_NE(copy->GetComponent<Cell>(), nullptr);
    }
    EXPECT_EQ(pooler.lastPosition(0), 0u);
}

TEST_F(ObjectPoolerTest, SearchStartsAfterTheLastPositionAndCycles) {
    auto& pooler = MakePooler({{templ, 4, false}});
    // Position 0 is the last position at first, so the first answer is copy 1.
    std::vector<std::size_t> handedOut;
    for (int i = 0; i < 3; ++i) {
        auto copy = pooler.GetPooledObject(0);
        ASSERT_TRUE(copy);
        // Activating a copy is what marks it as taken. The pooler hands it out inactive and leaves
        // this to the caller.
        copy->SetActive(true);
        handedOut.push_back(IndexOf(pooler, 0, copy));
    }
    EXPECT_EQ(handedOut, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(pooler.lastPosition(0), 3u);
    // Give copy 1 back: the search from 3 goes 0 (free), before 1.
    pooler.GetAllPooledObjects(0)[1]->SetActive(false);
    auto next = pooler.GetPooledObject(0);
    EXPECT_EQ(IndexOf(pooler, 0, next), 0u);
    next->SetActive(true);
    // The last position is now 0, so the search looks at 1 first and finds the copy that was given
    // back.
    EXPECT_EQ(IndexOf(pooler, 0, pooler.GetPooledObject(0)), 1u);
}

TEST_F(ObjectPoolerTest, TheCopyAtTheLastPositionIsNotLookedAt) {
    auto& pooler = MakePooler({{templ, 3, false}});
    auto first = pooler.GetPooledObject(0);  // copy 1, now the last position
    ASSERT_EQ(IndexOf(pooler, 0, first), 1u);
    pooler.GetAllPooledObjects(0)[0]->SetActive(true);
    pooler.GetAllPooledObjects(0)[2]->SetActive(true);
    // Copy 1 is still inactive (the caller never activated it), but it sits at the last position.
    EXPECT_FALSE(pooler.GetPooledObject(0));
}

TEST_F(ObjectPoolerTest, FullPoolExpandsOnlyWhenAllowedAndKeepsTheLastPosition) {
    auto& pooler = MakePooler({{templ, 2, false}, {templ, 2, true}});
    for (int pool : {0, 1}) {
        for (const auto& copy : pooler.GetAllPooledObjects(pool)) copy->SetActive(true);
    }
    EXPECT_FALSE(pooler.GetPooledObject(0));
    EXPECT_EQ(pooler.GetAllPooledObjects(0).size(), 2u);

    auto grown = pooler.GetPooledObject(1);
    ASSERT_TRUE(grown);
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_EQ(pooler.GetAllPooledObjects(1).size(), 3u);
    // The new copy is appended at index 2, behind the two that were there.
    EXPECT_EQ(IndexOf(pooler, 1, grown), 2u);
    // Growing does not move the last position, so the next search again begins at copy 1.
    EXPECT_EQ(pooler.lastPosition(1), 0u);
}

TEST_F(ObjectPoolerTest, PoolOfOneNeverLooksAtItsOnlyCopy) {
    auto& pooler = MakePooler({{templ, 1, false}});
    // The only copy sits at position 0, which is also the last position, so nothing is left to
    // check even though the copy is free.
    EXPECT_FALSE(pooler.GetPooledObject(0));
}

TEST_F(ObjectPoolerTest, AddObjectMakesAtLeastTwoCopies) {
    auto& pooler = MakePooler({{templ, 1, false}});
    struct Case {
        int amount;
        std::size_t copies;
    };
    // Amounts 0 and 1 are raised to 2, larger ones are kept. With a single copy the new pool could
    // never hand anything out, as the test above shows.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{5, 5}}) {
        const int index = pooler.AddObject(templ, c.amount, false);
        // The new pool goes to the end, and its index is the one to pass to later calls.
        EXPECT_EQ(index, static_cast<int>(pooler.poolCount()) - 1);
        EXPECT_EQ(pooler.GetAllPooledObjects(index).size(), c.copies) << "amount " << c.amount;
        EXPECT_EQ(pooler.lastPosition(index), 0u);
    }
}

TEST_F(ObjectPoolerTest, DestroyedCopyIsSkipped) {
    auto& pooler = MakePooler({{templ, 3, false}});
    GameObject::Destroy(*pooler.GetAllPooledObjects(0)[1]);
    engine.Tick(0.1f);
    auto copy = pooler.GetPooledObject(0);
    ASSERT_TRUE(copy);
    // The destroyed copy keeps its slot and its handle reads absent. The search from 0 therefore
    // passes over 1 and answers 2, without the list closing up.
    EXPECT_EQ(IndexOf(pooler, 0, copy), 2u);
}

TEST_F(ObjectPoolerTest, CopiesOfAnActiveTemplateAwakeOnceThenSleep) {
    templ->SetActive(true);
    auto& pooler = MakePooler({{templ, 2, false}});
    for (const auto& copy : pooler.GetAllPooledObjects(0)) {
        EXPECT_FALSE(copy->activeSelf());
        // An active template makes each copy wake as it is created, before the pooler switches it
        // off. The count must be 1, not 0.
        EXPECT_EQ(copy->GetComponent<Cell>()->awakes, 1);
    }
}

}  // namespace
}  // namespace engine
