// Oscillators, envelopes, noise and effects; all processing is in single-precision floats.
#include "presentation/sound/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace blockhat::sound {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// sin(2 pi x) for x in cycles.
float SinCycles(float x) {
    return std::sin(kTwoPi * x);
}

float Oscillator(Wave wave, float phase) {
    // phase in cycles, 0..1
    switch (wave) {
        case Wave::Sine:
            return SinCycles(phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::SoftSquare:
            return std::tanh(3.0f * SinCycles(phase)) * 0.8f;
        case Wave::SoftSaw:
            // The first four harmonics of a saw: bright but not buzzy.
            return 0.6f * (SinCycles(phase) + SinCycles(2 * phase) / 2 + SinCycles(3 * phase) / 3 +
                           SinCycles(4 * phase) / 4);
    }
    return 0.0f;
}

// Runs a stateful per-sample filter over the buffer; for loops it runs twice so the state at the
// start of the kept pass is the one the end of the loop leaves, which keeps the seam smooth.
template <class Step>
void Process(std::vector<float>& buffer, bool wrap, Step step) {
    if (wrap) {
        for (float v : buffer) (void)step(v);
    }
    for (float& v : buffer) v = step(v);
}

}  // namespace

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Synth::Synth(float seconds, std::uint32_t seed)
    : buffer_(static_cast<std::size_t>(std::max(0.0f, seconds) * kRate), 0.0f),
      state_(seed == 0 ? 1u : seed) {}

void Synth::Add(std::size_t index, float value) {
    if (wrap_ && index >= buffer_.size() && !buffer_.empty()) index %= buffer_.size();
    if (index < buffer_.size()) buffer_[index] += value;
}

float Synth::NextRandom() {
    // xorshift32: small, fast and repeatable, so clips are the same on every run.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Synth::Envelope(const Adsr& env, float t, float length) const {
    float level;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        const float k = (t - env.attack) / env.decay;
        level = 1.0f + (env.sustain - 1.0f) * (1.0f - (1.0f - k) * (1.0f - k));
    } else {
        level = env.sustain;
    }
    if (t > length) {
        // Release from the level the note had when it was let go.
        const float held =
            length < env.attack ? length / env.attack
            : length < env.attack + env.decay
                ? 1.0f + (env.sustain - 1.0f) * (1.0f - (1.0f - (length - env.attack) / env.decay) *
                                                            (1.0f - (length - env.attack) / env.decay))
                : env.sustain;
        const float k = std::min(1.0f, (t - length) / env.release);
        level = held * (1.0f - k) * (1.0f - k);
    }
    return std::max(0.0f, level);
}

void Synth::Tone(float start, float length, Pitch pitch, Wave wave, Adsr env, float gain) {
    assert(env.attack > 0 && env.decay > 0 && env.release > 0 &&
           "Synth::Tone: envelope times must be positive");
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>((length + env.release) * kRate);
    // The pitch glides by a constant ratio per sample until the note is let go.
    const float glidePerSample =
        std::exp(std::log(pitch.to / pitch.from) / (std::max(length, 1e-3f) * kRate));
    const auto glideSamples = static_cast<std::size_t>(length * kRate);
    double hz = pitch.from;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += hz / kRate;
        phase -= std::floor(phase);
        if (i < glideSamples) hz *= glidePerSample;
        Add(first + i, gain * Envelope(env, t, length) * Oscillator(wave, static_cast<float>(phase)));
    }
}

void Synth::Bell(float start, float length, float hz, float ratio, float index, Adsr env, float gain) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>((length + env.release) * kRate);
    const float total = length + env.release;
    double carrier = 0.0, modulator = 0.0;
    // The modulation depth decays as exp(-4 t / total), kept as a running product.
    const float decayPerSample = std::exp(-4.0f / (total * kRate));
    float decay = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        carrier += hz / kRate;
        modulator += hz * ratio / kRate;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        const float depth = index * (0.25f + 0.75f * decay);
        decay *= decayPerSample;
        const float v = SinCycles(static_cast<float>(carrier) +
                                  depth / kTwoPi * SinCycles(static_cast<float>(modulator)));
        Add(first + i, gain * Envelope(env, t, length) * v);
    }
}

