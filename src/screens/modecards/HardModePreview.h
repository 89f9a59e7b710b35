// Fills the hard-mode card's "Preview" object with three drawn hard pieces that take turns, animated.
#pragma once

#include "engine/GameObject.h"

namespace blockhat {

// `preview` is the card's empty "Preview" object, about 4 world units across at scale 1: it gets a
// "Stage" child in card units, clipped to the card's middle, holding three pieces of the hard table,
// and the AnimHardMode component.
void BuildHardModePreview(engine::GameObject& preview);

}  // namespace blockhat
