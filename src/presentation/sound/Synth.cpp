// Oscillators, envelopes, noise and effects; all processing is in single-precision floats, the
// oscillators read from tables.
#include "presentation/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace blockhat::sound {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kSecondsPerSample = 1.0f / kRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float ExactWave(Wave wave, double phase) {
    const auto sine = [](double cycles) {
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles));
    };
    switch (wave) {
        case Wave::Sine:
            return sine(phase);
        case Wave::Triangle:
            return 4.0f * std::abs(static_cast<float>(phase) - 0.5f) - 1.0f;
        case Wave::SoftSquare:
            return std::tanh(3.0f * sine(phase)) * 0.8f;
        case Wave::SoftSaw:
            // The first four harmonics of a saw: bright but not buzzy.
            return 0.6f * (sine(phase) + sine(2 * phase) / 2 + sine(3 * phase) / 3 + sine(4 * phase) / 4);
    }
    return 0.0f;
}

// One period of a wave, read with linear interpolation: a sine call per sample was most of the music
// loop's synthesis, and at this size the table is within 1e-6 of the sine (far below 16-bit steps).
class WaveTable {
  public:
    static constexpr std::size_t kSize = 4096;

    explicit WaveTable(Wave wave) {
        for (std::size_t i = 0; i <= kSize; ++i)
            values_[i] = ExactWave(wave, static_cast<double>(i) / static_cast<double>(kSize));
    }
    // phase in cycles, 0..1
    [[nodiscard]] float At(float phase) const {
        const float x = phase * static_cast<float>(kSize);
        // A 32-bit conversion is quicker than one to size_t; a phase that rounds up to 1 reads the end.
        const auto i = std::min(static_cast<std::int32_t>(x), static_cast<std::int32_t>(kSize) - 1);
        const float along = x - static_cast<float>(i);
        const auto at = static_cast<std::size_t>(i);
        return values_[at] + along * (values_[at + 1] - values_[at]);
    }
    static const WaveTable& Of(Wave wave) {
        static const std::array<WaveTable, 4> tables = {WaveTable(Wave::Sine), WaveTable(Wave::Triangle),
                                                        WaveTable(Wave::SoftSquare),
                                                        WaveTable(Wave::SoftSaw)};
        return tables[static_cast<std::size_t>(wave)];
    }

  private:
    std::array<float, kSize + 1> values_{};  // one more than a period: the last entry is the first again
};

// The fraction of a non-negative count of cycles (a truncation is quicker than std::floor).
double Fraction(double cycles) {
    return cycles - static_cast<double>(static_cast<std::int64_t>(cycles));
}

// sin(2 pi x) for x in cycles, any x.
float SinCycles(const WaveTable& sine, float x) {
    x -= static_cast<float>(static_cast<std::int32_t>(x));
    return sine.At(x < 0.0f ? x + 1.0f : x);
}

// A note's ADSR envelope, walked a stretch at a time (attack, decay, sustain, release) so that each
// sample's level is one short formula.
class NoteEnvelope {
  public:
    NoteEnvelope(const Adsr& env, float length)
        : env_(env),
          length_(length),
          perAttack_(1.0f / env.attack),
          perDecay_(1.0f / env.decay),
          perRelease_(1.0f / env.release),
          held_(HeldLevel(length)),
          letGo_(FirstSample([&](float t) { return t > length_; })),
          decayFrom_(std::min(letGo_, FirstSample([&](float t) { return t >= env_.attack; }))),
          sustainFrom_(
              std::min(letGo_, FirstSample([&](float t) { return t >= env_.attack + env_.decay; }))) {}

    static constexpr std::size_t kBlock = 256;  // samples worked out at a time

    // The levels of the samples from..from+n-1, a stretch of the envelope at a time.
    void Fill(std::size_t from, std::size_t n, float* out) const {
        const std::size_t end = from + n;
        std::size_t i = from;
        for (; i < std::min(end, decayFrom_); ++i) *out++ = Time(i) * perAttack_;
        for (; i < std::min(end, sustainFrom_); ++i) *out++ = Decaying(Time(i));
        for (; i < std::min(end, letGo_); ++i) *out++ = env_.sustain;
        // The release starts from the level the note had when it was let go.
        for (; i < end; ++i) {
            const float k = std::min(1.0f, (Time(i) - length_) * perRelease_);
            *out++ = held_ * (1.0f - k) * (1.0f - k);
        }
    }

  private:
    static float Time(std::size_t i) { return static_cast<float>(i) * kSecondsPerSample; }
    // The first sample whose time passes the test (the times only grow).
    template <class Test>
    static std::size_t FirstSample(Test passes) {
        std::size_t lo = 0, hi = 1;
        while (!passes(Time(hi))) hi *= 2;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (passes(Time(mid))) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }
    [[nodiscard]] float Decaying(float t) const {
        const float k = (t - env_.attack) * perDecay_;
        return std::max(0.0f, 1.0f + (env_.sustain - 1.0f) * (1.0f - (1.0f - k) * (1.0f - k)));
    }
    [[nodiscard]] float HeldLevel(float t) const {
        if (t < env_.attack) return t * perAttack_;
        if (t < env_.attack + env_.decay) return Decaying(t);
        return std::max(0.0f, env_.sustain);
    }

