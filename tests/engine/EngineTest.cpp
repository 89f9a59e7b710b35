// The order of the steps of one frame, and per-frame hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

std::vector<std::string> steps;

class Stepper : public Clonable<Stepper> {
  public:
    void Start() override { steps.push_back("Start"); }
    void Update() override { steps.push_back("Update"); }
    void LateUpdate() override { steps.push_back("LateUpdate"); }
    void OnDestroy() override { steps.push_back("OnDestroy"); }
};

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
    stepper.StartCoroutine(Resumer());
    Tweens::DelayedCall(0.05f, [] { steps.push_back("tween"); });
    const FrameHookId hook = Engine::AddPerFrameHook([] { steps.push_back("hook"); });
    GameObject::Destroy(*go);
    SceneManager::LoadScene("Next");
    engine.Tick(0.1f);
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
    GameObject::Create("a")->AddComponent<Thrower>();
    GameObject::Create("b")->AddComponent<Stepper>();
    engine.Tick(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

TEST(Time, ScaledAndUnscaledClocks) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.Run(4, 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    engine.Tick(-1.0f);  // a negative frame counts as an empty one
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
}

}  // namespace
}  // namespace engine
