// Scene loads by name, objects kept across loads, lookup by name and tag, and Instantiate's deep copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

// A component with a field, to see that Instantiate copies it.
class Counter : public Clonable<Counter> {
  public:
    explicit Counter(int start = 0) : value(start) {}
    // A copy takes the value only: its callbacks are its own.
    Counter(const Counter& other) : Clonable<Counter>(other), value(other.value) {}
    void Awake() override { ++awakes; }
    // Counts through the shared pointer, because the component itself is gone by the time a test
    // reads the number.
    void OnDestroy() override { ++*destroyed; }
    int value;
    // Not taken over by the copy constructor, so a copy starts at 0 and shows only its own Awake
    // calls.
    int awakes = 0;
    // Also left out of the copy constructor: each copy gets a counter of its own, and destroying
    // the original does not count for it.
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
};

class SceneTest : public ::testing::Test {
  protected:
    // Each scene is a function that creates its objects, and it runs when the scene is loaded, not
    // here.
    void SetUp() override {
        SceneManager::Register("MenuScene", [] { GameObject::Create("Menu").get()->SetTag("Screen"); });
        SceneManager::Register("GameScene", [] { GameObject::Create("Board").get()->SetTag("Screen"); });
    }
    Engine engine;
};

TEST_F(SceneTest, LoadTakesEffectAtEndOfFrameAndKeepsDontDestroyOnLoadObjects) {
    // True means only that the name is known and the load is accepted. The switch itself waits for
    // the end of the tick.
    ASSERT_TRUE(SceneManager::LoadScene("MenuScene"));
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    engine.Tick(0.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "MenuScene");
    auto services = GameObject::Create("Services");
    auto child = GameObject::Create("Child of services", services.get());
    GameObject::DontDestroyOnLoad(*child);  // keeps the root, and the child with it
    // Kept across the second load to show that an object of the old scene is really destroyed, not
    // just no longer found.
    auto menu = GameObject::Find("Menu");
    ASSERT_TRUE(menu);

    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    // The old scene stays whole until the tick, so code later in the same frame can still use its
    // objects.
    EXPECT_TRUE(GameObject::Find("Menu"));
    engine.Tick(0.1f);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(services);
    EXPECT_TRUE(child);
    EXPECT_TRUE(GameObject::Find("Board"));
    EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
}

