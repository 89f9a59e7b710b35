// Seedable random numbers with the game's ranges.
#include "engine/Random.h"

namespace engine {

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
