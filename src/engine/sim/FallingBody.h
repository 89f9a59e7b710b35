// A body that falls under gravity and turns, pushed by forces and torques; it collides with nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ForceMode {
    Force,    // acts over one physics step (kForceStep seconds): velocity += force / mass * kForceStep
    Impulse,  // acts at once: velocity += force / mass
};

// Integrated every frame in Update with the scaled frame time (semi-implicit Euler: velocity first,
// then position), so it freezes while timeScale is 0. Forces and torques given with AddForce/AddTorque
// are applied at the next integration.
class FallingBody : public Clonable<FallingBody> {
  public:
    // The time a force given in Force mode pushes for: one step of a 50 Hz physics clock.
    static constexpr float kForceStep = 0.02f;
    // World gravity in units per second squared (y points up).
    static constexpr Vec2 kGravity{0.0f, -9.81f};

    // Off: the body stays where it is and keeps what was added for when it is switched on.
    bool simulated = true;
    Vec2 velocity;
    // Degrees per second, counter-clockwise positive.
    float angularVelocity = 0.0f;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    // Rotational inertia; the default is that of a unit square of mass 1 (m (w^2 + h^2) / 12).
    float inertia = 1.0f / 6.0f;

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Counter-clockwise positive; the angular velocity grows by torque / inertia (radians) per second of
    // push.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // Advances the body by `seconds` (Update calls it with the frame's scaled time).
    void Step(float seconds);
    void Update() override;

  private:
    Vec2 pendingForce_;
    float pendingTorque_ = 0.0f;
};

}  // namespace engine
