// The order of the steps of one frame, and per-frame hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Pins down what one Engine::Tick does and in which order, by letting callbacks append their names
// to the shared vector steps and comparing it afterwards. Stepper logs the component callbacks,
// while a coroutine, a tween, a frame hook and a scene builder log the rest. Further tests check
// that inherited callbacks are found and called, that a throwing Update does not stop the frame,
// that copies keep their scan role, and how the clocks advance. Since steps is global, each test
// that reads it clears it first.
std::vector<std::string> steps;

class Stepper : public Clonable<Stepper> {
  public:
    void Start() override { steps.push_back("Start"); }
    void Update() override { steps.push_back("Update"); }
    void LateUpdate() override { steps.push_back("LateUpdate"); }
    void OnDestroy() override { steps.push_back("OnDestroy"); }
};

// The loop has no end of its own; it stops when the component that runs it is destroyed.
Coroutine Resumer() {
    for (;;) {
        co_await NextFrame();
        steps.push_back("coroutine");
    }
}

TEST(Engine, OneFrameRunsItsStepsInOrder) {
    steps.clear();
    Engine engine;
    SceneManager::Register("Next", [] { steps.push_back("scene built"); });
    auto go = GameObject::Create("stepper");
    auto& stepper = go->AddComponent<Stepper>();
    // The body stops at its first wait right here, so its first log entry comes from the tick.
    stepper.StartCoroutine(Resumer());
    // The delay is shorter than the tick of 0.1, so the call falls due within that one frame.
    Tweens::DelayedCall(0.05f, [] { steps.push_back("tween"); });
    const FrameHookId hook = Engine::AddPerFrameHook([] { steps.push_back("hook"); });
    // Both this and the scene load are asked for before the tick but take effect at its end, after
    // LateUpdate, with OnDestroy ahead of the new scene.
    GameObject::Destroy(*go);
    SceneManager::LoadScene("Next");
    engine.Tick(0.1f);
    // Hooks are added and removed through static functions, not through this engine object, so the
    // test takes its own away again.
    Engine::RemovePerFrameHook(hook);
    EXPECT_EQ(steps, (std::vector<std::string>{"Start", "Update", "coroutine", "tween", "hook", "LateUpdate",
                                               "OnDestroy", "scene built"}));
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
}

