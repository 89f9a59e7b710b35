// Seedable random numbers with the game's ranges: integer ranges exclude their upper end.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// One random stream. The distributions are our own so that a seed gives the same
// numbers with every standard library (libstdc++ and libc++ differ in theirs).
class Rng {
  public:
    explicit Rng(std::uint32_t seed = 5489u) : gen_(seed) {}

    void Seed(std::uint32_t seed) { gen_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    // Inline and in 32 bits: the rules draw many times a turn, a 32-bit remainder costs a fraction of a
    // 64-bit one, and where a range is a constant the compiler makes it a multiplication.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        // Any two ints are less than 2^32 apart, so the span fits 32 bits.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Rejection sampling keeps the draw exactly uniform: draws at or above the largest multiple of
        // the span below 2^32 are drawn again ((0 - span) % span is 2^32 % span in 32-bit arithmetic).
        const std::uint32_t limit = 0u - ((0u - span) % span);
        std::uint32_t draw = 0;
        do {
            draw = static_cast<std::uint32_t>(gen_());
        } while (limit != 0 && draw >= limit);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + (draw % span));
    }

    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

    // Uniform float in [0, 1].
    float Value();

  private:
    std::mt19937 gen_;
};

// The process-wide generator that game code draws from (Random.Range in the rules).
class Random {
  public:
    static Rng& Shared();
    static void InitState(std::uint32_t seed) { Shared().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Shared().Range(minInclusive, maxInclusive);
    }
    static float value() { return Shared().Value(); }
};

}  // namespace engine
