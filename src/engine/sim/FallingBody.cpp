// Integration of falling bodies.
#include "engine/sim/FallingBody.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// Turns pushes into motion. Impulses change the velocity at once, while Force-mode pushes add up
// until Step applies their sum for kForceStep, whatever the frame's length: a force of 10 on mass
// 2 adds 0.1.
void FallingBody::AddForce(Vec2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        velocity += force / mass;
    } else {
        pendingForce_ += force;
    }
}

void FallingBody::AddTorque(float torque, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        angularVelocity += torque / inertia * kRad2Deg;
    } else {
        pendingTorque_ += torque;
    }
}

void FallingBody::Step(float seconds) {
    if (!simulated) return;
    velocity += pendingForce_ / mass * kForceStep;
    angularVelocity += pendingTorque_ / inertia * kForceStep * kRad2Deg;
    pendingForce_ = {};
    pendingTorque_ = 0.0f;
    // The pushes are already used up by now; without elapsed time only gravity and movement are
    // left out.
    if (seconds <= 0.0f) return;

    velocity += kGravity * gravityScale * seconds;
    Transform& t = transform();
    const Vec3 p = t.position();
    t.SetPosition({p.x + velocity.x * seconds, p.y + velocity.y * seconds, p.z});
    t.SetEulerZ(t.eulerZ() + angularVelocity * seconds);
}

void FallingBody::Update() {
    Step(Time::deltaTime());
}

}  // namespace engine
