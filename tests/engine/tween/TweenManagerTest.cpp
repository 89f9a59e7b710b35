// The shared manager: playing tweens each frame, scaled and unscaled time, kill/complete by target and id,
// targets that die, and handles that outlive their tweens.
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "TweenTestHelpers.h"

namespace engine {
namespace {

using testing::FloatTween;

// Plays tweens through the shared TweenManager and checks which of them move, finish or stop as
// its updates go by. Tweens::Play hands a tween to the manager and returns a handle, through which
// the test sets id, target, delay and callbacks before the first Step. The later calls find tweens
// by id or by target address and report how many they touched. Other tests let a target die, start
// or kill tweens from inside a callback, and use handles whose tween has gone. Most step sizes are
// binary fractions, so their sums are exact.
class TweenManagerTest : public testing::SharedTweens {};

TEST_F(TweenManagerTest, PlaysAddedTweensEachUpdate) {
    float value = 0.0f;
    TweenHandle handle = Tweens::Play(FloatTween(value, 1.0f, 0.5f));
    EXPECT_TRUE(handle.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(handle.IsComplete());
    // The manager lets go of a finished tween within the same update, not one frame later.
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0u);
    EXPECT_EQ(handle.tween(), nullptr);  // dropped by the manager, yet the handle still answers
}

TEST_F(TweenManagerTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Play(FloatTween(scaled, 1.0f, 1.0f));
    Tweens::Play(FloatTween(unscaled, 1.0f, 1.0f)).SetUpdate(true);
    // The first argument is scaled time and the second real time. SetUpdate(true) makes a tween
    // follow the second, so four steps of 0.125 take it to 0.5 while the other stays put.
    for (int i = 0; i < 4; ++i) TweenManager::Shared().Update(0.0f, 0.125f);  // time scale 0
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenManagerTest, KillByIdStopsOnlyThoseTweens) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Ids may be text or whole numbers, and killing by one kind must not catch tweens that carry
    // the other.
    Tweens::Play(FloatTween(a, 1.0f, 1.0f)).SetId("HintScale");
    Tweens::Play(FloatTween(b, 1.0f, 1.0f)).SetId(7);
    Tweens::Play(FloatTween(c, 1.0f, 1.0f)).SetId("Other");
    Step(0.25f);
    EXPECT_EQ(Tweens::KillById("HintScale"), 1);  // a text id, written as a literal
    EXPECT_EQ(Tweens::KillById(7), 1);
    // An id that nobody carries is no error; the count is simply 0.
    EXPECT_EQ(Tweens::KillById(std::string("Nobody")), 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);  // killed tweens do not apply again
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenManagerTest, KillAndCompleteByTarget) {
    int objectA = 0;  // stand-ins for the animated objects: only their addresses are used
    int objectB = 0;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b = 0.0f;
    int completions = 0;
    // A target is an address plus a check that it is still alive. With the check left empty the
    // tween runs on without one.
    Tweens::Play(FloatTween(a1, 1.0f, 1.0f)).SetTarget({&objectA, {}}).OnComplete([&] { ++completions; });
    Tweens::Play(FloatTween(a2, 1.0f, 1.0f)).SetTarget({&objectA, {}}).OnComplete([&] { ++completions; });
    Tweens::Play(FloatTween(b, 1.0f, 1.0f)).SetTarget({&objectB, {}}).OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&objectA));

    // Both tweens on the address are stopped where they are, and a plain kill does not run
    // OnComplete.
    EXPECT_EQ(Tweens::Kill(&objectA), 2);
    EXPECT_FALSE(Tweens::IsTweening(&objectA));
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1, 0.5f);
    EXPECT_FLOAT_EQ(a2, 0.5f);
    EXPECT_EQ(completions, 0);

    // Complete jumps from 0.75 to the end value and runs the callback, unlike the kill above.
    EXPECT_EQ(Tweens::Complete(&objectB), 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Complete(&objectB), 0);  // nothing left to complete
}

