// A component that throws out a burst of particles from its object and moves them until they die.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/sim/Particle.h"

namespace engine {

struct BurstSettings {
    int count = 20;
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    // Directions are spread evenly at random over `spreadDegrees` around `directionDegrees` (0 = +x).
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    float lifetimeMin = 0.5f;
    float lifetimeMax = 1.0f;
    float sizeStart = 0.2f;
    float sizeEnd = 0.0f;
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0.0f);
    // Multiplies the world gravity of falling bodies.
    float gravityScale = 0.0f;
    float angularSpeedMax = 0.0f;  // degrees per second, drawn from [-max, max]
    // How every particle is drawn: this registry sprite, `size` across, turned by its rotation and tinted
    // by its colour, sorted like a sprite renderer on this layer and order. Bursts celebrate things on the
    // board, so by default they draw above the pieces.
    std::string sprite = "Sprites/Effect/Dot";
    std::string sortingLayerName = "BlockEffect";
    int sortingOrder = 0;
};

// Particles are simulated in world space with the scaled frame time, and keep moving where they were
// thrown even if the object moves. With `playOnAwake` the burst is thrown when the object first becomes
// active; with `destroyWhenDone` the object is destroyed once its last particle has died.
class ParticleBurst : public Clonable<ParticleBurst> {
  public:
    explicit ParticleBurst(BurstSettings burstSettings = {}, std::optional<std::uint32_t> seed = std::nullopt)
        : settings(burstSettings), seed_(seed), rng_(seed.value_or(0u)) {}
    ParticleBurst(const ParticleBurst& other);

    BurstSettings settings;
    bool playOnAwake = false;
    bool destroyWhenDone = false;

    // Throws `settings.count` particles from the object's world position (added to living ones).
    void Emit();
    void Emit(int count);
    // Removes every particle.
    void Clear() { particles_.clear(); }
    [[nodiscard]] bool isPlaying() const { return !particles_.empty(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    // Moves, ages and fades the particles by `seconds`; dead ones are dropped.
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;

  private:
    [[nodiscard]] float Draw(float lo, float hi);

    std::optional<std::uint32_t> seed_;  // without a seed the shared generator is used
    Rng rng_;
    std::vector<Particle> particles_;
    bool everEmitted_ = false;
};

}  // namespace engine
