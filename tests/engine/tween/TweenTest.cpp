// The tween clock: start capture after the delay, values at known times, loops, callbacks, Complete and Kill.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "TweenTestHelpers.h"

namespace engine {
namespace {

using testing::FloatTween;

// Drives single tweens by hand, without the manager, and checks the value they write at chosen
// times. Goto sets an absolute time counted from the start of the delay, while Advance adds a
// frame to the tween's own clock. The getter is read once the delay is over, and that captured
// start then serves for loops, jumps back and completion. The tests go through easing, the three
// loop types, callbacks, Complete, Kill and pause, and end with blending of the different value
// types.
TEST(Tween, MoveWithDelayAtStartHalfAndEnd) {
    float value = 2.0f;
    auto tween = FloatTween(value, 10.0f, 1.0f);
    tween->SetDelay(0.5f);

    tween->Goto(0.25f);  // inside the delay: untouched, nothing captured yet
    EXPECT_FALSE(tween->IsStarted());
    EXPECT_FLOAT_EQ(value, 2.0f);

    value = 4.0f;  // the start value is whatever the target holds when the delay ends
    tween->Goto(0.5f);
    EXPECT_TRUE(tween->IsStarted());
    EXPECT_FLOAT_EQ(value, 4.0f);
    // Time 1.0 is half a second into the move itself, so the value is half-way from the captured 4
    // to 10.
    tween->Goto(1.0f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    tween->Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween->IsComplete());
    // The full length includes the delay: 0.5 + 1.
    EXPECT_FLOAT_EQ(tween->FullDuration(), 1.5f);
}

TEST(Tween, EaseShapesTheValue) {
    float value = 0.0f;
    auto tween = FloatTween(value, 1.0f, 2.0f, Ease::InQuad);
    tween->Goto(1.0f);
    // InQuad squares the progress: half of the time gives 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween->Goto(2.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(Tween, OutBackPassesTheEndValueOnTheWay) {
    float value = 0.0f;
    auto tween = FloatTween(value, 10.0f, 1.0f, Ease::OutBack);
    tween->Goto(0.7f);
    EXPECT_GT(value, 10.0f);
    tween->Goto(1.0f);
    // The overshoot must be gone by the end; the last value is the end value itself.
    EXPECT_FLOAT_EQ(value, 10.0f);
}

// One row of the loop table: a label for failure messages, the loop type, the time to jump to and
// the value expected there.
struct LoopCase {
    const char* name;
    LoopType type;
    float at;
    float expected;
};

// Yoyo runs its second leg backwards, so 1.25 is a quarter of the way back: 10 - 2.5 = 7.5.
// Incremental adds whole loops, so 1.5 gives 10 + 5 = 15.
TEST(Tween, LoopsAtKnownTimes) {
    // Three loops of 0 -> 10 over 1 s each.
    const LoopCase cases[] = {
        {"restart, first loop", LoopType::Restart, 0.5f, 5.0f},
        {"restart, second loop begins again", LoopType::Restart, 1.25f, 2.5f},
        {"restart, third loop", LoopType::Restart, 2.75f, 7.5f},
        {"restart, end", LoopType::Restart, 3.0f, 10.0f},
        {"yoyo, out", LoopType::Yoyo, 0.25f, 2.5f},
        {"yoyo, back", LoopType::Yoyo, 1.25f, 7.5f},
        {"yoyo, out again", LoopType::Yoyo, 2.25f, 2.5f},
        {"yoyo, odd count ends at the end", LoopType::Yoyo, 3.0f, 10.0f},
        {"incremental, second loop goes on", LoopType::Incremental, 1.5f, 15.0f},
        {"incremental, end", LoopType::Incremental, 3.0f, 30.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        auto tween = FloatTween(value, 10.0f, 1.0f);
        tween->SetLoops(3, c.type);
        // A single jump may cross several loop ends, so the loop has to be worked out from the
        // time and not counted frame by frame.
        tween->Goto(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(tween->IsComplete(), c.at >= 3.0f);
    }
}

TEST(Tween, YoyoWithAnEvenCountEndsWhereItStarted) {
    float value = 1.0f;
    auto tween = FloatTween(value, 3.0f, 0.5f);
    tween->SetLoops(2, LoopType::Yoyo);
    // Two legs of 0.5 s fill the second: 1 to 3 and back to 1.
    tween->Goto(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST(Tween, EndlessLoopsNeverComplete) {
    float value = 0.0f;
    int completions = 0;
    int steps = 0;
    auto tween = FloatTween(value, 1.0f, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo);
    tween->SetOnComplete([&] { ++completions; });
    tween->SetOnStepComplete([&] { ++steps; });
    EXPECT_EQ(tween->FullDuration(), Tween::kEndless);
    for (int frame = 0; frame < 1000; ++frame) tween->Advance(0.01f);  // 10 s = 20 legs
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_EQ(completions, 0);
    // A thousand float additions of 0.01 may land just short of or past 10 s, so the twentieth leg
    // may or may not have ended.
    EXPECT_GE(steps, 19);
    EXPECT_LE(steps, 20);
    EXPECT_NEAR(value, 0.0f, 0.03f);  // an even number of legs: back at the start
    // 1000 s is 2000 whole legs, an even number, so the remaining 0.25 s is half of an outward
    // leg.
    tween->Goto(1000.25f);
    EXPECT_NEAR(value, 0.5f, 1e-2f);
}

TEST(Tween, AnEndlessTweenKeepsItsPaceAfterHours) {
    float value = 0.0f;
    auto tween = FloatTween(value, 1.0f, 1.0f);
    tween->SetLoops(-1, LoopType::Restart);
    tween->Goto(36000.0f);  // ten hours in
    // Near 36000 neighbouring floats lie about 0.0039 apart. Adding 0.01 to one float total would
    // really add about 0.0117 a frame and reach 0.29 instead of 0.25, so the clock must keep finer
    // time than that.
    for (int frame = 0; frame < 25; ++frame) tween->Advance(0.01f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
}

TEST(Tween, CallbacksFireOnceEach) {
    float value = 0.0f;
    int starts = 0;
    int updates = 0;
    int completions = 0;
    // Times in binary fractions, so that the frame sums are exact.
    auto tween = FloatTween(value, 1.0f, 0.25f);
    tween->SetDelay(0.125f);
    tween->SetOnStart([&] { ++starts; });
    tween->SetOnUpdate([&] { ++updates; });
    tween->SetOnComplete([&] {
        ++completions;
        EXPECT_FLOAT_EQ(value, 1.0f);  // the end value is in place when OnComplete runs
    });
    for (int frame = 0; frame < 100; ++frame) tween->Advance(0.0625f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 5);  // frames at 0.125 (end of the delay), 0.1875, 0.25, 0.3125 and 0.375 (end)
    // Reaching the end again, by Goto or by Complete, must not fire OnComplete a second time.
    tween->Goto(0.375f);
    tween->Complete();
    EXPECT_EQ(completions, 1);
}

TEST(Tween, CompleteJumpsToTheEnd) {
    float value = 0.0f;
    int completions = 0;
    auto tween = FloatTween(value, 8.0f, 2.0f);
    tween->SetDelay(1.0f);
    tween->SetLoops(2, LoopType::Restart);
    tween->SetOnComplete([&] { ++completions; });
    tween->Advance(0.1f);
    // Called while the delay is still running, so the start has to be captured and both loops
    // finished in one go.
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(completions, 1);
    // Skipped loops count as completed even though neither was played.
    EXPECT_EQ(tween->CompletedLoops(), 2);
}

TEST(Tween, CompleteEndsAnEndlessTweenAtTheEndOfItsLoop) {
    float value = 0.0f;
    int completions = 0;
    auto tween = FloatTween(value, 1.0f, 1.0f);
    tween->SetLoops(-1, LoopType::Yoyo);
    tween->SetOnComplete([&] { ++completions; });
    tween->Goto(1.5f);  // on the way back
    // An endless tween has no last loop, so Complete uses the end of the leg it is in: at 1.5 that
    // is the return leg, which finishes at 2.0 on the start value.
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);  // the return leg ends at the start
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(completions, 1);
}

TEST(Tween, KillStopsWhereItIsOrAtTheEnd) {
    float kept = 0.0f;
    auto stopped = FloatTween(kept, 10.0f, 1.0f);
    int completions = 0;
    stopped->SetOnComplete([&] { ++completions; });
    stopped->Goto(0.5f);
    stopped->Kill();
    // A killed tween ignores both ways of moving its clock, so the value stays at 5.
    stopped->Goto(1.0f);
    stopped->Advance(1.0f);
    EXPECT_FLOAT_EQ(kept, 5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(stopped->IsKilled());

    float finished = 0.0f;
    auto completed = FloatTween(finished, 10.0f, 1.0f);
    completed->SetOnComplete([&] { ++completions; });
    // Nothing has moved this tween yet, so killing with completion must capture the start, write
    // the end value and run the callback by itself.
    completed->Kill(true);
    EXPECT_FLOAT_EQ(finished, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, PauseHoldsTheClockAndTimeScaleSpeedsIt) {
    float value = 0.0f;
    auto tween = FloatTween(value, 10.0f, 1.0f);
    // At double speed 0.25 s counts as 0.5 s, so two unpaused steps cover the whole second.
    tween->SetTimeScale(2.0f);
    tween->Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween->Pause();
    tween->Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween->Play();
    tween->Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST(Tween, GoingBackIntoTheDelayShowsTheStart) {
    float value = 3.0f;
    auto tween = FloatTween(value, 5.0f, 1.0f);
    tween->SetDelay(1.0f);
    tween->Goto(2.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Going back restores the start captured earlier, 3, and also takes back the completed state.
    tween->Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(tween->IsComplete());
}

TEST(Tween, ZeroDurationEndsAsSoonAsItsDelayDoes) {
    float value = 0.0f;
    int completions = 0;
    // With no duration, progress cannot be found by dividing by it; the tween must go straight to
    // its end once the delay is over.
    auto tween = FloatTween(value, 4.0f, 0.0f);
    tween->SetDelay(0.2f);
    tween->SetOnComplete([&] { ++completions; });
    tween->Advance(0.1f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween->Advance(0.1f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
}

// Each value kind half-way along a linear tween (and, relative, from its start by the given amount).
template <class T>
T HalfWay(T start, T end, bool relative) {
    // The tween reads and writes this local by reference, which works because the tween does not
    // outlive the function.
    T value = start;
    auto tween = Tweens::MakeTo<T>([&] { return value; }, [&](T v) { value = v; }, end, 1.0f);
    tween->SetEase(Ease::Linear);
    // Set before Goto, since that call captures the start to which a relative amount is added.
    tween->SetRelative(relative);
    tween->Goto(0.5f);
    return value;
}

TEST(Tween, VectorsAndColoursBlendComponentByComponent) {
    EXPECT_EQ(HalfWay(Vec2{0.0f, 2.0f}, Vec2{4.0f, 6.0f}, false), (Vec2{2.0f, 4.0f}));
    EXPECT_EQ(HalfWay(Vec3{1.0f, 1.0f, 1.0f}, Vec3{3.0f, -1.0f, 1.0f}, false), (Vec3{2.0f, 0.0f, 1.0f}));
    EXPECT_EQ(HalfWay(Color{0.0f, 0.0f, 0.0f, 1.0f}, Color{1.0f, 0.5f, 0.0f, 0.0f}, false),
              (Color{0.5f, 0.25f, 0.0f, 0.5f}));
    // Relative: the second vector is a distance, so half of 2 is added to x (1 + 1 = 2) and y
    // stays at 1.
    EXPECT_EQ(HalfWay(Vec3{1.0f, 1.0f, 0.0f}, Vec3{2.0f, 0.0f, 0.0f}, true), (Vec3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(HalfWay(Color{0.5f, 0.5f, 0.5f, 0.5f}, Color{0.0f, 0.0f, 0.0f, -0.5f}, true),
              (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    // Half of the distance 20 is added to 10. Read as an absolute end, 20 would give 15 instead.
    EXPECT_EQ(HalfWay(10, 20, true), 20);
}

TEST(Tween, WholeNumbersAreRounded) {
    int value = 0;
    auto tween = Tweens::MakeTo<int>([&] { return value; }, [&](int v) { value = v; }, 10, 1.0f);
    tween->SetEase(Ease::Linear);
    tween->Goto(0.26f);
    // The exact value is 2.6, which rounds to 3; cutting off the fraction would give 2.
    EXPECT_EQ(value, 3);
    tween->Goto(1.0f);
    EXPECT_EQ(value, 10);
}

}  // namespace
}  // namespace engine
