// The menu's share row sits beside the new-game button when that button is shown, and in the middle of the
// screen while it is hidden (it is hidden until a promoted game's picture has arrived, which may be never).
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace blockhat {

class ShareRowPlacement : public engine::Clonable<ShareRowPlacement> {
  public:
    // The button the row makes room for.
    engine::Ref<engine::GameObject> neighbour;
    // The row's local x beside the neighbour, and the local x that puts it in the middle of the screen.
    float besideX = 0.0f;
    float centredX = 0.0f;

    void Update() override;
};

}  // namespace blockhat
