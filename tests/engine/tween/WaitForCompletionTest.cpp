// Waiting for tweens inside coroutines: resumes after completion or a kill, at once for finished tweens.
#include "engine/tween/WaitForCompletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include "TweenTestHelpers.h"

#include "engine/Coro.h"

namespace engine {
namespace {

using testing::FloatTween;
using Log = std::vector<std::string>;

// Steps coroutines by hand through waits on tweens and logs how far each one got. WaitThenLog
// writes an entry on either side of one wait, so the log shows whether it is still suspended,
// while AwaitHandles waits on a tween and then on a sequence. Begin runs a coroutine up to its
// first real wait, and Frame carries it on from there.
Coroutine WaitThenLog(TweenHandle tween, Log& log) {
    log.push_back("before");
    co_await WaitForCompletion(tween);
    log.push_back("after");
}

Coroutine AwaitHandles(float& value, Log& log) {
    co_await Tweens::Play(FloatTween(value, 1.0f, 0.5f));
    log.push_back(fmt::format("first {}", value));
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(Tweens::Play(FloatTween(value, 0.0f, 0.5f))).AppendInterval(0.5f);
    co_await seq;
    log.push_back(fmt::format("second {}", value));
}

class WaitForCompletionTest : public testing::SharedTweens {
  protected:
    // One frame the way the frame loop runs it: waiting sequences are resumed, then tweens advance.
    static void Frame(Coroutine& c, float dt) {
        // Resuming comes before the step, so a tween that ends in this frame's step is noticed
        // only by the next Frame call.
        if (c.ReadyToResume()) c.Resume();
        Step(dt);
    }
};

TEST_F(WaitForCompletionTest, ResumesOnceTheTweenIsComplete) {
    float value = 0.0f;
    Log log;
    TweenHandle tween = Tweens::Play(FloatTween(value, 1.0f, 0.5f));
    Coroutine c = WaitThenLog(tween, log);
    c.Begin();
    EXPECT_EQ(log, Log{"before"});
    for (int i = 0; i < 4; ++i) Frame(c, 0.125f);  // the tween completes in the 4th frame's tween step
    EXPECT_EQ(log, Log{"before"});
    Frame(c, 0.125f);
    EXPECT_EQ(log, (Log{"before", "after"}));
    EXPECT_TRUE(c.done());
}

TEST_F(WaitForCompletionTest, AKilledTweenDoesNotLeaveTheSequenceWaiting) {
    float value = 0.0f;
    Log log;
    TweenHandle tween = Tweens::Play(FloatTween(value, 1.0f, 10.0f));
    Coroutine c = WaitThenLog(tween, log);
    c.Begin();
    Frame(c, 0.1f);
    // Only 0.1 of the 10 seconds has run, so nothing but the kill can end the wait.
    tween.Kill();
    Frame(c, 0.1f);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(log, (Log{"before", "after"}));
}

TEST_F(WaitForCompletionTest, AFinishedOrEmptyHandleGoesOnAtOnce) {
    Log log;
    Coroutine c = WaitThenLog(TweenHandle{}, log);
    c.Begin();
    EXPECT_TRUE(c.done());
    EXPECT_EQ(log, (Log{"before", "after"}));
}

TEST_F(WaitForCompletionTest, HandlesCanBeAwaitedDirectly) {
    float value = 0.0f;
    Log log;
    Coroutine c = AwaitHandles(value, log);
    c.Begin();
    // The tween needs two frames and the 1 second sequence four, plus the resumes; the cap of ten
    // keeps a stuck wait from looping forever.
    for (int i = 0; i < 10 && !c.done(); ++i) Frame(c, 0.25f);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(log, (Log{"first 1", "second 0"}));
}

}  // namespace
}  // namespace engine
