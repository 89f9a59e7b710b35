// Fills a mode card's "Preview" object with the bomb mode's moving picture.
#pragma once

#include "engine/GameObject.h"

namespace blockhat {

class AnimBombMode;

// Adds to `preview` a drawn bomb piece (three cells and a bomb carrying its counter, about 2.4 world
// units across, centred on the object) and the AnimBombMode that counts it down. Call it while the card
// is being built; the animation starts when the card is shown.
AnimBombMode& BuildBombModePreview(engine::GameObject& preview);

}  // namespace blockhat
