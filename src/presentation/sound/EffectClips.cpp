// Sound designs: the notes are MIDI numbers (60 = middle C), times in seconds.
#include "presentation/sound/EffectClips.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>

#include "presentation/sound/Synth.h"

namespace blockhat::sound {
namespace {

// Synthesises the game's sound effects from code, with no recorded samples. Each public function
// creates its own Synth of a fixed length, layers tones, bells and noise on it, shapes the mix and
// converts it with ToClip. The small helpers above them supply the shared timbres: mallet, chime,
// knock and a run of mallet notes. Filter and reverb calls follow the layers, with LowPass ahead
// of Reverb where both are used, and that order should be kept. Peaks are given as fractions of
// this constant, except for the explosion.
constexpr float kPeak = 0.6f;  // about -4.4 dB below full scale

// A soft mallet note: bell-like attack, quick decay.
void Mallet(Synth& s, float at, float midi, float gain, float length = 0.18f) {
    // A ratio of 1 keeps the overtones harmonic, unlike the 3.5 in Chime; the sine below adds
    // weight to the fundamental at half the gain.
    s.Bell(at, length, NoteHz(midi), 1.0f, 1.2f, {0.003f, length, 0.0f, 0.08f}, gain);
    s.Tone(at, length, NoteHz(midi), Wave::Sine, {0.003f, length * 0.8f, 0.0f, 0.06f}, gain * 0.5f);
}

// A glassy chime: inharmonic FM ratio, long decay.
void Chime(Synth& s, float at, float midi, float gain, float length = 0.5f) {
    // High notes get less modulation, so their sidebands stay well below the top of hearing.
    const float hz = NoteHz(midi);
    // Up to 1000 Hz the modulation stays at 1.6, then it falls with pitch: note 96, about 2093 Hz,
    // gets roughly 0.76.
    s.Bell(at, length, hz, 3.5f, 1.6f * std::min(1.0f, 1000.0f / hz), {0.002f, length, 0.0f, 0.2f}, gain);
}

// A wooden knock: a falling sine body plus a short filtered click.
void Knock(Synth& s, float at, float hz, float gain) {
    // For hz = 330 the body falls from 412.5 to 330 Hz, and the quieter partial below from 891 to
    // 792 Hz. That partial is no whole multiple of the body, which keeps the knock from sounding
    // like a musical note.
    s.Tone(at, 0.06f, Pitch(hz * 1.25f, hz), Wave::Sine, {0.001f, 0.06f, 0.0f, 0.03f}, gain);
    s.Tone(at, 0.03f, Pitch(hz * 2.7f, hz * 2.4f), Wave::Sine, {0.001f, 0.03f, 0.0f, 0.02f}, gain * 0.35f);
    s.Noise(at, 0.012f, 800, 4000, 2000, {0.0005f, 0.012f, 0.0f, 0.01f}, gain * 0.9f);
}

// Notes last 0.25 s, longer than the steps used here, so they ring into each other. The Synth must
// be long enough for the last one: three notes at a step of 0.055 start it at 0.11 and end its
// length at 0.36.
void Arpeggio(Synth& s, float at, float step, std::initializer_list<float> notes, float gain) {
    float t = at;
    for (float n : notes) {
        Mallet(s, t, n, gain, 0.25f);
        t += step;
    }
}

}  // namespace

AudioClip MakeDropWood() {
    Synth s(0.25f, 11);
    Knock(s, 0.0f, 330, 0.9f);
    // Starts 18 ms later, while the first knock still sounds, so the two merge into one hit.
    Knock(s, 0.018f, 520, 0.25f);
    s.Reverb(0.2f, 0.15f);
    return s.ToClip(kPeak);
}

AudioClip MakeDropDefault() {
    Synth s(0.25f);
    s.Tone(0, 0.09f, Pitch(520, 440), Wave::Triangle, {0.002f, 0.09f, 0.0f, 0.05f}, 0.8f);
    s.LowPass(3000);
    return s.ToClip(kPeak);
}

AudioClip MakeReturned() {
    Synth s(0.25f);
    s.Tone(0, 0.14f, Pitch(620, 360), Wave::Sine, {0.004f, 0.14f, 0.3f, 0.05f}, 0.8f);
    // Exactly an octave above the first tone at both ends of the slide, but quieter and with a
    // shorter second envelope time.
    s.Tone(0, 0.14f, Pitch(1240, 720), Wave::Sine, {0.004f, 0.1f, 0.0f, 0.05f}, 0.15f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeNewBlocks() {
    Synth s(0.45f);
    Arpeggio(s, 0.0f, 0.055f, {76, 79, 84}, 0.5f);
    s.Reverb(0.3f, 0.2f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeButtonClicked() {
    Synth s(0.09f, 3);
    s.Tone(0, 0.025f, Pitch(1400, 1000), Wave::Sine, {0.001f, 0.025f, 0.0f, 0.02f}, 0.8f);
    s.Noise(0, 0.006f, 1500, 6000, 3000, {0.0005f, 0.006f, 0.0f, 0.005f}, 0.3f);
    return s.ToClip(kPeak * 0.7f);
}

// A higher level is longer, starts a whole tone higher and has one more note. Level 2 lasts 0.8 s
// and plays 74, 78, 81 and 86. Level 3 uses all five entries of steps, so a further level needs a
// longer table as well as a wider assert.
AudioClip MakeCollapse(int level) {
    assert(level >= 1 && level <= 3 && "MakeCollapse: level is 1 to 3");
    Synth s(0.5f + 0.15f * static_cast<float>(level), static_cast<std::uint32_t>(20 + level));
    s.Noise(0, 0.2f, 400, 6000, 1200, {0.01f, 0.2f, 0.0f, 0.1f}, 0.35f);
    const float base = 72.0f + 2.0f * static_cast<float>(level - 1);
    float t = 0.02f;
    for (int i = 0; i < 2 + level; ++i) {
        static const float steps[] = {0, 4, 7, 12, 16};
        Chime(s, t, base + steps[i], 0.35f, 0.35f);
        t += 0.06f;
    }
    s.LowPass(11000);
    s.Reverb(0.5f, 0.3f);
    return s.ToClip(kPeak);
}

// The variant picks the same row in both tables, so another variant needs a row in each and a
// wider assert.
AudioClip MakeWoodFallen(int variant) {
    assert(variant >= 0 && variant <= 2 && "MakeWoodFallen: variant is 0 to 2");
    Synth s(0.6f, static_cast<std::uint32_t>(40 + variant));
    // A quick clatter of knocks at irregular times and pitches, getting softer.
    static const float times[3][6] = {{0.0f, 0.05f, 0.09f, 0.16f, 0.22f, 0.31f},
                                      {0.0f, 0.04f, 0.11f, 0.15f, 0.24f, 0.29f},
                                      {0.0f, 0.07f, 0.10f, 0.18f, 0.21f, 0.33f}};
    static const float pitches[3][6] = {
        {310, 420, 360, 480, 390, 450}, {350, 300, 460, 380, 520, 410}, {400, 340, 500, 370, 440, 330}};
    for (int i = 0; i < 6; ++i) {
        // The gain falls from 0.8 for the first knock to 0.3 for the sixth.
        Knock(s, times[variant][i], pitches[variant][i], 0.8f - 0.1f * static_cast<float>(i));
    }
    s.Reverb(0.3f, 0.15f);
    return s.ToClip(kPeak);
}

AudioClip MakeCombo() {
    Synth s(0.9f);
    Arpeggio(s, 0.0f, 0.07f, {72, 76, 79, 84, 88}, 0.45f);
    // Lands at 0.35 s, where a sixth arpeggio note would start (5 * 0.07), and so crowns the run.
    Chime(s, 0.35f, 96, 0.2f, 0.4f);
    s.LowPass(11000);
    s.Reverb(0.5f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeBombOpen() {
    Synth s(0.6f, 5);
    s.Tone(0, 0.08f, Pitch(220, 660), Wave::Sine, {0.002f, 0.08f, 0.3f, 0.05f}, 0.8f);
    // The fuse: soft crackling hiss.
    s.Noise(0.06f, 0.35f, 2500, 7000, 5000, {0.03f, 0.3f, 0.3f, 0.1f}, 0.25f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeBombCancel() {
    Synth s(0.6f, 6);
    s.Noise(0, 0.3f, 1500, 6000, 800, {0.005f, 0.3f, 0.2f, 0.15f}, 0.4f);
    s.Tone(0.02f, 0.2f, Pitch(700, 260), Wave::Triangle, {0.005f, 0.2f, 0.2f, 0.1f}, 0.5f);
    s.Reverb(0.3f, 0.2f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeBombExploded() {
    Synth s(1.6f, 7);
    s.Noise(0, 0.9f, 30, 2500, 200, {0.002f, 0.9f, 0.0f, 0.4f}, 1.0f);
    s.Tone(0, 0.5f, Pitch(110, 38), Wave::Sine, {0.002f, 0.5f, 0.0f, 0.3f}, 0.9f);
    s.LowPass(2500);
    s.Reverb(0.6f, 0.25f);
    // The only peak set above kPeak, which makes the explosion stand out.
    return s.ToClip(0.7f);
}

AudioClip MakeOutOfMove() {
    Synth s(1.3f);
    float t = 0;
    // G, E flat and C: a falling C minor triad, with a sine an octave below each note.
    for (float n : {67.0f, 63.0f, 60.0f}) {
        s.Tone(t, 0.22f, NoteHz(n), Wave::SoftSquare, {0.01f, 0.2f, 0.5f, 0.2f}, 0.3f);
        s.Tone(t, 0.22f, NoteHz(n - 12), Wave::Sine, {0.01f, 0.2f, 0.5f, 0.2f}, 0.3f);
        t += 0.25f;
    }
    s.LowPass(2500);
    s.Reverb(0.5f, 0.25f);
    return s.ToClip(kPeak);
}

AudioClip MakeOutOfMove2() {
    Synth s(0.8f);
    s.Tone(0, 0.14f, NoteHz(64), Wave::Triangle, {0.01f, 0.14f, 0.6f, 0.1f}, 0.5f);
    // Slides down a semitone while it sounds, which gives the second note its sagging end.
    s.Tone(0.18f, 0.3f, Pitch(NoteHz(60), NoteHz(59)), Wave::Triangle, {0.01f, 0.3f, 0.5f, 0.15f}, 0.5f);
    s.Reverb(0.4f, 0.2f);
    return s.ToClip(kPeak);
}

AudioClip MakeClockCountDown() {
    Synth s(0.12f, 8);
    s.Tone(0, 0.012f, Pitch(2200, 1800), Wave::Sine, {0.0005f, 0.012f, 0.0f, 0.01f}, 0.7f);
    s.Tone(0, 0.04f, Pitch(1000, 900), Wave::Sine, {0.0005f, 0.04f, 0.0f, 0.02f}, 0.4f);
    s.Noise(0, 0.004f, 3000, 8000, 8000, {0.0003f, 0.004f, 0.0f, 0.003f}, 0.3f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeIceAppear() {
    Synth s(1.0f, 9);
    float t = 0;
    // A rising C major chord; the chimes start 50 ms apart but last 0.3 s, so they overlap into a
    // shimmer.
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) {
        Chime(s, t, n, 0.3f, 0.3f);
        t += 0.05f;
    }
    s.Noise(0, 0.3f, 3000, 9000, 9000, {0.05f, 0.25f, 0.0f, 0.1f}, 0.08f);
    s.LowPass(11000);
    s.Reverb(0.7f, 0.35f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeIceBroken() {
    Synth s(0.7f, 10);
    s.Noise(0, 0.05f, 2000, 9000, 4000, {0.001f, 0.05f, 0.0f, 0.04f}, 0.7f);
    // The chimes come at uneven gaps and out of pitch order, so they scatter like shards instead
    // of forming a tune.
    Chime(s, 0.0f, 93, 0.25f, 0.25f);
    Chime(s, 0.03f, 98, 0.2f, 0.2f);
    Chime(s, 0.07f, 89, 0.15f, 0.25f);
    s.LowPass(11000);
    s.Reverb(0.4f, 0.25f);
    return s.ToClip(kPeak);
}

AudioClip MakeIceClearedAll() {
    Synth s(2.0f);
    Arpeggio(s, 0.0f, 0.09f, {72, 76, 79, 84}, 0.4f);
    // Holds the four arpeggio notes as a chord, entering after the last of them has started at
    // 0.27 s.
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) {
        s.Tone(0.38f, 0.7f, NoteHz(n), Wave::Triangle, {0.02f, 0.3f, 0.5f, 0.5f}, 0.15f);
    }
    // The pitches cycle through 96, 99 and 102 twice, with starts from 0.4 to 0.8 s.
    for (int i = 0; i < 6; ++i)
        Chime(s, 0.4f + 0.08f * static_cast<float>(i), 96.0f + static_cast<float>(i % 3) * 3.0f, 0.12f, 0.3f);
    s.LowPass(11000);
    s.Reverb(0.6f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeUseMagicHat() {
    Synth s(1.0f, 12);
    s.Noise(0, 0.45f, 400, 800, 6000, {0.1f, 0.35f, 0.3f, 0.2f}, 0.35f);
    float t = 0.05f;
    // A five-note scale without semitone steps, so the overlapping chimes do not clash.
    for (float n : {79.0f, 81.0f, 84.0f, 86.0f, 88.0f, 91.0f}) {
        Chime(s, t, n, 0.22f, 0.3f);
        t += 0.05f;
    }
    s.LowPass(11000);
    s.Reverb(0.6f, 0.35f);
    return s.ToClip(kPeak);
}

AudioClip MakeNewMagicHat() {
    Synth s(1.1f);
    Mallet(s, 0.0f, 79, 0.5f, 0.15f);
    Mallet(s, 0.12f, 84, 0.6f, 0.5f);
    // Starts together with the second mallet note and an octave above it, to brighten the arrival.
    Chime(s, 0.12f, 96, 0.2f, 0.5f);
    s.Reverb(0.5f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeNewBonus() {
    Synth s(1.2f);
    Arpeggio(s, 0.0f, 0.06f, {74, 78, 81, 86}, 0.45f);
    // Enters one step after the last arpeggio note, at 4 * 0.06 = 0.24 s.
    Chime(s, 0.24f, 93, 0.25f, 0.6f);
    s.Reverb(0.6f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeDecide() {
    Synth s(0.5f);
    Mallet(s, 0.0f, 76, 0.5f, 0.1f);
    Mallet(s, 0.08f, 81, 0.6f, 0.2f);
    s.Reverb(0.3f, 0.2f);
    return s.ToClip(kPeak);
}

AudioClip MakeHappyWin() {
    Synth s(1.6f);
    const float notes[] = {72, 76, 79, 84, 79, 84, 88};
    const float times[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.45f, 0.55f, 0.65f};
    // The two arrays are read in step and must keep seven entries each; the last note is held for
    // 0.6 s.
    for (int i = 0; i < 7; ++i) Mallet(s, times[i], notes[i], 0.45f, i == 6 ? 0.6f : 0.15f);
    // A C major chord under the final note; its start of 0.65 must match the last entry of times.
    for (float n : {60.0f, 64.0f, 67.0f})
        s.Tone(0.65f, 0.5f, NoteHz(n), Wave::Triangle, {0.02f, 0.3f, 0.5f, 0.3f}, 0.15f);
    s.Reverb(0.5f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeChange() {
    Synth s(0.5f, 13);
    s.Noise(0, 0.25f, 300, 600, 5000, {0.08f, 0.17f, 0.0f, 0.1f}, 0.6f);
    s.Tone(0, 0.2f, Pitch(400, 900), Wave::Sine, {0.05f, 0.15f, 0.0f, 0.08f}, 0.2f);
    return s.ToClip(kPeak * 0.8f);
}

AudioClip MakeBestScore() {
    Synth s(2.0f);
    Mallet(s, 0.0f, 67, 0.45f, 0.12f);
    Mallet(s, 0.12f, 72, 0.45f, 0.12f);
    Mallet(s, 0.24f, 76, 0.45f, 0.12f);
    // The chord falls on the next beat after the three pickup notes, 0.12 s apart, and a mallet
    // doubles each of its notes an octave up.
    for (float n : {67.0f, 72.0f, 76.0f, 79.0f}) {
        s.Tone(0.36f, 0.8f, NoteHz(n), Wave::SoftSaw, {0.02f, 0.3f, 0.6f, 0.5f}, 0.12f);
        Mallet(s, 0.36f, n + 12.0f, 0.2f, 0.6f);
    }
    s.LowPass(5000);
    s.Reverb(0.6f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeGiftAppeared() {
    Synth s(1.0f, 14);
    float t = 0;
    for (float n : {84.0f, 86.0f, 88.0f, 91.0f, 93.0f, 96.0f}) {
        Chime(s, t, n, 0.22f, 0.25f);
        t += 0.04f;
    }
    // Comes in just after the last chime has started at 0.2 s, giving the sparkle a firm end.
    Mallet(s, 0.25f, 84, 0.35f, 0.4f);
    s.LowPass(11000);
    s.Reverb(0.6f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeBigBonus() {
    Synth s(2.2f, 15);
    // The sustained chord starts together with the run; its five tones are kept at 0.14 because
    // their levels add up.
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f, 76.0f}) {
        s.Tone(0.0f, 1.0f, NoteHz(n), Wave::Triangle, {0.03f, 0.4f, 0.5f, 0.6f}, 0.14f);
    }
    Arpeggio(s, 0.0f, 0.05f, {72, 76, 79, 84, 88, 91}, 0.3f);
    s.Noise(0.0f, 0.8f, 4000, 9000, 9000, {0.1f, 0.6f, 0.0f, 0.3f}, 0.05f);
    s.LowPass(11000);
    s.Reverb(0.7f, 0.35f);
    return s.ToClip(kPeak);
}

AudioClip MakeGameOver() {
    Synth s(2.2f);
    const float notes[] = {67, 64, 60, 55};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.28f * static_cast<float>(i);
        Mallet(s, t, notes[i], 0.4f, i == 3 ? 0.8f : 0.25f);
    }
    // The closing chord starts with the fourth note, at 3 * 0.28 = 0.84 s; a change to the spacing
    // must be made here too.
    for (float n : {48.0f, 55.0f, 60.0f})
        s.Tone(0.84f, 0.6f, NoteHz(n), Wave::Sine, {0.05f, 0.3f, 0.6f, 0.6f}, 0.15f);
    s.Reverb(0.6f, 0.3f);
    return s.ToClip(kPeak);
}

AudioClip MakeBirdSing(int variant) {
    assert(variant >= 0 && variant <= 2 && "MakeBirdSing: variant is 0 to 2");
    Synth s(1.0f, static_cast<std::uint32_t>(60 + variant));
    static const float base[3] = {2600, 3200, 2900};
    // Variant 2 has five chirps, the last starting at 0.44 s, which leaves room in the one-second
    // Synth.
    const int chirps = 3 + variant;
    for (int i = 0; i < chirps; ++i) {
        const float t = 0.11f * static_cast<float>(i);
        // The factor cycles through 1, 1.06 and 1.12, so variant 0 chirps from 2600, 2756 and 2912
        // Hz, each sliding up by 35 percent.
        const float hz = base[variant] * (1.0f + 0.06f * static_cast<float>((i * 7) % 3));
        s.Tone(t, 0.06f, Pitch(hz, hz * 1.35f), Wave::Sine, {0.008f, 0.05f, 0.3f, 0.03f}, 0.4f);
    }
    s.Reverb(0.4f, 0.2f);
    return s.ToClip(kPeak * 0.6f);
}

}  // namespace blockhat::sound