    Adsr env_;
    float length_;
    float perAttack_, perDecay_, perRelease_;
    float held_;
    std::size_t letGo_;        // the first sample of the release
    std::size_t decayFrom_;    // the first of the decay
    std::size_t sustainFrom_;  // the first of the sustain
};

// Runs a stateful per-sample filter over the buffer. For loops the filter first runs over the last
// `warmUp` samples, so the state at the start of the kept pass is (to far below a 16-bit step) the one
// the end of the loop leaves, which keeps the seam smooth.
template <class Step>
void Process(std::vector<float>& buffer, bool wrap, std::size_t warmUp, Step step) {
    if (wrap) {
        for (std::size_t i = buffer.size() - std::min(warmUp, buffer.size()); i < buffer.size(); ++i)
            (void)step(buffer[i]);
    }
    for (float& v : buffer) v = step(v);
}

// Samples after which a filter state that shrinks by `factor` every `period` samples has fallen below a
// millionth of itself (-120 dB: far under a 16-bit step), which is as long as a loop's warm-up needs.
std::size_t SamplesToFade(float factor, std::size_t period) {
    if (factor <= 0.0f) return period;
    if (factor >= 1.0f) return SIZE_MAX;
    return period * static_cast<std::size_t>(std::ceil(std::log(1e-6f) / std::log(factor)));
}

}  // namespace

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Synth::Synth(float seconds, std::uint32_t seed)
    : buffer_(static_cast<std::size_t>(std::max(0.0f, seconds) * kRate), 0.0f),
      state_(seed == 0 ? 1u : seed) {}

float Synth::NextRandom() {
    // xorshift32: small, fast and repeatable, so clips are the same on every run.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void Synth::AddBlock(std::size_t at, const float* values, std::size_t count) {
    const std::size_t size = buffer_.size();
    for (std::size_t done = 0; done < count;) {
        if (at >= size) {
            if (!wrap_ || size == 0) return;
            at %= size;
        }
        const std::size_t run = std::min(count - done, size - at);
        float* out = buffer_.data() + at;
        for (std::size_t k = 0; k < run; ++k) out[k] += values[done + k];
        done += run;
        at += run;
    }
}

template <class Shape>
void Synth::AddNote(std::size_t first, std::size_t count, const Adsr& env, float length, Shape&& shape) {
    const NoteEnvelope envelope(env, length);
    std::array<float, NoteEnvelope::kBlock> block{};
    for (std::size_t from = 0; from < count; from += block.size()) {
        const std::size_t n = std::min(block.size(), count - from);
        envelope.Fill(from, n, block.data());
        shape(from, std::span<float>(block.data(), n));
        AddBlock(first + from, block.data(), n);
    }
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
    const WaveTable& table = WaveTable::Of(wave);
    double step = static_cast<double>(pitch.from) / kRate;  // cycles per sample
    double phase = 0.0;
    AddNote(first, count, env, length, [&](std::size_t from, std::span<float> block) {
        // Copies, which the compiler keeps in registers through the block.
        double p = phase, s = step;
        for (std::size_t k = 0; k < block.size(); ++k) {
            p += s;
            if (p >= 1.0) p -= 1.0;  // a step is under one cycle
            if (from + k < glideSamples) s *= glidePerSample;
            block[k] = gain * block[k] * table.At(static_cast<float>(p));
        }
        phase = p;
        step = s;
    });
}

void Synth::Bell(float start, float length, float hz, float ratio, float index, Adsr env, float gain) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>((length + env.release) * kRate);
    const float total = length + env.release;
    const WaveTable& sine = WaveTable::Of(Wave::Sine);
    // Cycles per sample, as fractions: the phases below then need one subtraction at most.
    const double carrierStep = Fraction(hz / kRate), modulatorStep = Fraction(hz * ratio / kRate);
    double carrier = 0.0, modulator = 0.0;
    // The modulation depth (in cycles of the carrier) decays as exp(-4 t / total), kept as a running product.
    const float depthInCycles = index / kTwoPi;
    const float decayPerSample = std::exp(-4.0f / (total * kRate));
    float decay = 1.0f;
    AddNote(first, count, env, length, [&](std::size_t, std::span<float> block) {
        // Copies, which the compiler keeps in registers through the block.
        double c = carrier, m = modulator;
        float d = decay;
        for (float& level : block) {
            c += carrierStep;
            if (c >= 1.0) c -= 1.0;
            m += modulatorStep;
            if (m >= 1.0) m -= 1.0;
            const float depth = depthInCycles * (0.25f + 0.75f * d);
            d *= decayPerSample;
            const float v =
                SinCycles(sine, static_cast<float>(c) + depth * SinCycles(sine, static_cast<float>(m)));
            level = gain * level * v;
        }
        carrier = c;
        modulator = m;
        decay = d;
    });
}

