// The world's list of live components and cameras, kept current as objects and components come and go:
// it must always read as the hierarchy walk would, and the frame loop must call components as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Checks that the list World hands out through CollectComponents equals, pointer for pointer and
// in order, a fresh walk of the hierarchy, and that Engine::Tick updates components in that same
// order. Named components append their names to the shared vector updates, which the fixture
// empties before each test and the tests empty between ticks. WalkActive and Walked build the
// expected list, while Listed reads the kept one. Objects are changed both between frames and from
// inside an Update before the two are compared. The last test follows Camera::main() through
// similar changes.
std::vector<std::string> updates;

// Logs its Update as its name; runs an optional action first.
class Named : public Clonable<Named> {
  public:
    explicit Named(std::string name = "?") : name_(std::move(name)) {}
    void Update() override {
        // The name is logged before the action runs, so a component that destroys itself in its
        // action still shows up in that frame.
        updates.push_back(name_);
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

  private:
    std::string name_;
};

// What the old per-frame search collected: every component of the objects active in the hierarchy,
// parents first, siblings in order.
void WalkActive(const GameObject& o, std::vector<Component*>& out) {
    // Returning here drops the whole subtree, because nothing below an inactive object is active
    // in the hierarchy.
    if (!o.activeInHierarchy()) return;
    // Destroyed components are left out but disabled ones stay in, so switching a component off
    // must not change the list.
    for (const auto& c : o.components())
        if (!c->destroyed()) out.push_back(c.get());
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        WalkActive(o.transform().GetChild(i).gameObject(), out);
}

std::vector<Component*> Walked() {
    std::vector<Component*> out;
    for (const auto& root : World::Shared().roots()) WalkActive(*root, out);
    return out;
}

std::vector<Component*> Listed() {
    std::vector<Component*> out;
    World::Shared().CollectComponents(out);
    return out;
}

class ComponentRegistryTest : public ::testing::Test {
  protected:
    // The vector is global and would otherwise carry names over from the previous test.
    void SetUp() override { updates.clear(); }
    Engine engine;
};

TEST_F(ComponentRegistryTest, UpdatesRunInHierarchyOrderWhateverTheOrderOfCreation) {
    // Objects are created as b, a, a2, a1 and get their components in yet another order, so
    // neither order can pass for the hierarchy's.
    GameObject& b = *GameObject::Create("b");
    GameObject& a = *GameObject::Create("a");
    GameObject& a2 = *GameObject::Create("a2", &a);
    GameObject& a1 = *GameObject::Create("a1", &a);
    a2.AddComponent<Named>("a2");
    b.AddComponent<Named>("b");
    a1.AddComponent<Named>("a1");
    a.AddComponent<Named>("a");
    // a1 moves ahead of a2, and a ahead of b, which gives a, a1, a2, b.
    a1.transform().SetAsFirstSibling();
    a.transform().SetAsFirstSibling();
    engine.Tick(0.016f);
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "a1", "a2", "b"}));

    // A move to another parent takes the subtree's place there.
    updates.clear();
    // a1 now comes after b, because a parent updates before its children.
    a1.transform().SetParent(&b);
    engine.Tick(0.016f);
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "a2", "b", "a1"}));
}

