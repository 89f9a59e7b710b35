// Tweens in the real frame loop: Engine::Tick plays them with the game clock, a stopped clock leaves
// unscaled tweens running, and a component's timed sequence waits for its tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Coro.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WaitForCompletion.h"

namespace engine {
namespace {

std::vector<std::string> steps;

// Grows, then moves, each step waited for, then logs.
class Celebration : public Clonable<Celebration> {
  public:
    void Start() override { StartCoroutine(Run()); }

  private:
    Coroutine Run() {
        steps.push_back("grow");
        co_await DOScale(transform(), 1.6f, 0.25f);
        steps.push_back("move");
        co_await WaitForCompletion(DOLocalMoveY(transform(), 2.0f, 0.25f));
        steps.push_back("done");
    }
};

class EngineTweensTest : public ::testing::Test {
  protected:
    void SetUp() override { steps.clear(); }
    Engine engine;
};

TEST_F(EngineTweensTest, TickPlaysTweensOnTheGameClock) {
    auto object = GameObject::Create("piece");
    DOLocalMoveX(object->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.x, 0.5f);

    Time::SetTimeScale(0.0f);  // paused game: only unscaled tweens move
    DOLocalMoveY(object->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.y, 0.5f);
}

TEST_F(EngineTweensTest, ATimedSequenceWaitsForItsTweens) {
    auto object = GameObject::Create("medal");
    object->AddComponent<Celebration>();
    engine.Tick(0.125f);  // Start: the scale tween begins
    EXPECT_EQ(steps, std::vector<std::string>{"grow"});
    engine.Run(3, 0.125f);  // the scale ends in the first of these frames, the sequence goes on in the next
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 1.6f);
    EXPECT_EQ(steps, (std::vector<std::string>{"grow", "move"}));
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.y, 2.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"grow", "move", "done"}));
}

TEST_F(EngineTweensTest, DestroyingTheObjectEndsItsTweensAndItsSequence) {
    auto object = GameObject::Create("medal");
    object->AddComponent<Celebration>();
    engine.Tick(0.125f);
    GameObject::Destroy(*object);
    engine.Run(10, 0.125f);
    EXPECT_FALSE(object);
    EXPECT_EQ(steps, std::vector<std::string>{"grow"});
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
