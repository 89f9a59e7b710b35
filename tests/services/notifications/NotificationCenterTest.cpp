// The notification center: registration without duplicates, broadcast, logging of bad names, destroyed
// observers.
#include "services/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace blockhat {
namespace {

// A bomb cell that counts down on "DecreaseBombCount".
class BombCell : public engine::Clonable<BombCell>, public NotificationObserver {
  public:
    // Other names are ignored, so bombCount doubles as a delivery counter: from 5, one matching
    // call leaves 4, and two would leave 3.
    void HandleNotification(const Notification& n) override {
        if (n.name == "DecreaseBombCount") {
            --bombCount;
            lastSender = n.sender.get();
        }
    }
    int bombCount = 5;
    // Kept only to compare identities; it stays null when the post names no sender.
    engine::Component* lastSender = nullptr;
};

// Registered but with no handler at all.
class Mute : public engine::Clonable<Mute> {};

// Unregisters another observer when it hears the name.
class Remover : public engine::Clonable<Remover>, public NotificationObserver {
  public:
    void HandleNotification(const Notification& n) override {
        ++calls;
        // This removal happens while PostNotification is still delivering the same name, so it
        // changes a list that is in use.
        if (victim != nullptr) NotificationCenter::DefaultCenter()->RemoveObserver(*victim, n.name);
    }
    // Null means the observer just counts its calls.
    engine::Component* victim = nullptr;
    int calls = 0;
};

// Places a center on an object carrying the name that DefaultCenter() searches for. The log
// capture is a member, so it is already listening when the constructor body runs, and tests that
// compare the entire log would also notice lines written during setup.
class NotificationCenterTest : public ::testing::Test {
  protected:
    NotificationCenterTest() {
        auto object = engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
        object->AddComponent<NotificationCenter>();
    }
    // Returns a reference to a component that lives on its new game object. The reference is good
    // only until that object is destroyed, which a scene load also does unless the object is
    // marked to be kept.
    template <class T>
    T& Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(NotificationCenterTest, DefaultCenterIsFoundByObjectNameAndCached) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->gameObject().name(), "Default Notification Center");
    // After the rename a search by name would find nothing, so getting the same pointer back
    // proves that the cache answered.
    center->gameObject().SetName("renamed");
    EXPECT_EQ(NotificationCenter::DefaultCenter(), center);  // cached while alive
    engine::GameObject::Destroy(center->gameObject());
    engine.Tick(0.1f);
    // The cache must not hand out the destroyed center, and no other object carries the name, so
    // the result is null.
    EXPECT_EQ(NotificationCenter::DefaultCenter(), nullptr);
}

TEST_F(NotificationCenterTest, CenterAndItsRegistrationsSurviveASceneLoad) {
    auto& cell = Make<BombCell>("cell");
    // The cell has to be kept by hand, otherwise the load would destroy it and the last check
    // would read a dead object. The center gets no such call here and must survive by itself.
    engine::GameObject::DontDestroyOnLoad(cell.gameObject());
    NotificationCenter::DefaultCenter()->AddObserver(cell, "DecreaseBombCount");
    engine::SceneManager::Register("GameScene", [] {});
    engine::SceneManager::LoadScene("GameScene");
    engine.Tick(0.1f);
    ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(cell.bombCount, 4);
}

TEST_F(NotificationCenterTest, SameObserverTwiceIsCalledOnce) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& cell = Make<BombCell>("cell");
    center.AddObserver(cell, "DecreaseBombCount");
    // Passing nullptr as the third argument counts as the same registration as leaving it out, so
    // the list still holds one entry and the post lowers the count once, from 5 to 4.
    center.AddObserver(cell, "DecreaseBombCount", nullptr);
    EXPECT_EQ(center.ObserversOf("DecreaseBombCount").size(), 1u);
    auto& sender = Make<Mute>("GameController");
    center.PostNotification(&sender, "DecreaseBombCount");
    EXPECT_EQ(cell.bombCount, 4);
    EXPECT_EQ(cell.lastSender, &sender);
}

TEST_F(NotificationCenterTest, UnknownNameIsLoggedAndCallsNothing) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& cell = Make<BombCell>("cell");
    // Registering under a different name means the center is not empty, so the miss below comes
    // from the name alone.
    center.AddObserver(cell, "UpdateWithNewGameData");
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(cell.bombCount, 5);
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: DecreaseBombCount"));
}

TEST_F(NotificationCenterTest, EmptyNamesAreLoggedAndIgnored) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& cell = Make<BombCell>("cell");
    center.AddObserver(cell, "");
    EXPECT_FALSE(center.HasList(""));
    center.PostNotification(nullptr, "");
    const auto lines = log.Lines();
    // Comparing all lines shows that each call logs exactly one message, and that an empty name is
    // turned away before the lookup that would report a missing list.
    EXPECT_EQ(lines, (std::vector<std::string>{"Null name specified for notification in AddObserver.",
                                               "Null name sent to PostNotification."}));
}