TEST_F(ComponentRegistryTest, ChangesDuringAFrameTakeEffectAsTheSearchDidBefore) {
    GameObject& first = *GameObject::Create("first");
    GameObject& second = *GameObject::Create("second");
    GameObject& third = *GameObject::Create("third");
    auto& one = first.AddComponent<Named>("first");
    auto& two = second.AddComponent<Named>("second");
    third.AddComponent<Named>("third");
    engine.Tick(0.016f);
    updates.clear();

    struct Case {
        const char* what;
        std::function<void()> duringFirstUpdate;
        std::vector<std::string> thisFrame;
        std::vector<std::string> nextFrame;
    };
    GameObject* added = nullptr;
    // The cases run in order on the same objects, each starting from the state the one before
    // left: added is created in the first and destroyed in the second, and second is switched off
    // there and on again in the third.
    const std::vector<Case> cases = {
        {"an object added during the frame starts next frame",
         [&] {
             added = GameObject::Create("added").get();
             added->AddComponent<Named>("added");
         },
         {"first", "second", "third"},
         {"first", "second", "third", "added"}},
        {"a later object deactivated is skipped at once",
         [&] {
             // second has not had its turn yet, so it is missing from this very frame, while
             // added, destroyed on the next line, still updates once more.
             second.SetActive(false);
             GameObject::Destroy(*added);
         },
         {"first", "third", "added"},
         {"first", "third"}},
        {"reactivated during the frame: back at its place from the next frame",
         [&] { second.SetActive(true); },
         {"first", "third"},
         {"first", "second", "third"}},
        {"a later component disabled is skipped at once",
         [&] { two.SetEnabled(false); },
         {"first", "third"},
         {"first", "third"}},
        {"and enabled again before its turn it updates in this frame",
         [&] { two.SetEnabled(true); },
         {"first", "second", "third"},
         {"first", "second", "third"}},
        {"an object destroyed in the middle of the frame still updates until the frame ends",
         [&] { GameObject::Destroy(third); },
         {"first", "second", "third"},
         {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The action hangs on first, which updates before the others, so each change lands in the
        // middle of the frame.
        one.onUpdate = c.duringFirstUpdate;
        updates.clear();
        engine.Tick(0.016f);
        EXPECT_EQ(updates, c.thisFrame);
        // Without the action, the second tick shows what the change has left behind.
        one.onUpdate = nullptr;
        updates.clear();
        engine.Tick(0.016f);
        EXPECT_EQ(updates, c.nextFrame);
        // This also holds once second is disabled: it no longer updates, but it stays in both
        // lists.
        EXPECT_EQ(Listed(), Walked());
    }
}

TEST_F(ComponentRegistryTest, AComponentRemovingItselfAndOthersDuringUpdateIsSafe) {
    GameObject& root = *GameObject::Create("root");
    std::vector<Named*> named;
    for (int i = 0; i < 6; ++i) {
        GameObject& child = *GameObject::Create("c" + std::to_string(i), &root);
        named.push_back(&child.AddComponent<Named>("c" + std::to_string(i)));
    }
    // c1 destroys itself and deactivates everything after it but c5.
    named[1]->onUpdate = [&] {
        // c1 has already logged when it destroys itself, c2 to c4 go inactive before their turn,
        // and the loop must still reach c5 past all of them.
        GameObject::Destroy(named[1]->gameObject());
        for (int i = 2; i < 5; ++i) named[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    };
    engine.Tick(0.016f);
    EXPECT_EQ(updates, (std::vector<std::string>{"c0", "c1", "c5"}));
    EXPECT_EQ(Listed(), Walked());
}

// A long random run of every kind of change: the kept list always reads as the hierarchy walk.
TEST_F(ComponentRegistryTest, TheListAlwaysMatchesAWalkOfTheHierarchy) {
    // The fixed seed repeats the same run, so a step number in a failure leads back to the same
    // change.
    Rng rng(11);
    std::vector<Ref<GameObject>> objects;
    for (int step = 0; step < 3000; ++step) {
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
        // The upper bound is exclusive, as the index draws below need, so kind runs from 0 to 8
        // and the final else is kind 8.
        const int kind = rng.Range(0, 9);
        GameObject* some =
            objects.empty()
                ? nullptr
                : objects[static_cast<std::size_t>(rng.Range(0, static_cast<int>(objects.size())))].get();
        if (some == nullptr || kind == 0) {
            GameObject* parent = (some != nullptr && rng.Range(0, 2) == 0) ? some : nullptr;
            objects.push_back(GameObject::Create("o", parent));
            objects.back()->AddComponent<Named>("o");
        } else if (kind == 1) {
            some->AddComponent<Named>("extra");
        } else if (kind == 2) {
            some->SetActive(!some->activeSelf());
        } else if (kind == 3) {
            GameObject* other =
                objects[static_cast<std::size_t>(rng.Range(0, static_cast<int>(objects.size())))].get();
            // A target below the moved object would close a loop in the hierarchy, so such a move
            // is skipped.
            if (other != nullptr && !other->transform().IsChildOf(some->transform()))
                some->transform().SetParent(other);
        } else if (kind == 4) {
            some->transform().SetParent(static_cast<GameObject*>(nullptr));
        } else if (kind == 5) {
            // The index, 0 to 3, is drawn without looking at the number of siblings, so it may lie
            // past the last one.
            some->transform().SetSiblingIndex(static_cast<std::size_t>(rng.Range(0, 4)));
        } else if (kind == 6) {
            if (auto* n = some->GetComponent<Named>()) n->SetEnabled(!n->enabled());
        } else if (kind == 7) {
            objects.push_back(GameObject::Instantiate(*some, some->transform().parentObject()));
        } else {
            GameObject::Destroy(*some);
        }
        // A frame comes at every seventh step, so several changes, destructions among them, pile
        // up between ticks and the list has to be right in that state too.
        if (step % 7 == 0) engine.Tick(0.016f);
        ASSERT_EQ(Listed(), Walked()) << "after step " << step << " (change " << kind << ")";
    }
}

TEST_F(ComponentRegistryTest, TheMainCameraFollowsTagsActivationAndDestruction) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& plain = *GameObject::Create("plain");
    auto& plainCamera = plain.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &plainCamera) << "failing a tagged one, the first camera";

    GameObject& tagged = *GameObject::Create("tagged");
    tagged.SetTag("MainCamera");
    auto& mainCamera = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCamera);

    mainCamera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plainCamera) << "a disabled tagged camera is not the main one";
    mainCamera.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &mainCamera);

    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &plainCamera);
    // The tagged camera wins again on its return, although the plain one was created first.
    tagged.SetActive(true);
    EXPECT_EQ(Camera::main(), &mainCamera);

    // A destroyed object lasts until its frame ends, so a tick has to pass before the check.
    GameObject::Destroy(tagged);
    engine.Tick(0.016f);
    EXPECT_EQ(Camera::main(), &plainCamera);
    plain.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
