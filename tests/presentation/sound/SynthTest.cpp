/*
 * Renders short sounds with the synthesiser and measures the result: peaks in chosen windows for
 * envelopes, zero crossings for pitch, and exact comparison for seeded noise. Sounds and effects
 * work on one float buffer, which ToClip turns into 16-bit samples at a requested peak. Positions
 * in the buffer are seconds times 44100, so 0.1 s is sample 4410.
 */
#include "presentation/sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace blockhat::sound {
namespace {

// Looks at samples from `from` up to but not including `to`, which is cut to the buffer's length
// so the default means "to the end". An empty range gives 0.
float Peak(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::abs(v[i]));
    return p;
}

TEST(Synth, NoteHzFollowsEqualTemperament) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440.0f);
    EXPECT_NEAR(NoteHz(81), 880.0f, 1e-3);
    // Note 60 lies nine semitones below 69, so it is 440 * 2^(-9/12), about 261.63 Hz.
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01);
}

TEST(Synth, ToneStartsAtZeroReachesItsGainAndDiesAway) {
    Synth s(1.0f);
    // The note starts at 0.1 s and is held for 0.3 s. Attack and decay take 0.11 s, so the window
    // 9000 to 12000 samples in (0.20 to 0.27 s) sees the sustain level, 0.5 * 0.8 = 0.4. The
    // release ends at 0.5 s, just before the last check at 0.52 s.
    s.Tone(0.1f, 0.3f, 440.0f, Wave::Sine, {0.01f, 0.1f, 0.5f, 0.1f}, 0.8f);
    const auto& b = s.buffer();
    EXPECT_EQ(Peak(b, 0, 4410), 0.0f);                                  // nothing before the note
    EXPECT_LT(std::abs(b[4410]), 1e-3f);                                // the envelope opens from zero
    EXPECT_NEAR(Peak(b, 4410, 4410 + 2000), 0.8f, 0.05f);               // attack peak
    EXPECT_NEAR(Peak(b, 4410 + 9000, 4410 + 12000), 0.4f, 0.05f);       // sustain
    EXPECT_EQ(Peak(b, static_cast<std::size_t>(0.52f * 44100)), 0.0f);  // after the release
}

TEST(Synth, GlideChangesThePitch) {
    // Count zero crossings in the first and last 50 ms of a rising glide.
    Synth s(0.5f);
    s.Tone(0, 0.5f, Pitch(200, 800), Wave::Sine, {0.001f, 0.1f, 1.0f, 0.01f}, 0.5f);
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            n += (s.buffer()[i - 1] < 0) != (s.buffer()[i] < 0) ? 1 : 0;
        return n;
    };
    // The late window is 0.45 to 0.5 s and the early one 0.05 to 0.1 s. They are equally long, so
    // their crossing counts compare as pitches do.
    EXPECT_GT(crossings(19845, 22050), 2 * crossings(2205, 4410));
}

TEST(Synth, WrapAroundCarriesTailsToTheStart) {
    Synth plain(1.0f), loop(1.0f);
    loop.SetWrapAround(true);
    // The note runs from 0.9 s to 1.1 s in a one-second buffer, so its last 0.1 s and its release
    // have to land at the start or be cut off.
    for (Synth* s : {&plain, &loop})
        s->Tone(0.9f, 0.2f, 440.0f, Wave::Sine, {0.01f, 0.1f, 0.8f, 0.05f}, 0.5f);
    EXPECT_EQ(Peak(plain.buffer(), 0, 4410), 0.0f);
    EXPECT_GT(Peak(loop.buffer(), 0, 4410), 0.2f);
}

TEST(Synth, ToClipScalesToThePeakAndFadesItsEnds) {
    Synth s(0.2f);
    s.Tone(0, 0.2f, 300.0f, Wave::SoftSquare, {0.001f, 0.05f, 1.0f, 0.001f},
           3.0f);  // far too loud on purpose
    const AudioClip clip = s.ToClip(0.5f);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.frames(), s.size());
    int peak = 0;
    for (auto v : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, 0.5 * 32767, 40);
    EXPECT_EQ(clip.samples.front(), 0);
    EXPECT_LT(std::abs(clip.samples.back()), 200);
}

TEST(Synth, SilenceStaysSilent) {
    // The peak of this buffer is 0, so scaling to the requested peak has nothing to divide by; the
    // result must still be plain zeros.
    const AudioClip clip = Synth(0.1f).ToClip(0.5f);
    EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](std::int16_t v) { return v == 0; }));
}

TEST(Synth, NoiseAndEffectsStayFinite) {
    Synth s(0.5f, 42);
    s.Noise(0, 0.3f, 200, 5000, 500, {0.01f, 0.2f, 0.3f, 0.1f}, 1.0f);
    s.Echo(0.1f, 0.5f, 0.5f);
    s.Reverb(0.9f, 0.5f);
    s.LowPass(3000);
    for (float v : s.buffer()) ASSERT_TRUE(std::isfinite(v));
    // Finite values alone could also be an emptied buffer, so some sound must be left after the
    // effects.
    EXPECT_GT(Peak(s.buffer()), 0.01f);
}

TEST(Synth, TheSameSeedMakesTheSameNoise) {
    Synth a(0.1f, 7), b(0.1f, 7), c(0.1f, 8);
    for (Synth* s : {&a, &b, &c}) s->Noise(0, 0.05f, 100, 8000, 8000, {0.001f, 0.05f, 0.0f, 0.01f}, 1.0f);
    EXPECT_EQ(a.buffer(), b.buffer());
    EXPECT_NE(a.buffer(), c.buffer());
}

}  // namespace
}  // namespace blockhat::sound
