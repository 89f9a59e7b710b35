// Lays out the two share buttons (Facebook, Twitter) side by side, each with its reward badge.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace blockhat {

// A row called "ShareButtons" under parent at `at`, 8.8 by 2.0 world units on a light card. withPicture makes
// the buttons attach the picture of the current game (such shares earn no reward and show no badge).
engine::GameObject& BuildShareButtons(engine::GameObject& parent, engine::Vec2 at, bool withPicture);

}  // namespace blockhat