void Synth::Noise(float start, float length, float lowHz, float highHz, float highHzEnd, Adsr env,
                  float gain) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>((length + env.release) * kRate);
    float lp = 0.0f, lp2 = 0.0f, hpIn = 0.0f, hpOut = 0.0f, a = 0.0f;
    const float hpA = 1.0f / (1.0f + kTwoPi * lowHz / kRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The filter coefficient is refreshed every 32 samples: plenty for a gliding cut-off.
        if (i % 32 == 0) {
            const float cut = highHz + (highHzEnd - highHz) * std::min(1.0f, t / std::max(length, 1e-3f));
            a = 1.0f - std::exp(-kTwoPi * cut / kRate);
        }
        const float n = NextRandom();
        lp += a * (n - lp);
        lp2 += a * (lp - lp2);  // two poles: a gentler, less hissy top end
        hpOut = hpA * (hpOut + lp2 - hpIn);
        hpIn = lp2;
        Add(first + i, gain * Envelope(env, t, length) * hpOut);
    }
}

void Synth::LowPass(float hz) {
    const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
    float state = 0.0f;
    Process(buffer_, wrap_, [&](float v) {
        state += a * (v - state);
        return state;
    });
}

void Synth::Echo(float delaySeconds, float feedback, float mix) {
    const auto delay = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * kRate));
    std::vector<float> line(delay, 0.0f);
    std::size_t at = 0;
    Process(buffer_, wrap_, [&](float v) {
        const float delayed = line[at];
        line[at] = v + delayed * feedback;
        if (++at == delay) at = 0;
        return v + delayed * mix;
    });
}

void Synth::Reverb(float roomSize, float mix) {
    // Four damped comb filters in parallel, then two all-pass filters in series.
    const std::size_t combLengths[] = {1557, 1617, 1491, 1422};
    const std::size_t allpassLengths[] = {556, 441};
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float damp = 0.0f;
    };
    std::vector<Comb> combs;
    for (std::size_t n : combLengths) combs.push_back({std::vector<float>(n, 0.0f), 0, 0.0f});
    std::vector<std::vector<float>> allpass;
    std::vector<std::size_t> allpassAt(2, 0);
    for (std::size_t n : allpassLengths) allpass.emplace_back(n, 0.0f);
    const float feedback = 0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    Process(buffer_, wrap_, [&](float v) {
        float wet = 0.0f;
        for (Comb& c : combs) {
            const float out = c.line[c.at];
            c.damp = out * 0.6f + c.damp * 0.4f;
            c.line[c.at] = v * 0.25f + c.damp * feedback;
            if (++c.at == c.line.size()) c.at = 0;
            wet += out;
        }
        for (std::size_t k = 0; k < allpass.size(); ++k) {
            const float buffered = allpass[k][allpassAt[k]];
            const float out = buffered - wet;
            allpass[k][allpassAt[k]] = wet + buffered * 0.5f;
            if (++allpassAt[k] == allpass[k].size()) allpassAt[k] = 0;
            wet = out;
        }
        return v * (1.0f - mix * 0.5f) + wet * mix;
    });
}

AudioClip Synth::ToClip(float peak, bool loop) const {
    assert(peak > 0.0f && peak < 1.0f && "Synth::ToClip: the peak must stay below full scale");
    std::vector<float> out = buffer_;
    // Remove any constant offset, so the clip starts and ends at silence.
    double mean = 0.0;
    for (float v : out) mean += v;
    if (!out.empty()) mean /= static_cast<double>(out.size());
    for (float& v : out) v -= static_cast<float>(mean);
    if (!loop) {
        const std::size_t fadeIn = std::min(out.size(), static_cast<std::size_t>(0.002f * kRate));
        const std::size_t fadeOut = std::min(out.size(), static_cast<std::size_t>(0.010f * kRate));
        for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        for (std::size_t i = 0; i < fadeOut; ++i)
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
    float highest = 0.0f;
    for (float v : out) highest = std::max(highest, std::abs(v));
    const float gain = highest > 0.0f ? peak / highest : 0.0f;
    AudioClip clip;
    clip.samples.reserve(out.size());
    for (float v : out)
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace blockhat::sound
