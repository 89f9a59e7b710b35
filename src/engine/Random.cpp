// Seedable random numbers with the game's ranges.
#include "engine/Random.h"

namespace engine {

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = gen_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Rng::Value() {
    // 24 random bits map exactly onto the float grid of [0, 1].
    return static_cast<float>(gen_() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Rng::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Rng& Random::Shared() {
    static Rng shared;
    return shared;
}

}  // namespace engine
