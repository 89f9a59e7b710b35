/*
 * Checks the neighbour on every Update and changes only the row's local x; a missing neighbour
 * counts as hidden.
 */
#include "screens/sharing/ShareRowPlacement.h"

namespace blockhat {

void ShareRowPlacement::Update() {
    const engine::GameObject* other = neighbour.get();
    const bool beside = other != nullptr && other->activeInHierarchy();
    engine::Vec3 at = transform().localPosition;
    at.x = beside ? besideX : centredX;
    transform().localPosition = at;
}

}  // namespace blockhat