TEST(Engine, RemovedHookNoLongerRuns) {
    Engine engine;
    int runs = 0;
    const FrameHookId hook = Engine::AddPerFrameHook([&] { ++runs; });
    engine.Tick(0.1f);
    // The hook holds a reference to the local runs, so it must be gone before the test returns.
    Engine::RemovePerFrameHook(hook);
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST(Engine, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Clonable<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Engine engine;
    steps.clear();
    // The thrower comes first in the hierarchy, so its exception strikes before the stepper has
    // had its Update.
    GameObject::Create("a")->AddComponent<Thrower>();
    GameObject::Create("b")->AddComponent<Stepper>();
    engine.Tick(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

// Classes with and without their own Update and LateUpdate, and ones that inherit them.
class NoFrameCallbacks : public Clonable<NoFrameCallbacks> {};
class OnlyLateUpdate : public Clonable<OnlyLateUpdate> {
  public:
    void LateUpdate() override { steps.push_back("OnlyLateUpdate.LateUpdate"); }
};
// It overrides nothing itself, yet both callbacks of Stepper must be found and called for it.
class InheritsStepper : public Clonable<InheritsStepper, Stepper> {};
class InheritsOnlyLateUpdate : public Clonable<InheritsOnlyLateUpdate, OnlyLateUpdate> {
  public:
    // Update is its own and LateUpdate comes from the base, so the two have to be looked up
    // separately.
    void Update() override { steps.push_back("InheritsOnlyLateUpdate.Update"); }
};

TEST(Engine, EveryUpdateAndLateUpdateAClassHasOrInheritsIsCalled) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer; each adds one class and
        // returns the callbacks the engine found for it.
        Component::FrameCallbacks (*make)(GameObject&);
        bool update;
        bool lateUpdate;
        std::vector<std::string> frame;  // the steps of a frame after the first
    };
    const Case cases[] = {
        {"none",
         [](GameObject& o) { return o.AddComponent<NoFrameCallbacks>().OwnFrameCallbacks(); },
         false,
         false,
         {}},
        {"late only",
         [](GameObject& o) { return o.AddComponent<OnlyLateUpdate>().OwnFrameCallbacks(); },
         false,
         true,
         {"OnlyLateUpdate.LateUpdate"}},
        {"both",
         [](GameObject& o) { return o.AddComponent<Stepper>().OwnFrameCallbacks(); },
         true,
         true,
         {"Update", "LateUpdate"}},
        {"both, inherited",
         [](GameObject& o) { return o.AddComponent<InheritsStepper>().OwnFrameCallbacks(); },
         true,
         true,
         {"Update", "LateUpdate"}},
        {"own update, inherited late update",
         [](GameObject& o) { return o.AddComponent<InheritsOnlyLateUpdate>().OwnFrameCallbacks(); },
         true,
         true,
         {"InheritsOnlyLateUpdate.Update", "OnlyLateUpdate.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the objects of earlier cases out of the log.
        Engine engine;
        auto object = GameObject::Create(c.name);
        const Component::FrameCallbacks found = c.make(*object);
        EXPECT_EQ(found.update, c.update);
        EXPECT_EQ(found.lateUpdate, c.lateUpdate);
        engine.Tick(0.1f);  // the first frame also starts it
        steps.clear();
        engine.Tick(0.1f);
        EXPECT_EQ(steps, c.frame);
        // A copy made by Instantiate is called the same way.
        (void)GameObject::Instantiate(*object);
        // This frame starts the copy, so its entries are dropped just as for the original.
        engine.Tick(0.1f);
        steps.clear();
        engine.Tick(0.1f);
        // Original and copy each give the full set: 4 entries for a class with both callbacks, 0
        // for one with none.
        EXPECT_EQ(steps.size(), 2 * c.frame.size());
    }
}

TEST(Engine, TheScansForTouchesKnowCollidersAndGraphicsOfEveryClass) {
    struct Case {
        const char* name;
        // The lambdas spell out their return type, because one returning a derived reference would
        // not convert to this pointer.
        Component& (*add)(GameObject&);
        Component::ScanRole role;
    };
    const Case cases[] = {
        {"collider", [](GameObject& o) -> Component& { return o.AddComponent<BoxCollider2D>(); },
         Component::ScanRole::Collider},
        {"image", [](GameObject& o) -> Component& { return o.AddComponent<ui::Image>(); },
         Component::ScanRole::Graphic},
        {"text", [](GameObject& o) -> Component& { return o.AddComponent<ui::Text>(); },
         Component::ScanRole::Graphic},
        {"other", [](GameObject& o) -> Component& { return o.AddComponent<Stepper>(); },
         Component::ScanRole::Other},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = GameObject::Create(c.name);
        EXPECT_EQ(c.add(*object).scanRole(), c.role);
        const auto copy = GameObject::Instantiate(*object);
        // The copied component is the last on the new object, and its role must survive the
        // copying.
        EXPECT_EQ(copy->components().back()->scanRole(), c.role);
    }
    // A touch finds a collider through its role.
    auto box = GameObject::Create("box");
    // The box reaches from -1 to 1 on both axes around the origin, so (0.5, 0.5) hits it and (5,
    // 5) does not. The first case left colliders in this world as well; this box comes later in
    // the hierarchy.
    box->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});
    EXPECT_EQ(Physics::RaycastTopmost(Vec2{0.5f, 0.5f}), box->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics::RaycastTopmost(Vec2{5.0f, 5.0f}), nullptr);
}

TEST(Time, ScaledAndUnscaledClocks) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    // Four frames of 0.25 make 1.0 of real time and, at half scale, 0.5 of scaled time; the last
    // scaled step is 0.125.
    engine.Run(4, 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
    // A negative scale is held at zero, so time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    engine.Tick(-1.0f);  // a negative frame counts as an empty one
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
}

}  // namespace
}  // namespace engine
