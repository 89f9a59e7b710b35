// Fills the rotate-mode card's "Preview" object with its drawn piece and rotate icon, animated.
#pragma once

#include "engine/GameObject.h"

namespace blockhat {

// `preview` is the card's empty "Preview" object, about 4 world units across at scale 1: it gets a
// "Stage" child in card units holding the piece and the icon, and the AnimRotateMode component.
void BuildRotateModePreview(engine::GameObject& preview);

}  // namespace blockhat
