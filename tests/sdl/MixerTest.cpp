// The mixer's arithmetic over buffers, without a device: sums, clipping, volumes, voices that end,
// halting, loops and the choice of a voice in a group.
#include "engine/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The clip has the mixer's own rate and one channel, so one sample is one frame and no rate
// conversion enters the expected numbers. Each test declares its clips before its mixer, so that
// they outlive it.
SoundClip Mono(std::vector<std::int16_t> samples) {
    return SoundClip{Mixer::kRate, 1, std::move(samples)};
}

// Mixes `frames` frames and returns them interleaved (left, right, left, ...).
std::vector<std::int16_t> MixFrames(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * Mixer::kChannels, 12345);  // anything left unwritten shows
    // The buffer's length is all that tells Mix how many frames to make, and Mix has to overwrite
    // rather than add, since the buffer does not start at zero.
    mixer.Mix(out);
    return out;
}

// Both sides of each frame, for mono sources.
std::vector<std::int16_t> Both(const std::vector<std::int16_t>& values) {
    std::vector<std::int16_t> out;
    // {7, 8} becomes {7, 7, 8, 8}, the layout MixFrames returns.
    for (std::int16_t v : values) out.insert(out.end(), {v, v});
    return out;
}

TEST(Mixer, TwoClipsAreSummedAndTheSumIsClippedTo16Bits) {
    struct Case {
        std::int16_t a, b, expected;
    };
    // The sum needs more than 16 bits: 30000 + 10000 is 40000, which has to stop at 32767 and
    // would be -25536 if it wrapped round. The last pair takes both extremes and still gives the
    // exact -1, as clipping comes after the sum.
    const std::vector<Case> cases = {
        {1000, 500, 1500},        {-2000, 500, -1500},   {30000, 10000, 32767},
        {-30000, -10000, -32768}, {32767, 32767, 32767}, {-32768, 32767, -1},
    };
    for (const Case& c : cases) {
        const SoundClip a = Mono({c.a}), b = Mono({c.b});
        // A new mixer for each case, so no voice of the last pair can be heard in this one.
        Mixer mixer(2);
        mixer.Play(0, a, 1.0f, false);
        mixer.Play(1, b, 1.0f, false);
        EXPECT_EQ(MixFrames(mixer, 1), Both({c.expected})) << c.a << " + " << c.b;
    }
}

TEST(Mixer, TheVolumeScalesAVoice) {
    struct Case {
        float volume;
        std::int16_t expected;
    };
    // Volumes are held to 0..1. At 1.5 the result stays 20000, though 30000 would still fit in 16
    // bits, so it is the volume that is limited here and not the sum. At -1 the voice is silent,
    // not turned into -20000.
    const std::vector<Case> cases = {{1.0f, 20000}, {0.5f, 10000}, {0.25f, 5000},
                                     {0.0f, 0},     {1.5f, 20000}, {-1.0f, 0}};
    for (const Case& c : cases) {
        const SoundClip clip = Mono({20000});
        Mixer mixer(1);
        mixer.Play(0, clip, c.volume, false);
        EXPECT_EQ(MixFrames(mixer, 1), Both({c.expected})) << "volume " << c.volume;
    }
}

TEST(Mixer, AVolumeChangeAppliesFromTheNextSamples) {
    const SoundClip clip = Mono({8000, 8000, 8000, 8000});
    Mixer mixer(1);
    mixer.Play(0, clip, 1.0f, false);
    EXPECT_EQ(MixFrames(mixer, 2), Both({8000, 8000}));
    // The change falls between two buffers while the voice is half way through its four frames. It
    // keeps its place, and the two frames left come out at 8000 * 0.5 = 4000.
    mixer.SetVolume(0, 0.5f);
    EXPECT_EQ(MixFrames(mixer, 2), Both({4000, 4000}));
}

TEST(Mixer, StereoClipsKeepTheirSidesAndMonoClipsSoundOnBoth) {
    // Four samples in two channels are two frames, (100, -100) and (200, -200), as long as the
    // mono clip beside them.
    const SoundClip stereo{Mixer::kRate, 2, {100, -100, 200, -200}};
    const SoundClip mono = Mono({10, 20});
    Mixer mixer(2);
    mixer.Play(0, stereo, 1.0f, false);
    mixer.Play(1, mono, 1.0f, false);
    // First frame: 100 + 10 on the left and -100 + 10 on the right. Second: 200 + 20 and -200 +
    // 20.
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<std::int16_t>{110, -90, 220, -180}));
}

