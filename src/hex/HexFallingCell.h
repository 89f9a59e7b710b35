// A removed hex cell falling off the board: a free body under gravity that spins, with no collisions.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace blockhat {

// Units: world units and degrees, per second. The push of a removal (a force of about 1300 on a
// cell) is turned into a starting velocity by kForceToVelocity.
class HexFallingCell : public engine::Clonable<HexFallingCell> {
  public:
    static constexpr float kForceToVelocity = 1.0f / 200.0f;
    static constexpr float kTorqueToSpin = 8.0f;  // degrees per second per unit of torque
    static constexpr float kGravity = -30.0f;

    engine::Vec2 velocity;
    float angularVelocity = 0.0f;

    HexFallingCell() = default;
    HexFallingCell(engine::Vec2 force, float torque)
        : velocity(force * kForceToVelocity), angularVelocity(torque * kTorqueToSpin) {}

    void Update() override;
};

}  // namespace blockhat
