// Order and once-only rules of the component callbacks, activation and end-of-frame destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Every Recorder in a test appends here, so one vector shows the order between components as well
// as within one. Callbacks that arrive after a test body has ended are dropped by the clear in the
// next SetUp.
std::vector<std::string> calls;

// Records every callback as "<tag>.<callback>".
class Recorder : public Clonable<Recorder> {
  public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { calls.push_back(tag_ + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(tag_ + ".Quit"); }

  private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Runs after the fixture and its engine are built, so each test starts with a new Engine and
    // an empty record.
    void SetUp() override { calls.clear(); }
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Both callbacks run inside AddComponent, before any tick. Start is held back until the first
    // Tick.
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // The first tick gives Start, Update, LateUpdate and the second only the last two, which shows
    // that Start runs once.
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                            "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivationAndAwakesOnce) {
    auto go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine.Tick(0.1f);
    // Ticking does not wake a component on an inactive object. Only activation does.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // The first activation gives Awake and then OnEnable. The second gives OnEnable alone, because
    // Awake is already spent.
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
    calls.clear();
    engine.Tick(0.1f);
    go->SetActive(false);
    go->SetActive(true);
    engine.Tick(0.1f);
    // Activation alone left Start pending, so it comes with the first active tick. Switching the
    // object off and on again repeats OnEnable but not Start.
    EXPECT_EQ(calls, (Calls{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Update",
                            "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    auto go = GameObject::Create("a");
    auto& r = go->AddComponent<Recorder>();
    // The object is active, so Awake and OnEnable have already run by now and this call adds
    // OnDisable. Start is still owed, and the tick below must not pay it while the component is
    // disabled.
    r.SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    calls.clear();
    r.SetEnabled(true);
    r.SetEnabled(true);  // no change, no call
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c", parent.get());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    calls.clear();
    parent->SetActive(false);
    // The two flags differ here: the child keeps its own setting, while its effective state also
    // depends on the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // A child switched off on its own stays quiet when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    // The parent is told before the child. Switching off the child adds no entry, since it was
    // already inactive through the parent, and its own flag then keeps it out of the parent's
    // return.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndHandlesReadAbsent) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c", parent.get());
    // Taken through the base type, so the test can check that a component handle goes absent
    // together with the object that owns it.
    Ref<Component> comp = child->AddComponent<Recorder>("c").GetRef();
    calls.clear();
    GameObject::Destroy(*parent);
    EXPECT_TRUE(parent);  // still there until the end of the frame
    EXPECT_TRUE(GameObject::Find("c"));
    engine.Tick(0.1f);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_FALSE(GameObject::Find("c"));
    // A destroyed object still lives through the whole frame: the pending Start, Update and
    // LateUpdate run first, then OnDisable comes before OnDestroy. Only the parent was passed to
    // Destroy, and the child goes with it.
    EXPECT_EQ(calls, (Calls{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyTwiceCallsOnDestroyOnce) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    GameObject::Destroy(*go);
    // The object still exists at this point, so the second request is made on a live object that
    // is already due to go.
    GameObject::Destroy(*go);
    engine.Tick(0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    auto go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    GameObject::Destroy(*go);
    engine.Tick(0.1f);
    // OnDestroy is paired with Awake. This component never woke, so it leaves without a callback
    // even though the object itself is removed.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto go = GameObject::Create("a");
    auto& first = go->AddComponent<Recorder>("x");
    go->AddComponent<Recorder>("y");
    Ref<Component> firstRef = first.GetRef();
    calls.clear();
    // This overload takes a component, so the object and its other Recorder must survive.
    GameObject::Destroy(first);
    engine.Tick(0.1f);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(go);
    ASSERT_EQ(go->components().size(), 1u);
    // Each phase finishes for both components before the next one begins. The doomed x still takes
    // part in all three, and its OnDisable and OnDestroy come after the last LateUpdate.
    EXPECT_EQ(calls, (Calls{"x.Start", "y.Start", "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate",
                            "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    auto go = GameObject::Create("a");
    GameObject::Destroy(*go, 1.0f);
    // Nine ticks reach about 0.9 seconds, short of the 1.0 delay. The tenth, below, reaches it.
    engine.Run(9, 0.1f);
    EXPECT_TRUE(go);
    engine.Tick(0.1f);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    auto off = GameObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    calls.clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    // The three notices arrive without a tick. The inactive object gets none of them, and its own
    // OnDisable was recorded before the clear.
    EXPECT_EQ(calls, (Calls{"r.Pause", "r.Resume", "r.Quit"}));
}

TEST_F(LifecycleTest, DestroyRequestedInOnDestroyHappensInTheSameFrame) {
    // Its OnDestroy asks for another object's destruction while the end-of-frame pass is already
    // under way.
    struct Chain : Clonable<Chain> {
        void OnDestroy() override {
            if (GameObject* n = next.get()) GameObject::Destroy(*n);
        }
        Ref<GameObject> next;
    };
    auto first = GameObject::Create("first");
    auto second = GameObject::Create("second");
    first->AddComponent<Chain>().next = second;
    GameObject::Destroy(*first);
    // One tick has to remove both objects, so requests added during the pass must be handled
    // before the pass ends.
    engine.Tick(0.1f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Clonable<Spawner> {
        void Update() override {
            // Adds a component while updates are running. The flag limits this to the first frame,
            // otherwise each tick would add another Recorder.
            if (!spawned) gameObject().AddComponent<Recorder>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    auto go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    engine.Tick(0.1f);
    // The newcomer wakes at once but sits out the rest of the frame, LateUpdate included. Its
    // Start waits for the next tick.
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child", root.get());
    auto& r = child->AddComponent<Recorder>();
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), &r);
    // The search upwards begins at the object itself and finds the component although the child is
    // inactive.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

}  // namespace
}  // namespace engine