TEST(Mixer, AClipThatEndsFreesItsVoiceAndSilenceFollows) {
    const SoundClip clip = Mono({1, 2, 3});
    Mixer mixer(1);
    mixer.Play(0, clip, 1.0f, false);
    EXPECT_TRUE(mixer.Playing(0));
    // Five frames are asked of a three-frame clip, so the voice ends inside this call and the rest
    // must be written as zeros.
    EXPECT_EQ(MixFrames(mixer, 5), Both({1, 2, 3, 0, 0}));
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(MixFrames(mixer, 2), Both({0, 0}));
}

TEST(Mixer, AClipEndingExactlyAtTheEndOfABufferIsFreedThere) {
    const SoundClip clip = Mono({1, 2});
    Mixer mixer(1);
    mixer.Play(0, clip, 1.0f, false);
    EXPECT_EQ(MixFrames(mixer, 2), Both({1, 2}));
    // The buffer took the last frame and no more, so the voice has to be freed by that same call,
    // not by the next one when it finds nothing left to read.
    EXPECT_FALSE(mixer.Playing(0));
}

TEST(Mixer, AHaltedVoiceIsSilentAtOnce) {
    const SoundClip clip = Mono({5, 5, 5, 5});
    Mixer mixer(1);
    // Looped, so that nothing but Halt can end it.
    mixer.Play(0, clip, 1.0f, true);
    EXPECT_EQ(MixFrames(mixer, 1), Both({5}));
    mixer.Halt(0);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(MixFrames(mixer, 3), Both({0, 0, 0}));
}

TEST(Mixer, ALoopRunsFromItsLastFrameIntoItsFirstWithinAndAcrossBuffers) {
    const SoundClip clip = Mono({1, 2, 3});
    Mixer mixer(1);
    mixer.Play(0, clip, 1.0f, true);
    // Eight frames of a three-frame loop leave it at 8 mod 3 = 2, so the next buffer opens with
    // the 3. Two frames later it stands at 10 mod 3 = 1 and opens with the 2.
    EXPECT_EQ(MixFrames(mixer, 8), Both({1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(MixFrames(mixer, 2), Both({3, 1}));
    EXPECT_EQ(MixFrames(mixer, 3), Both({2, 3, 1}));
    EXPECT_TRUE(mixer.Playing(0));
}

TEST(Mixer, PlayingAgainOnAVoiceStartsTheNewClipFromItsBeginning) {
    const SoundClip first = Mono({1, 1, 1, 1}), second = Mono({7, 8});
    Mixer mixer(1);
    mixer.Play(0, first, 1.0f, false);
    (void)MixFrames(mixer, 2);
    // The first clip still has two frames to go. Both it and its position must be dropped: a
    // position of 2 carried over would already be the end of the second clip.
    mixer.Play(0, second, 1.0f, false);
    EXPECT_EQ(MixFrames(mixer, 3), Both({7, 8, 0}));
}

TEST(Mixer, AGroupGivesAFreeVoiceElseTheOneStartedLongestAgo) {
    const SoundClip clip = Mono(std::vector<std::int16_t>(100, 1));
    Mixer mixer(4);
    // Being started first, it is the oldest voice of all and would be chosen if the search looked
    // outside the group.
    mixer.Play(0, clip, 1.0f, true);  // a reserved voice outside the group (1..3)
    std::vector<int> chosen;
    for (int n = 0; n < 5; ++n) {
        // Nothing is mixed here, so no clip ends and age is purely the order of the Play calls.
        // Voices 1, 2 and 3 are free in turn, then 1 is the oldest, and restarting it leaves 2 as
        // the oldest.
        const int voice = mixer.FreeOrOldest(1, 3);
        chosen.push_back(voice);
        mixer.Play(voice, clip, 1.0f, false);
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 1, 2}));
    // The group was last started in the order 3, 1, 2. Voice 1 is not the oldest, so it can win
    // here just by being free.
    mixer.Halt(1);
    EXPECT_EQ(mixer.FreeOrOldest(1, 3), 1) << "a free voice comes before the oldest";
    mixer.Play(1, clip, 1.0f, false);
    EXPECT_EQ(mixer.FreeOrOldest(1, 3), 3) << "voice 3 was started before voices 1 and 2 were again";
}

TEST(Mixer, AnEmptyClipDoesNotSound) {
    const SoundClip empty = Mono({});
    Mixer mixer(1);
    // Looped on purpose: an empty loop has no first frame to go back to, so Play must not leave
    // the voice busy.
    mixer.Play(0, empty, 1.0f, true);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(MixFrames(mixer, 2), Both({0, 0}));
}

}  // namespace
}  // namespace engine
