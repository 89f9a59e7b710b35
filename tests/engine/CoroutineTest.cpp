// Timed sequences against the advanced clock: scaled and real waits, next frame, nested awaits, death with
// the owner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Runs coroutines and named delayed calls on a Host component and ticks the engine by fixed
// amounts to see on which frame each step happens. StartCoroutine runs the body at once up to its
// first wait, at frame 0 in a fresh fixture; later steps run inside engine.Tick when the wait is
// over. The coroutines write into a Trace, which pairs each step with its frame number. The second
// half does the same for Invoke and InvokeRepeating, whose calls outlast a deactivation where
// coroutines do not.
class Host : public Clonable<Host> {};

// Counts how far a sequence got and when.
struct Trace {
    std::vector<std::string> steps;
    std::vector<std::int64_t> frames;
    void Mark(std::string step) {
        steps.push_back(std::move(step));
        frames.push_back(Time::frameCount());
    }
};

// The trace is held by reference across the wait, so it must live as long as the sequence can
// still run; seconds is copied into the coroutine.
Coroutine WaitScaled(Trace& t, float seconds) {
    t.Mark("begin");
    co_await Wait(seconds);
    t.Mark("end");
}

Coroutine WaitReal(Trace& t, float seconds) {
    t.Mark("begin");
    co_await WaitRealtime(seconds);
    t.Mark("end");
}

Coroutine Frames(Trace& t) {
    t.Mark("0");
    co_await NextFrame();
    t.Mark("1");
    co_await NextFrame();
    t.Mark("2");
}

Coroutine Child(Trace& t) {
    t.Mark("child begin");
    co_await Wait(0.2f);
    t.Mark("child end");
}

Coroutine Parent(Trace& t) {
    t.Mark("parent begin");
    co_await Child(t);
    t.Mark("parent after child");
    co_await NextFrame();
    t.Mark("parent end");
}

// The flag picks the side of the first wait on which it throws: before it, the exception comes out
// of StartCoroutine, after it, out of a resume during a tick.
Coroutine Throws(Trace& t, bool beforeFirstWait) {
    t.Mark("begin");
    if (beforeFirstWait) throw std::runtime_error("early");
    co_await NextFrame();
    throw std::runtime_error("late");
}

// A child's exception comes out of the parent's co_await, so a plain try block catches it even
// though a frame has passed since the child began.
Coroutine RethrowsFromChild(Trace& t) {
    try {
        co_await Throws(t, false);
    } catch (const std::runtime_error& e) {
        t.Mark(std::string("caught ") + e.what());
    }
}

class CoroutineTest : public ::testing::Test {
  protected:
    // Members are built in this order: the engine comes before the object, and the object before
    // the component added to it.
    Engine engine;
    Ref<GameObject> object = GameObject::Create("host");
    Host& host = object->AddComponent<Host>();
    Trace trace;
};

