// A small synthesiser working on mono float buffers at 44100 Hz: oscillators with ADSR envelopes
// and pitch glides, FM bells, filtered noise, a low-pass filter, echo and a plate-like reverb, and
// the conversion to 16-bit clips with a safe peak and click-free ends.
#pragma once

#include <cstdint>
#include <vector>

#include "presentation/sound/AudioClip.h"

namespace blockhat::sound {

enum class Wave { Sine, Triangle, SoftSquare, SoftSaw };

// Attack, decay and release in seconds, sustain as a level 0..1. The envelope starts and ends at
// zero, so notes never click.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
    constexpr Adsr() = default;
    constexpr Adsr(float a, float d, float s, float r) : attack(a), decay(d), sustain(s), release(r) {}
};

// A note's pitch: glides exponentially from `from` to `to` Hz over its length.
struct Pitch {
    float from = 440.0f;
    float to = 440.0f;
    constexpr Pitch() = default;
    constexpr Pitch(float hz) : from(hz), to(hz) {}  // NOLINT(google-explicit-constructor): a steady pitch
    constexpr Pitch(float start, float end) : from(start), to(end) {}
};

// MIDI note number to Hz (69 = A4 = 440 Hz).
[[nodiscard]] float NoteHz(float midi);

class Synth {
  public:
    explicit Synth(float seconds, std::uint32_t seed = 1);

    [[nodiscard]] std::size_t size() const { return buffer_.size(); }
    [[nodiscard]] const std::vector<float>& buffer() const { return buffer_; }
    [[nodiscard]] std::vector<float>& buffer() { return buffer_; }

    // When on, sound written past the end continues from the start, so a loop's tails join its head.
    void SetWrapAround(bool wrap) { wrap_ = wrap; }

    // A note of `length` seconds (held part; the release follows) starting at `start` seconds.
    void Tone(float start, float length, Pitch pitch, Wave wave, Adsr env, float gain);
    // A bell or electric-piano tone: a sine carrier modulated by a sine at ratio x the pitch, the
    // modulation depth falling from `index` to a quarter of it as the note decays.
    void Bell(float start, float length, float hz, float ratio, float index, Adsr env, float gain);
    // Noise through a one-pole band (high-pass at lowHz, low-pass at highHz), the low-pass glides to
    // highHzEnd over the note.
    void Noise(float start, float length, float lowHz, float highHz, float highHzEnd, Adsr env, float gain);

    // Whole-buffer effects.
    void LowPass(float hz);
    void Echo(float delaySeconds, float feedback, float mix);
    void Reverb(float roomSize, float mix);

    // Scales to the given peak (fraction of full scale), fades the first and last few milliseconds
    // (unless the clip is a loop) and converts to 16-bit PCM.
    [[nodiscard]] AudioClip ToClip(float peak, bool loop = false) const;

  private:
    // Adds count values to the buffer from index `at` on; past the end they wrap to the start or, when
    // the buffer is not a loop, are dropped.
    void AddBlock(std::size_t at, const float* values, std::size_t count);
    // Adds a note of count samples from `first` on, a block at a time: shape(from, block) is given the
    // envelope's levels of samples from..from+block.size()-1 and turns them into the note's samples.
    template <class Shape>
    void AddNote(std::size_t first, std::size_t count, const Adsr& env, float length, Shape&& shape);
    [[nodiscard]] float NextRandom();

    std::vector<float> buffer_;
    bool wrap_ = false;
    std::uint32_t state_;
};

}  // namespace blockhat::sound