TEST_F(TweenManagerTest, KillWithCompleteLandsOnTheEnd) {
    float a = 0.0f;
    int completions = 0;
    Tweens::Play(FloatTween(a, 2.0f, 1.0f)).SetId(1).OnComplete([&] { ++completions; });
    Step(0.1f);
    // The second argument asks for the end value first: a goes from 0.2 straight to 2 and
    // OnComplete runs, although the tween is being killed.
    EXPECT_EQ(Tweens::KillById(1, true), 1);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, KillAllStopsEverything) {
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle first = Tweens::Play(FloatTween(a, 1.0f, 1.0f));
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(Tweens::Play(FloatTween(b, 1.0f, 1.0f)));
    Step(0.5f);
    // The count is 2, not 3: the appended tween belongs to the sequence and is stopped along with
    // it.
    EXPECT_EQ(Tweens::KillAll(), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(first.IsKilled());
    EXPECT_TRUE(seq.IsKilled());
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ADestroyedTargetStopsItsTweenSilently) {
    auto object = std::make_shared<float>(0.0f);
    // The getter and setter hold a weak pointer; a shared one would keep the object alive and the
    // target could never die.
    std::weak_ptr<float> weak = object;
    int completions = 0;
    auto tween = Tweens::MakeTo<float>([weak] { return *weak.lock(); }, [weak](float v) { *weak.lock() = v; },
                                       1.0f, 1.0f);
    TweenHandle handle = Tweens::Play(tween);
    // Drops the test's own reference, so from here the tween depends on the manager and the handle
    // has to reach it there.
    tween.reset();
    // The alive check is asked before the tween touches its target. Once it returns false the
    // tween counts as killed, not complete, and OnComplete stays silent.
    handle.SetTarget({object.get(), [weak] { return !weak.expired(); }})
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(*object, 0.5f);
    object.reset();  // the object is destroyed mid-tween; the setter would crash if it ran
    Step(0.25f);
    Step(1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(handle.IsKilled());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenManagerTest, ANestedTweenWhoseTargetDiedIsSkipped) {
    auto object = std::make_shared<float>(0.0f);
    std::weak_ptr<float> weak = object;
    float other = 0.0f;
    auto dying = Tweens::MakeTo<float>([weak] { return *weak.lock(); }, [weak](float v) { *weak.lock() = v; },
                                       1.0f, 1.0f);
    dying->SetTarget({object.get(), [weak] { return !weak.expired(); }});
    SequenceHandle seq = Tweens::Sequence();
    // Join places the second tween beside the first, so both cover the same second of the
    // sequence. The death of one must neither stop its neighbour nor kill the sequence.
    seq.Append(TweenHandle(dying)).Join(Tweens::Play(FloatTween(other, 1.0f, 1.0f)));
    Step(0.25f);
    object.reset();
    Step(0.25f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenManagerTest, TweensMadeInCallbacksStartNextUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    Tweens::Play(FloatTween(a, 1.0f, 0.25f)).OnComplete([&] { Tweens::Play(FloatTween(b, 1.0f, 0.5f)); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The new tween is not advanced by the update that created it. If it were, b would already be
    // at 0.5 here.
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenManagerTest, ACallbackMayKillEverything) {
    float a = 0.0f;
    float b = 0.0f;
    // The callback runs while the manager is going through its tweens, so killing them all must
    // not upset that pass, nor the tween whose callback is running.
    Tweens::Play(FloatTween(a, 1.0f, 0.25f)).OnComplete([] { Tweens::KillAll(); });
    Tweens::Play(FloatTween(b, 1.0f, 1.0f));
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.0f);  // killed before its first update in that frame
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, PauseAndPlayByTargetAndManagerTimeScale) {
    int object = 0;
    float a = 0.0f;
    Tweens::Play(FloatTween(a, 1.0f, 1.0f)).SetTarget({&object, {}});
    EXPECT_EQ(TweenManager::Shared().Pause(&object), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(TweenManager::Shared().Play(&object), 1);
    TweenManager::Shared().SetTimeScale(0.5f);
    // Time spent paused is not made up. The 0.5 s step is halved by the manager's time scale,
    // giving 0.25; had the pause counted, a would be 0.75.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(TweenManagerTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    TweenHandle call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    // A further step shows that the finished call is not repeated.
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call.IsComplete());
}

TEST_F(TweenManagerTest, HandlesOfGoneTweensAreHarmless) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsActive());
    // Setters on an empty handle do nothing and still return a handle, so a whole chain can be
    // written without testing it first.
    empty.SetEase(Ease::OutBack).SetDelay(1.0f).Kill();
    empty.Complete();

    float a = 0.0f;
    TweenHandle done = Tweens::Play(FloatTween(a, 1.0f, 0.1f));
    Step(0.2f);
    // Asking for three loops must not revive a tween that has ended, and the late callback would
    // fail the test if it were ever stored and run.
    done.SetLoops(3).OnComplete([] { FAIL() << "a finished tween takes no new callbacks"; }).Complete();
    EXPECT_TRUE(done.IsComplete());
}

TEST_F(TweenManagerTest, ASequenceMadeThisFrameIsBuiltBeforeItPlays) {
    float x = 0.0f;
    // One pass lasts 1.5 s: x rises until 0.5, rests at 1 until 1.0 and falls until 1.5. Two
    // passes end at 3 s.
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(Tweens::Play(FloatTween(x, 1.0f, 0.5f)))
        .AppendInterval(0.5f)
        .Append(Tweens::Play(FloatTween(x, 0.0f, 0.5f)))
        .SetLoops(2, LoopType::Restart);
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 1u);  // the placed tweens belong to the sequence
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Three steps of 0.5 s reach 1.75, which is 0.25 into the second pass, so x is half-way up
    // again.
    Step(0.5f, 3);  // 1.75
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.25f, 3);  // 2.5: second loop, in the interval at the top
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(seq.IsActive());
    Step(0.25f, 2);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_FLOAT_EQ(x, 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frame steps of 1/60 s never add up exactly to a delay plus a duration; the tween must still end.
TEST_F(TweenManagerTest, ADelayedTweenCompletesAfterFrameSizedSteps) {
    float value = 0.0f;
    int completed = 0;
    TweenHandle handle =
        Tweens::Play(testing::FloatTween(value, 1.0f, 0.1f)).SetDelay(0.3f).OnComplete([&] { ++completed; });
    // Delay and duration need 0.4 s, or about 24 frames; thirty leave room for rounding while
    // still catching a tween that never ends.
    for (int frame = 0; frame < 30; ++frame) Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace engine
