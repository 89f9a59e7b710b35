// Lays out the game screen's gift progress bar: frame, fill, the gift icon with its glow, halo and stars.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace blockhat {

class GiftProgress;

// Builds the bar at `at` (world units), drawn at `scale`, under `parent` (nullptr: the scene root).
GiftProgress& BuildGiftProgress(engine::Vec3 at, float scale, engine::GameObject* parent = nullptr);

}  // namespace blockhat
