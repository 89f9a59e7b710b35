// Moving a falling hex cell one frame.
#include "hex/HexFallingCell.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace blockhat {

void HexFallingCell::Update() {
    const float dt = engine::Time::deltaTime();
    velocity.y += kGravity * dt;
    engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    t.SetPosition(engine::Vec3(p.x + velocity.x * dt, p.y + velocity.y * dt, p.z));
    t.localEulerZ += angularVelocity * dt;
}

}  // namespace blockhat
