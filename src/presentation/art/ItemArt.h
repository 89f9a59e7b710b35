// Game items: the bomb (with room for its counter), the magic hat and wand, gift boxes and icons,
// and the seven ranking medals, lit and unlit.
#pragma once

#include "engine/image/Image.h"

namespace blockhat::art {

[[nodiscard]] engine::Image MakeBomb(int width, int height);
// A red glow ring shown behind a bomb whose counter is low.
[[nodiscard]] engine::Image MakeBombWarning(int width, int height);
// The burst shown when a game is lost to a bomb.
[[nodiscard]] engine::Image MakeBombExploded(int width, int height);
[[nodiscard]] engine::Image MakeMagicHat(int width, int height);
[[nodiscard]] engine::Image MakeWand(int width, int height);
[[nodiscard]] engine::Image MakeGiftBox(int width, int height);
// The box in two parts that line up at the same size: the open body, and the lid with its bow.
[[nodiscard]] engine::Image MakeGiftBoxBody(int width, int height);
[[nodiscard]] engine::Image MakeGiftBoxLid(int width, int height);
// The small gift of the progress bar and buttons; disabled is the greyed look.
[[nodiscard]] engine::Image MakeGiftIcon(int width, int height, bool enabled);
// Medal 0 (the lowest) to 6 (the highest).
inline constexpr int kMedalCount = 7;
[[nodiscard]] engine::Image MakeMedal(int width, int height, int index, bool lit);

}  // namespace blockhat::art