TEST_F(CoroutineTest, ScaledWaitEndsOnTheFrameThatReachesIt) {
    host.StartCoroutine(WaitScaled(trace, 0.3f));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
    engine.Tick(0.1f);
    ASSERT_EQ(trace.steps.size(), 2u);
    // The clock reaches 0.1, 0.2 and 0.3 on the three ticks, so the wait of 0.3 ends on the third.
    EXPECT_EQ(trace.frames[1], 3);
    EXPECT_EQ(host.runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeWaits) {
    Trace real;
    host.StartCoroutine(WaitScaled(trace, 0.2f));
    host.StartCoroutine(WaitReal(real, 0.2f));
    Time::SetTimeScale(0.0f);
    // Five frames add 0.5 of real time and no scaled time: the real wait ends at frame 2 and the
    // scaled one makes no progress.
    engine.Run(5, 0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
    EXPECT_EQ(real.steps.size(), 2u);
    EXPECT_EQ(real.frames[1], 2);
    Time::SetTimeScale(1.0f);
    // The scaled wait still needs its full 0.2, which frames 6 and 7 supply.
    engine.Run(2, 0.1f);
    EXPECT_EQ(trace.steps.size(), 2u);
    EXPECT_EQ(trace.frames[1], 7);
}

TEST_F(CoroutineTest, HalfTimeScaleDoublesTheWait) {
    Time::SetTimeScale(0.5f);
    host.StartCoroutine(WaitScaled(trace, 0.5f));
    // Each tick adds 0.05 of scaled time, so nine give 0.45 and the tenth reaches 0.5.
    engine.Run(9, 0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.size(), 2u);
}

TEST_F(CoroutineTest, ZeroWaitStillYieldsOneFrame) {
    host.StartCoroutine(WaitScaled(trace, 0.0f));
    EXPECT_EQ(trace.steps.size(), 1u);
    // Even a tick of no length resumes it: what a zero wait needs is a new frame, not elapsed
    // time.
    engine.Tick(0.0f);
    EXPECT_EQ(trace.steps.size(), 2u);
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    host.StartCoroutine(Frames(trace));
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"0", "1", "2"}));
    // A resumed sequence that waits for the next frame again is not resumed twice in the same
    // tick.
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(CoroutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    // The values come in as parameters, not captures: the lambda object is gone after this
    // statement, while parameters are kept in the coroutine's own frame.
    host.StartCoroutine([](Trace& t, bool& f) -> Coroutine {
        co_await WaitUntil([&f] { return f; });
        t.Mark("done");
    }(trace, flag));
    engine.Run(3, 0.1f);
    EXPECT_TRUE(trace.steps.empty());
    flag = true;
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
}

TEST_F(CoroutineTest, NestedAwaitWaitsForTheChild) {
    host.StartCoroutine(Parent(trace));
    // The child starts within the same StartCoroutine call, without a frame in between.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent begin", "child begin"}));
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.size(), 2u);
    // The child's 0.2 is up on this tick, and the parent goes on in the same tick as the child
    // ends.
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child"}));
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.back(), "parent end");
    EXPECT_EQ(host.runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, DiesWithItsComponent) {
    host.StartCoroutine(WaitScaled(trace, 0.2f));
    GameObject::Destroy(host);
    // The wait would end on the second frame, but the component is gone by then, so the end is not
    // marked.
    engine.Run(5, 0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
}

TEST_F(CoroutineTest, DiesWithItsObject) {
    host.StartCoroutine(Frames(trace));
    GameObject::Destroy(*object);
    // The object lives to the end of this frame, so the sequence still takes its first step.
    engine.Run(3, 0.1f);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"0", "1"}));
}

TEST_F(CoroutineTest, StopsWhenTheObjectIsDeactivatedAndIsNotRestarted) {
    host.StartCoroutine(Frames(trace));
    // Deactivating drops the sequence for good; activating the object again before any tick does
    // not bring it back.
    object->SetActive(false);
    object->SetActive(true);
    engine.Run(3, 0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
    EXPECT_EQ(host.runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, DisablingTheComponentDoesNotStopIt) {
    host.StartCoroutine(Frames(trace));
    // Unlike deactivating the object, disabling the component leaves its sequences running, so all
    // three marks appear.
    host.SetEnabled(false);
    engine.Run(2, 0.1f);
    EXPECT_EQ(trace.steps.size(), 3u);
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
    LogCapture log;
    object->SetActive(false);
    // An id of 0 means nothing was started. The empty trace shows that calling Frames runs none of
    // its body by itself; StartCoroutine does that.
    EXPECT_EQ(host.StartCoroutine(Frames(trace)), 0u);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatOne) {
    Trace other;
    const CoroutineId first = host.StartCoroutine(Frames(trace));
    host.StartCoroutine(Frames(other));
    host.StopCoroutine(first);
    engine.Run(2, 0.1f);
    EXPECT_EQ(trace.steps.size(), 1u);
    EXPECT_EQ(other.steps.size(), 3u);
}

TEST_F(CoroutineTest, StopAllFromInsideASequence) {
    host.StartCoroutine([](Trace& t, Host& h) -> Coroutine {
        co_await NextFrame();
        t.Mark("stopping");
        // The call returns normally, so the sequence runs on to its next wait and is not resumed
        // from there.
        h.StopAllCoroutines();
        co_await NextFrame();
        t.Mark("never");
    }(trace, host));
    engine.Run(3, 0.1f);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"stopping"}));
}

