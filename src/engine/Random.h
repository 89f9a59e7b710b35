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
    int Range(int minInclusive, int maxExclusive);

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
    static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Shared().Range(minInclusive, maxInclusive);
    }
    static float value() { return Shared().Value(); }
};

}  // namespace engine