TEST_F(NotificationCenterTest, DestroyedObserverIsSkippedAndDropped) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& live = Make<BombCell>("live");
    auto& doomed = Make<BombCell>("doomed");
    // The doomed observer is registered first, so delivery has to get past it to reach the live
    // one.
    center.AddObserver(doomed, "DecreaseBombCount");
    center.AddObserver(live, "DecreaseBombCount");
    engine::GameObject::Destroy(doomed.gameObject());
    engine.Tick(0.1f);
    // Destroying an observer does not unregister it: its entry stays until the next post for that
    // name, which drops it and brings the size from 2 to 1.
    ASSERT_EQ(center.ObserversOf("DecreaseBombCount").size(), 2u);
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(live.bombCount, 4);
    ASSERT_EQ(center.ObserversOf("DecreaseBombCount").size(), 1u);
    EXPECT_EQ(center.ObserversOf("DecreaseBombCount")[0].get(), &live);
}

// A post that drops the last dead observer leaves an empty list behind, unlike RemoveObserver,
// which deletes the name along with its last entry. A later post therefore finds a list and logs
// no missing name.
TEST_F(NotificationCenterTest, ListEmptiedByAPostKeepsItsName) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& doomed = Make<BombCell>("doomed");
    center.AddObserver(doomed, "DecreaseBombCount");
    engine::GameObject::Destroy(doomed.gameObject());
    engine.Tick(0.1f);
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_TRUE(center.HasList("DecreaseBombCount"));
    EXPECT_TRUE(center.ObserversOf("DecreaseBombCount").empty());
    // Cleared so that the check below sees only what the second post logs.
    log.Clear();
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_FALSE(log.Contains("Notify list not found"));
}

TEST_F(NotificationCenterTest, RemoveObserverDropsEmptyListsAndIgnoresUnknownNames) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& a = Make<BombCell>("a");
    auto& b = Make<BombCell>("b");
    center.AddObserver(a, "DecreaseBombCount");
    center.AddObserver(b, "DecreaseBombCount");
    center.RemoveObserver(a, "DecreaseBombCount");
    // Removing from a name that was never registered must leave the other lists alone, which the
    // following checks on b confirm.
    center.RemoveObserver(a, "NoSuchName");
    ASSERT_TRUE(center.HasList("DecreaseBombCount"));
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(a.bombCount, 5);
    EXPECT_EQ(b.bombCount, 4);
    center.RemoveObserver(b, "DecreaseBombCount");
    // With b gone the list has no entries, and the name disappears with it.
    EXPECT_FALSE(center.HasList("DecreaseBombCount"));
}

// A live component that does not implement NotificationObserver may still be registered. It is
// passed over without a log line and, unlike a destroyed observer, keeps its entry, so the size
// stays 2.
TEST_F(NotificationCenterTest, ObserverWithoutHandlerIsSkippedSilently) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& mute = Make<Mute>("mute");
    auto& cell = Make<BombCell>("cell");
    center.AddObserver(mute, "DecreaseBombCount");
    center.AddObserver(cell, "DecreaseBombCount");
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(cell.bombCount, 4);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(center.ObserversOf("DecreaseBombCount").size(), 2u);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringThePostIsNotCalled) {
    auto& center = *NotificationCenter::DefaultCenter();
    auto& remover = Make<Remover>("remover");
    auto& cell = Make<BombCell>("cell");
    remover.victim = &cell;
    // The order of registration matters: the remover must hear the post before the cell. The cell
    // is still listed when the post begins, and its count staying at 5 shows that removal takes
    // effect within the running post.
    center.AddObserver(remover, "DecreaseBombCount");
    center.AddObserver(cell, "DecreaseBombCount");
    center.PostNotification(nullptr, "DecreaseBombCount");
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(cell.bombCount, 5);
}

TEST_F(NotificationCenterTest, DataTravelsWithTheRecord) {
    struct Reader : engine::Clonable<Reader>, NotificationObserver {
        void HandleNotification(const Notification& n) override {
            hasData = n.data.has_value();
            // The value is read only when data came along. at() throws if the key is missing and
            // any_cast throws unless the stored type is exactly int, so the sender and reader must
            // agree on both.
            if (hasData) value = std::any_cast<int>(n.data->at("count"));
        }
        bool hasData = false;
        int value = 0;
    };
    auto& center = *NotificationCenter::DefaultCenter();
    auto& reader = Make<Reader>("reader");
    center.AddObserver(reader, "UpdateWithNewGameData");
    center.PostNotification(nullptr, "UpdateWithNewGameData");
    // A post without the third argument delivers an empty optional, so a reader can tell "no data"
    // from data.
    EXPECT_FALSE(reader.hasData);
    center.PostNotification(nullptr, "UpdateWithNewGameData", Notification::Data{{"count", std::any(3)}});
    EXPECT_TRUE(reader.hasData);
    EXPECT_EQ(reader.value, 3);
}

}  // namespace
}  // namespace blockhat