TEST_F(CoroutineTest, ExceptionBeforeFirstWaitReachesTheCaller) {
    // The caller is still on the stack at this point and gets the exception itself; no
    // half-started sequence may stay counted.
    EXPECT_THROW(host.StartCoroutine(Throws(trace, true)), std::runtime_error);
    EXPECT_EQ(host.runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, LaterExceptionIsLoggedAndEndsTheSequence) {
    LogCapture log;
    host.StartCoroutine(Throws(trace, false));
    // No caller is waiting any more, so the tick must catch the exception and log it instead of
    // letting it out.
    engine.Tick(0.1f);
    EXPECT_TRUE(log.Contains("late"));
    EXPECT_EQ(host.runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, ChildExceptionCanBeCaughtByTheParent) {
    host.StartCoroutine(RethrowsFromChild(trace));
    engine.Tick(0.1f);
    EXPECT_EQ(trace.steps.back(), "caught late");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class InvokeTest : public ::testing::Test {
  protected:
    Engine engine;
    Ref<GameObject> object = GameObject::Create("host");
    Host& host = object->AddComponent<Host>();
    std::vector<std::int64_t> frames;
    // The callback writes through this fixture, noting the frame of each call.
    std::function<void()> Record() {
        return [this] { frames.push_back(Time::frameCount()); };
    }
};

TEST_F(InvokeTest, DelayedCallRunsOnceWhenDue) {
    host.Invoke("ExecuteAfterTime", Record(), 0.25f);
    EXPECT_TRUE(host.IsInvoking("ExecuteAfterTime"));
    // At 0.2 the call is not yet due, so it runs at 0.3, on frame 3, and the two frames left must
    // not run it again.
    engine.Run(5, 0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3}));
    EXPECT_FALSE(host.IsInvoking("ExecuteAfterTime"));
}

TEST_F(InvokeTest, ZeroDelayWaitsForTheNextFrame) {
    host.Invoke("now", Record(), 0.0f);
    EXPECT_TRUE(frames.empty());
    engine.Tick(0.0f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
}

TEST_F(InvokeTest, RepeatingCallKeepsItsRhythmUntilCancelled) {
    host.InvokeRepeating("Tick", Record(), 0.2f, 0.3f);
    // The calls fall due at 0.2, 0.5 and 0.8, which are frames 2, 5 and 8.
    engine.Run(9, 0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 5, 8}));
    host.CancelInvoke("Tick");
    // The next call would have come at 1.1, within these five frames.
    engine.Run(5, 0.1f);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(InvokeTest, CancelByNameLeavesOthers) {
    int other = 0;
    host.Invoke("a", Record(), 0.1f);
    host.Invoke(
        "b", [&] { ++other; }, 0.1f);
    host.CancelInvoke("a");
    engine.Run(2, 0.1f);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(other, 1);
}

TEST_F(InvokeTest, CallsWaitWhileInactiveAndDieWithTheComponent) {
    host.Invoke("later", Record(), 0.1f);
    object->SetActive(false);
    engine.Run(3, 0.1f);
    EXPECT_TRUE(frames.empty());
    object->SetActive(true);
    // The call was due at frame 1 but was held while the object was inactive; it runs on the first
    // frame after activation, once.
    engine.Tick(0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4}));

    host.Invoke("never", Record(), 0.15f);  // due after the end of the frame that destroys it
    // The clock stands at 0.4, so the call is due at 0.55, while the object goes at the end of the
    // frame that reaches 0.5.
    GameObject::Destroy(*object);
    engine.Run(3, 0.1f);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(InvokeTest, ACallMayCancelItself) {
    host.InvokeRepeating(
        "self",
        [&] {
            frames.push_back(Time::frameCount());
            // The call is cancelled while it is running, so the engine must cope with its entry
            // going away before the callback returns.
            host.CancelInvoke("self");
        },
        0.1f, 0.1f);
    engine.Run(4, 0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
}

}  // namespace
}  // namespace engine
