// The back key (Escape, and a phone's back button): the newest open screen that takes it acts on it.
#pragma once

namespace blockhat {

// A pop-up closes (one per press), the menu asks whether to exit, the game screen opens its pause.
// Answers whether a screen took the key.
bool HandleBackKey();

}  // namespace blockhat
