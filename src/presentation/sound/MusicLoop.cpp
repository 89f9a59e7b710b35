// The loop is written into a wrap-around buffer, so note tails and reverb that run past the end
// sound again at the start, as they would when the loop repeats.
#include "presentation/sound/MusicLoop.h"

#include <array>

#include "presentation/sound/Synth.h"

namespace blockhat::sound {

AudioClip MakeMusicLoop() {
    const float beat = 60.0f / kMusicBeatsPerMinute;
    const float bar = 4.0f * beat;
    Synth s(bar * static_cast<float>(kMusicBars), 99);
    s.SetWrapAround(true);

    // Two bars per chord: Cmaj7, Am7, Fmaj7, G6 (as MIDI notes, root first).
    const std::array<std::array<float, 4>, 4> chords = {
        {{48, 64, 67, 71}, {45, 60, 64, 67}, {41, 57, 60, 64}, {43, 59, 62, 64}}};
    // Melody: a pentatonic phrase per pair of bars, in eighth notes (0 = rest).
    const std::array<std::array<float, 16>, 4> melody = {{
        {76, 0, 79, 0, 81, 79, 0, 76, 74, 0, 76, 0, 0, 0, 72, 0},
        {72, 0, 76, 0, 79, 0, 76, 74, 72, 0, 69, 0, 0, 0, 0, 0},
        {69, 0, 72, 0, 76, 0, 77, 76, 72, 0, 0, 69, 72, 0, 0, 0},
        {74, 0, 76, 79, 0, 76, 74, 0, 71, 0, 74, 0, 76, 0, 0, 0},
    }};

    for (int c = 0; c < 4; ++c) {
        const float at = static_cast<float>(c) * 2.0f * bar;
        const auto& chord = chords[static_cast<std::size_t>(c)];
        // Pad: the three upper notes, slow swell, slightly detuned pairs for width.
        for (std::size_t k = 1; k < 4; ++k) {
            const float hz = NoteHz(chord[k]);
            s.Tone(at, 2.0f * bar - 0.4f, hz * 0.998f, Wave::Triangle, {0.6f, 0.8f, 0.7f, 0.8f}, 0.05f);
            s.Tone(at, 2.0f * bar - 0.4f, hz * 1.002f, Wave::Sine, {0.6f, 0.8f, 0.7f, 0.8f}, 0.05f);
        }
        // Bass on beats 1 and 3, and a passing note on the last beat of each chord.
        for (int b = 0; b < 8; b += 2) {
            const float t = at + static_cast<float>(b) * beat;
            const float note = b == 6 ? chord[0] + 7.0f : chord[0];
            s.Tone(t, beat * 1.6f, NoteHz(note - 12.0f + 12.0f), Wave::Sine, {0.01f, 0.4f, 0.5f, 0.3f},
                   0.22f);
            s.Tone(t, beat * 1.6f, NoteHz(note + 12.0f), Wave::Sine, {0.01f, 0.2f, 0.1f, 0.2f}, 0.03f);
        }
        // Electric piano chord stabs on the off-beats of beats 2 and 4.
        for (int b : {1, 3, 5, 7}) {
            const float t = at + (static_cast<float>(b) + 0.5f) * beat;
            for (std::size_t k = 1; k < 4; ++k) {
                s.Bell(t, 0.25f, NoteHz(chord[k]), 1.0f, 0.9f, {0.004f, 0.4f, 0.0f, 0.2f}, 0.035f);
            }
        }
        // Melody.
        const auto& line = melody[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] <= 0.0f) continue;
            const float t = at + static_cast<float>(i) * beat / 2.0f;
            s.Bell(t, 0.3f, NoteHz(line[i]), 1.0f, 1.4f, {0.004f, 0.5f, 0.0f, 0.3f}, 0.09f);
            s.Tone(t, 0.3f, NoteHz(line[i]), Wave::Sine, {0.004f, 0.4f, 0.0f, 0.3f}, 0.04f);
        }
        // A very light shaker on the eighths.
        for (int i = 0; i < 16; ++i) {
            const float t = at + static_cast<float>(i) * beat / 2.0f;
            s.Noise(t, 0.03f, 5000, 9000, 9000, {0.004f, 0.03f, 0.0f, 0.03f}, i % 2 == 1 ? 0.035f : 0.018f);
        }
    }
    s.Echo(beat * 0.75f, 0.25f, 0.18f);
    s.Reverb(0.7f, 0.3f);
    s.LowPass(7000);
    return s.ToClip(0.45f, true);
}

}  // namespace blockhat::sound