TEST_F(SceneTest, SceneObjectsGetOnDestroyWhenTheSceneGoes) {
    auto go = GameObject::Create("x");
    auto& counter = go->AddComponent<Counter>();
    // Copied out before the load, since the reference to the component is no longer valid once its
    // object is destroyed.
    auto destroyed = counter.destroyed;
    SceneManager::LoadScene("MenuScene");
    engine.Tick(0.1f);
    // The object was created before any scene was loaded, and a load removes it all the same.
    EXPECT_EQ(*destroyed, 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    auto go = GameObject::Create("x");
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    engine.Tick(0.1f);
    // The tick would have carried out a pending load and destroyed this object, so its survival
    // shows that nothing was queued.
    EXPECT_TRUE(go);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

TEST_F(SceneTest, FindByNameAndTagSeesOnlyActiveObjects) {
    auto a = GameObject::Create("Default Notification Center");
    auto b = GameObject::Create("tile", a.get());
    b->SetTag("Destroyed");
    auto c = GameObject::Create("tile");
    c->SetTag("Destroyed");
    EXPECT_EQ(GameObject::Find("Default Notification Center"), a);
    EXPECT_EQ(GameObject::Find("tile"), b);  // hierarchy order: a's child comes before the later root
    EXPECT_EQ(GameObject::FindWithTag("Destroyed"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Destroyed").size(), 2u);
    // This hides b as well, because the lookups go by the state in the hierarchy. The name "tile"
    // now leads to c, and one tagged object remains.
    a->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Default Notification Center"));
    EXPECT_EQ(GameObject::Find("tile"), c);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Destroyed").size(), 1u);
    EXPECT_FALSE(GameObject::Find("nothing"));
    EXPECT_FALSE(GameObject::FindWithTag("nothing"));
}

TEST_F(SceneTest, FindObjectOfType) {
    EXPECT_EQ(GameObject::FindObjectOfType<Counter>(), nullptr);
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b", a.get());
    auto& counter = b->AddComponent<Counter>(4);
    // The search also reaches components on nested objects, not only on roots.
    EXPECT_EQ(GameObject::FindObjectOfType<Counter>(), &counter);
}

TEST_F(SceneTest, InstantiateMakesAnIndependentDeepCopy) {
    // Builds three levels with a different state on each: Tile is active, Bomb has a disabled
    // component, and Warning is inactive. The copy has to reproduce all of it.
    auto original = GameObject::Create("Tile");
    original->SetTag("Cell");
    original->transform().localPosition = {1.0f, 2.0f, 0.0f};
    original->transform().localScale = {2.0f, 2.0f, 1.0f};
    original->AddComponent<Counter>(7);
    auto child = GameObject::Create("Bomb", original.get());
    child->AddComponent<Counter>(3).SetEnabled(false);
    auto hidden = GameObject::Create("Warning", child.get());
    hidden->SetActive(false);
    hidden->AddComponent<Counter>(9);

    auto parent = GameObject::Create("Board");
    // An offset of 10 tells local and world values apart: the copy keeps its local x of 1 and
    // stands at 10 + 1 = 11 in the world.
    parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
    auto copy = GameObject::Instantiate(*original, parent.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->name(), "Tile");
    EXPECT_EQ(copy->tag(), "Cell");
    EXPECT_EQ(copy->transform().parentObject(), parent.get());
    // Local values are kept, so the world position follows the new parent.
    EXPECT_EQ(copy->transform().localPosition, (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(copy->transform().position(), (Vec3{11.0f, 2.0f, 0.0f}));

    auto* counter = copy->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->value, 7);
    EXPECT_EQ(counter->awakes, 1);  // the copy got its own Awake
    // The copied component must belong to the copy. If it still pointed to the original, its calls
    // would act on the wrong object.
    EXPECT_EQ(&counter->gameObject(), copy.get());
    counter->value = 100;
    // Changing the copy's field leaves the original at 7, so the two share no component.
    EXPECT_EQ(original->GetComponent<Counter>()->value, 7);

    ASSERT_EQ(copy->transform().childCount(), 1u);
    GameObject& bomb = copy->transform().GetChild(0).gameObject();
    // Children are copied too, not moved or shared with the original.
    EXPECT_NE(&bomb, child.get());
    EXPECT_EQ(bomb.name(), "Bomb");
    // The enabled flag is carried over, so a component switched off in the original is off in the
    // copy.
    EXPECT_FALSE(bomb.GetComponent<Counter>()->enabled());
    ASSERT_EQ(bomb.transform().childCount(), 1u);
    GameObject& warning = bomb.transform().GetChild(0).gameObject();
    EXPECT_FALSE(warning.activeSelf());
    EXPECT_EQ(warning.GetComponent<Counter>()->awakes, 0);  // inactive: no Awake yet
    EXPECT_EQ(warning.GetComponent<Counter>()->value, 9);

    // Destroying the original leaves the copy alone.
    GameObject::Destroy(*original);
    engine.Tick(0.1f);
    EXPECT_FALSE(original);
    EXPECT_TRUE(copy);
    // Destroying the original takes its own children along. A child shared between the two would
    // be missing here.
    EXPECT_EQ(copy->transform().childCount(), 1u);
}

TEST_F(SceneTest, InstantiateOfAnInactiveTemplateGivesAnInactiveCopy) {
    auto original = GameObject::Create("Template");
    original->SetActive(false);
    original->AddComponent<Counter>();
    auto copy = GameObject::Instantiate(*original);
    EXPECT_FALSE(copy->activeSelf());
    // The copy takes over the inactive state before any callback can run, so it can still be set
    // up before it wakes.
    EXPECT_EQ(copy->GetComponent<Counter>()->awakes, 0);
    copy->SetActive(true);
    // The Awake that was held back comes with the first activation.
    EXPECT_EQ(copy->GetComponent<Counter>()->awakes, 1);
}

}  // namespace
}  // namespace engine
