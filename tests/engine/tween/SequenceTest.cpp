// Sequences: placing (Append, Join, Insert, intervals, Prepend), callbacks at their times, loops, nesting.
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestHelpers.h"

namespace engine {
namespace {

using testing::FloatTween;

TEST(Sequence, AppendJoinInsertAndIntervalsPlaceTweensInTime) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    auto seq = Sequence::Create();
    // Append starts at the current end, Join at the start of the last appended item, and Insert at
    // the given time. The latest end counts for the length: b stops at 2, the interval at 2.5 and
    // c at 3.5.
    seq->Append(FloatTween(a, 1.0f, 1.0f));        // 0..1
    seq->Join(FloatTween(b, 2.0f, 2.0f));          // 0..2, joined with a
    seq->AppendInterval(0.5f);                     // nothing until 2.5
    seq->Append(FloatTween(c, 4.0f, 1.0f));        // 2.5..3.5
    seq->Insert(0.5f, FloatTween(d, 1.0f, 1.0f));  // 0.5..1.5
    EXPECT_FLOAT_EQ(seq->LoopDuration(), 3.5f);

    // Here b has run a quarter of its two seconds, 2 * 0.25 = 0.5, while d is only just starting.
    seq->Goto(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(d, 0.0f);
    seq->Goto(1.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.5f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    seq->Goto(2.25f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);  // the interval
    seq->Goto(3.0f);
    EXPECT_FLOAT_EQ(c, 2.0f);
    seq->Goto(3.5f);
    EXPECT_FLOAT_EQ(c, 4.0f);
    EXPECT_TRUE(seq->IsComplete());
}

TEST(Sequence, PrependMovesEverythingLater) {
    float a = 0.0f;
    float b = 0.0f;
    auto seq = Sequence::Create();
    seq->Append(FloatTween(a, 1.0f, 1.0f));
    seq->PrependInterval(0.5f);
    // Each Prepend goes in front of what is there, so the last call comes first: b at 0..0.25, the
    // gap at 0.25..0.75, a at 0.75..1.75. At 1.25 a is therefore half-way.
    seq->Prepend(FloatTween(b, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(seq->LoopDuration(), 1.75f);
    seq->Goto(0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    seq->Goto(1.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST(Sequence, ATweenCapturesItsStartWhenTheSequenceReachesIt) {
    float x = 0.0f;
    auto seq = Sequence::Create();
    seq->Append(FloatTween(x, 10.0f, 1.0f));
    seq->Append(FloatTween(x, 20.0f, 1.0f));  // starts from 10, where the first one left it
    seq->Goto(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Half-way from 10 to 20 is 15. If the second tween had taken its start when it was made,
    // while x was 0, this would be 10.
    seq->Goto(1.5f);
    EXPECT_FLOAT_EQ(x, 15.0f);
    seq->Goto(2.0f);
    EXPECT_FLOAT_EQ(x, 20.0f);
}

TEST(Sequence, CallbacksFireOnceAtTheirTimes) {
    std::vector<std::string> log;
    float a = 0.0f;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { log.push_back("start"); });
    seq->Append(FloatTween(a, 1.0f, 1.0f));
    seq->AppendCallback([&] { log.push_back("after a"); });
    seq->AppendInterval(0.5f);
    // Added after the interval, yet it fires second: the time decides, not the order of the calls.
    // An insert inside the timeline does not move the end either, so the next append lands at 1.5.
    seq->InsertCallback(0.25f, [&] { log.push_back("quarter"); });
    seq->AppendCallback([&] { log.push_back("end"); });
    seq->SetOnComplete([&] { log.push_back("complete"); });

    // A sixteenth is exact in binary, so sixteen frames add up to exactly 1.0 and the checks on
    // the frame boundaries are reliable. Entry i of sizes is the count at (i + 1) / 16 seconds.
    const float frame = 0.0625f;
    std::vector<std::size_t> sizes;
    // 40 frames reach 2.5 s, a full second past the end, so a callback that fired again after
    // completion would show up in the log.
    for (int i = 0; i < 40; ++i) {
        seq->Advance(frame);
        sizes.push_back(log.size());
    }
    const std::vector<std::string> expected = {"start", "quarter", "after a", "end", "complete"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(sizes[0], 1u);   // at 0.0625: the callback at 0 has fired
    EXPECT_EQ(sizes[2], 1u);   // at 0.1875: not yet the quarter
    EXPECT_EQ(sizes[3], 2u);   // at 0.25
    EXPECT_EQ(sizes[14], 2u);  // at 0.9375
    EXPECT_EQ(sizes[15], 3u);  // at 1.0
    EXPECT_EQ(sizes[22], 3u);  // at 1.4375
    // The callback at the very end fires before completion is reported, both in the same frame.
    EXPECT_EQ(sizes[23], 5u);  // at 1.5: end and complete
}

TEST(Sequence, OnlyCallbacksStillRunAndComplete) {
    int calls = 0;
    int completions = 0;
    auto seq = Sequence::Create();
    // The sequence has no length at all, so the first step must both fire the callback and
    // complete it. The second step must repeat neither.
    seq->AppendCallback([&] { ++calls; });
    seq->SetOnComplete([&] { ++completions; });
    seq->Advance(0.016f);
    seq->Advance(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
}

TEST(Sequence, RestartLoopsReplayEverythingFromItsStart) {
    float a = 0.0f;
    int callbacks = 0;
    int nestedCompletions = 0;
    auto seq = Sequence::Create();
    auto inner = FloatTween(a, 1.0f, 1.0f);
    inner->SetOnComplete([&] { ++nestedCompletions; });
    seq->Append(inner);
    seq->AppendCallback([&] { ++callbacks; });
    seq->AppendInterval(1.0f);
    // One loop lasts 2 s, the tween plus the interval, so three loops end at 6.
    seq->SetLoops(3, LoopType::Restart);

    seq->Goto(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    seq->Goto(1.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // 2.25 s is 0.25 s into the second loop. The tween had finished at 1, so the loop has to set
    // it back to its start and play it again.
    seq->Goto(2.25f);  // second loop
    EXPECT_FLOAT_EQ(a, 0.25f);
    // A single jump over the rest of loop two and all of loop three. The callbacks at 3 and 5 s
    // still fire, which with the one at 1 s makes three, and the inner tween completes just as
    // often.
    seq->Goto(6.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(nestedCompletions, 3);
    EXPECT_TRUE(seq->IsComplete());
}

TEST(Sequence, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { log.push_back("zero"); });
    seq->Append(FloatTween(a, 1.0f, 1.0f));
    seq->Append(FloatTween(b, 1.0f, 1.0f));
    seq->AppendCallback([&] { log.push_back("two"); });
    seq->SetLoops(2, LoopType::Yoyo);

    const float frame = 0.125f;
    // The way out takes 2 s, so 2.5 s lies 0.5 s into the way back, at 1.5 on the timeline: b is
    // half undone and a, which ends at 1, is not touched yet.
    for (int i = 0; i < 20; ++i) {  // 2.5 s: half-way back
        seq->Advance(frame);
    }
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // Twelve more frames make 4 s, the end of the second pass and the start of the timeline, where
    // "zero" fires again.
    for (int i = 0; i < 12; ++i) seq->Advance(frame);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_TRUE(seq->IsComplete());
    // Each callback fires once per pass over it; the turn at the end is passed once.
    const std::vector<std::string> expected = {"zero", "two", "zero"};
    EXPECT_EQ(log, expected);
}

TEST(Sequence, NestedSequencesFollowTheOuterClock) {
    float a = 0.0f;
    float b = 0.0f;
    auto inner = Sequence::Create();
    inner->Append(FloatTween(a, 1.0f, 1.0f));
    // The delay counts towards the nested length: 0.5 + 1 = 1.5 s, which makes the outer sequence
    // 2.5 s long.
    inner->SetDelay(0.5f);
    auto outer = Sequence::Create();
    outer->AppendInterval(1.0f);
    outer->Append(inner);  // 1.0..2.5, its tween 1.5..2.5
    // Joins at 1.0, where the nested sequence is placed, not at 1.5, where its delay is over. So
    // at 1.25 b shows 0.25 while a is still 0.
    outer->Join(FloatTween(b, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(outer->LoopDuration(), 2.5f);
    outer->Goto(1.25f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    outer->Goto(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Completing the outer sequence also carries the nested one from its middle to its end.
    outer->Complete();
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(inner->IsComplete());
}

TEST(Sequence, CompleteRunsEverythingToItsEnd) {
    float a = 0.0f;
    float b = 0.0f;
    int calls = 0;
    auto seq = Sequence::Create();
    seq->Append(FloatTween(a, 3.0f, 1.0f));
    seq->AppendCallback([&] { ++calls; });
    seq->Append(FloatTween(b, 5.0f, 1.0f));
    seq->Advance(0.1f);
    // At 0.1 s the first tween is barely under way and the second has not started. Complete still
    // takes both to their ends and fires the callback between them once.
    seq->Complete();
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, AFinishedTweenDoesNotFightLaterChanges) {
    float a = 0.0f;
    auto seq = Sequence::Create();
    seq->Append(FloatTween(a, 1.0f, 0.5f));
    seq->AppendInterval(1.0f);
    seq->Goto(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    a = 42.0f;  // someone else moves it while the sequence waits
    // The tween ended at 0.5 s. Later positions must not write its end value again, or 42 would
    // fall back to 1.
    seq->Goto(1.0f);
    EXPECT_FLOAT_EQ(a, 42.0f);
}

TEST(Sequence, KilledFromItsOwnCallbackStopsAtOnce) {
    float a = 0.0f;
    auto seq = Sequence::Create();
    // The callback sits at time 0, ahead of the tween, so the jump to 0.5 meets the kill first.
    // The rest of that same jump must be dropped, or a would come out as 0.5.
    seq->AppendCallback([&] { seq->Kill(); });
    seq->Append(FloatTween(a, 1.0f, 1.0f));
    seq->Goto(0.5f);
    EXPECT_TRUE(seq->IsKilled());
    EXPECT_FLOAT_EQ(a, 0.0f);
}

}  // namespace
}  // namespace engine
