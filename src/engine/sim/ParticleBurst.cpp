// Emission and simulation of particle bursts.
#include "engine/sim/ParticleBurst.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sim/FallingBody.h"

namespace engine {

// Throws particles with randomly drawn motion, then ages and moves them each frame until they die.
// A copy takes the settings and the seed but no living particles, and its generator starts afresh,
// so a seeded copy repeats the sequence from its beginning.
ParticleBurst::ParticleBurst(const ParticleBurst& other)
    : Clonable<ParticleBurst>(other),
      settings(other.settings),
      playOnAwake(other.playOnAwake),
      destroyWhenDone(other.destroyWhenDone),
      seed_(other.seed_),
      rng_(other.seed_.value_or(0u)) {}

float ParticleBurst::Draw(float lo, float hi) {
    // Equal or reversed bounds give lo without using up a random number, so making a setting fixed
    // shifts the later draws of a seeded burst.
    if (hi <= lo) return lo;
    return seed_ ? rng_.Range(lo, hi) : Random::Range(lo, hi);
}

void ParticleBurst::Emit() {
    Emit(settings.count);
}

void ParticleBurst::Emit(int count) {
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        // The order of the draws (angle, speed, lifetime, spin) decides what a seed produces;
        // reordering them changes seeded bursts.
        const float angle = (settings.directionDegrees +
                             Draw(-settings.spreadDegrees * 0.5f, settings.spreadDegrees * 0.5f)) *
                            kDeg2Rad;
        const float speed = Draw(settings.speedMin, settings.speedMax);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = Draw(settings.lifetimeMin, settings.lifetimeMax);
        p.size = settings.sizeStart;
        p.color = settings.colorStart;
        p.angularVelocity = Draw(-settings.angularSpeedMax, settings.angularSpeedMax);
        particles_.push_back(p);
    }
    everEmitted_ = everEmitted_ || count > 0;
}

void ParticleBurst::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const Vec2 gravity = FallingBody::kGravity * settings.gravityScale;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        const float t = p.progress();
        p.size = Lerp(settings.sizeStart, settings.sizeEnd, t);
        p.color = Color::Lerp(settings.colorStart, settings.colorEnd, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return !p.alive(); });
}

void ParticleBurst::Awake() {
    if (playOnAwake) Emit();
}

void ParticleBurst::Update() {
    Simulate(Time::deltaTime());
    // everEmitted_ keeps an object whose burst has not been thrown yet from being destroyed on its
    // first update.
    if (destroyWhenDone && everEmitted_ && particles_.empty()) GameObject::Destroy(gameObject());
}

}  // namespace engine
