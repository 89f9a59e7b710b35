// One particle of a burst, as the drawing backend reads it.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    Color color = Color::White();
    float size = 0.1f;             // world units across
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second

    [[nodiscard]] bool alive() const { return age < lifetime; }
    // 0 at birth, 1 at the end of its life.
    [[nodiscard]] float progress() const { return lifetime > 0.0f ? Clamp01(age / lifetime) : 1.0f; }
};

}  // namespace engine