void Synth::Noise(float start, float length, float lowHz, float highHz, float highHzEnd, Adsr env,
                  float gain) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>((length + env.release) * kRate);
    float lp = 0.0f, lp2 = 0.0f, hpIn = 0.0f, hpOut = 0.0f, a = 0.0f;
    const float hpA = 1.0f / (1.0f + kTwoPi * lowHz / kRate);
    AddNote(first, count, env, length, [&](std::size_t from, std::span<float> block) {
        for (std::size_t k = 0; k < block.size(); ++k) {
            const std::size_t i = from + k;
            const float t = static_cast<float>(i) * kSecondsPerSample;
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
            block[k] = gain * block[k] * hpOut;
        }
    });
}

void Synth::LowPass(float hz) {
    const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
    float state = 0.0f;
    Process(buffer_, wrap_, SamplesToFade(1.0f - a, 1), [&](float v) {
        state += a * (v - state);
        return state;
    });
}

void Synth::Echo(float delaySeconds, float feedback, float mix) {
    const auto delay = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * kRate));
    std::vector<float> line(delay, 0.0f);
    std::size_t at = 0;
    Process(buffer_, wrap_, SamplesToFade(feedback, delay), [&](float v) {
        const float delayed = line[at];
        line[at] = v + delayed * feedback;
        if (++at == delay) at = 0;
        return v + delayed * mix;
    });
}

void Synth::Reverb(float roomSize, float mix) {
    // Four damped comb filters in parallel, then two all-pass filters in series. Fixed-size arrays let
    // the compiler unroll the filters' loops.
    constexpr std::array<std::size_t, 4> kCombLengths = {1557, 1617, 1491, 1422};
    constexpr std::array<std::size_t, 2> kAllpassLengths = {556, 441};
    struct DelayLine {
        std::vector<float> samples;
        std::size_t at = 0;
        void Advance() {
            if (++at == samples.size()) at = 0;
        }
    };
    std::array<DelayLine, 4> combs;
    std::array<float, 4> damp{};
    std::array<DelayLine, 2> allpass;
    for (std::size_t k = 0; k < combs.size(); ++k) combs[k].samples.assign(kCombLengths[k], 0.0f);
    for (std::size_t k = 0; k < allpass.size(); ++k) allpass[k].samples.assign(kAllpassLengths[k], 0.0f);
    const float feedback = 0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    // The damping keeps low sound at full strength, so the longest comb's feedback sets the fading.
    const std::size_t warmUp =
        SamplesToFade(feedback, *std::max_element(kCombLengths.begin(), kCombLengths.end())) +
        kAllpassLengths[0] + kAllpassLengths[1];
    Process(buffer_, wrap_, warmUp, [&](float v) {
        float wet = 0.0f;
        for (std::size_t k = 0; k < combs.size(); ++k) {
            float& slot = combs[k].samples[combs[k].at];
            const float out = slot;
            damp[k] = out * 0.6f + damp[k] * 0.4f;
            slot = v * 0.25f + damp[k] * feedback;
            combs[k].Advance();
            wet += out;
        }
        for (DelayLine& line : allpass) {
            float& slot = line.samples[line.at];
            const float buffered = slot;
            slot = wet + buffered * 0.5f;
            line.Advance();
            wet = buffered - wet;
        }
        return v * (1.0f - mix * 0.5f) + wet * mix;
    });
}

AudioClip Synth::ToClip(float peak, bool loop) const {
    assert(peak > 0.0f && peak < 1.0f && "Synth::ToClip: the peak must stay below full scale");
    // Worked out sample by sample from the buffer, without a float copy of it (3.7 MB for the music).
    // Any constant offset is removed, so the clip starts and ends at silence.
    double sum = 0.0;
    for (float v : buffer_) sum += v;
    const auto mean = static_cast<float>(buffer_.empty() ? 0.0 : sum / static_cast<double>(buffer_.size()));
    const std::size_t size = buffer_.size();
    const std::size_t fadeIn = loop ? 0 : std::min(size, static_cast<std::size_t>(0.002f * kRate));
    const std::size_t fadeOut = loop ? 0 : std::min(size, static_cast<std::size_t>(0.010f * kRate));
    const auto shaped = [&](std::size_t i) {
        float v = buffer_[i] - mean;
        if (i < fadeIn) v *= static_cast<float>(i) / static_cast<float>(fadeIn);
        if (const std::size_t fromEnd = size - 1 - i; fromEnd < fadeOut)
            v *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        return v;
    };
    float highest = 0.0f;
    for (std::size_t i = 0; i < size; ++i) highest = std::max(highest, std::abs(shaped(i)));
    const float gain = highest > 0.0f ? peak / highest : 0.0f;
    AudioClip clip;
    clip.samples.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lrint(std::clamp(shaped(i) * gain, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace blockhat::sound
