// Replaying tweens: relative ends, tweens kept after they finish, restart and rewind (also by id),
// tweens made paused and started later, and callbacks that throw.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestHelpers.h"
#include "engine/Log.h"

namespace engine {
namespace {

using testing::FloatTween;

class RestartTest : public testing::SharedTweens {};

TEST_F(RestartTest, RelativeEndsAreOffsetsFromTheStart) {
    float angle = 30.0f;
    auto tween = FloatTween(angle, -90.0f, 1.0f);
    // The end becomes 30 - 90 = -60. Half-way is 30 - 45 = -15; read as an absolute end, -90 would
    // give -30 there.
    tween->SetRelative(true);
    tween->Goto(0.5f);
    EXPECT_FLOAT_EQ(angle, -15.0f);
    tween->Goto(1.0f);
    EXPECT_FLOAT_EQ(angle, -60.0f);
}

TEST_F(RestartTest, FromJumpsToTheValueAtOnceAndTweensBack) {
    float alpha = 0.8f;
    // From swaps the ends: 0 becomes the start and the current 0.8 the goal. With the half-second
    // delay, the steps below stand at 0.5, 1.0 and 1.5 s, so alpha is 0, then 0.4, then 0.8.
    TweenHandle fade = Tweens::Play(FloatTween(alpha, 0.0f, 1.0f)).SetDelay(0.5f).From();
    EXPECT_FLOAT_EQ(alpha, 0.0f);  // at once, even before the delay is over
    Step(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.4f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.8f);
    EXPECT_TRUE(fade.IsComplete());

    float x = 2.0f;
    Tweens::Play(FloatTween(x, 3.0f, 1.0f)).SetRelative().From();  // from 2 + 3 back to 2
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 3.5f);
}

TEST_F(RestartTest, AKeptTweenCanBeRestartedAfterItFinished) {
    float value = 0.0f;
    int completions = 0;
    TweenHandle tween = Tweens::Play(FloatTween(value, 1.0f, 0.5f));
    // Without SetAutoKill(false) a finished tween is dropped, and the restart by id would have
    // nothing to find.
    tween.SetAutoKill(false).SetId("ChestHide").OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_NE(tween.tween(), nullptr);  // still held by the manager
    // Time that passes after the end must change nothing: the value stays, and the total of 2
    // completions at the bottom leaves no room for an extra one here.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);

    // Answers how many tweens matched. The value is back at its start at once, before the next
    // step.
    EXPECT_EQ(Tweens::RestartById(std::string("ChestHide")), 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.25f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens::KillById(std::string("ChestHide")), 1);  // killing lets it go
    // A step of no time lets the manager release the killed tween; after it the handle finds
    // nothing.
    Step(0.0f);
    EXPECT_EQ(tween.tween(), nullptr);
}

TEST_F(RestartTest, ATweenMadePausedStartsWhenPlayedById) {
    float value = 5.0f;
    TweenHandle tween = Tweens::Play(FloatTween(value, 10.0f, 1.0f)).SetId(3);
    tween.Pause();
    Step(0.5f);
    // From 6 to 10, half-way is 8. A start captured when the tween was made would be 5 and give
    // 7.5.
    value = 6.0f;  // nothing captured yet: the start is read when it first plays
    EXPECT_EQ(Tweens::PlayById(3), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(Tweens::PauseById(3), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(RestartTest, RewindShowsTheStartWithoutCallbacks) {
    float a = 0.0f;
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { log.push_back("zero"); });
    seq->Append(FloatTween(a, 1.0f, 1.0f));
    seq->InsertCallback(0.5f, [&] { log.push_back("half"); });
    seq->SetAutoKill(false);
    // One jump passes both callback times, 0 and 0.5, and fires them in order of time.
    seq->Goto(0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "half"}));

    seq->Rewind();
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_TRUE(seq->IsPaused());
    EXPECT_EQ(log.size(), 2u);  // nothing fired on the way back

    // Rewind leaves the sequence paused, so it needs Play before Advance can move it.
    seq->Play();
    seq->Advance(0.25f);
    seq->Advance(0.25f);  // plays again from the start: both callbacks fire again
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "half", "zero", "half"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(RestartTest, RestartByTarget) {
    int object = 0;
    float value = 0.0f;
    // The address of the int serves only as an identity by which Restart finds the tween.
    Tweens::Play(FloatTween(value, 4.0f, 1.0f)).SetTarget({&object, {}});
    Step(0.5f);
    EXPECT_EQ(TweenManager::Shared().Restart(&object), 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // A quarter of the way to 4 is 1. Had the tween gone on from its half-way point, it would show
    // 3.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(RestartTest, AThrowingCallbackStopsOnlyItsTween) {
    LogCapture capture;
    float a = 0.0f;
    float b = 0.0f;
    // The exception comes in the first step. The second step shows that the manager still plays
    // the other tween: two quarters make 0.5.
    TweenHandle bad =
        Tweens::Play(FloatTween(a, 1.0f, 1.0f)).OnUpdate([] { throw std::runtime_error("boom"); });
    Tweens::Play(FloatTween(b, 1.0f, 1.0f));
    Step(0.25f);
    Step(0.25f);
    EXPECT_TRUE(bad.IsKilled());
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(capture.Contains("boom"));
}

}  // namespace
}  // namespace engine
