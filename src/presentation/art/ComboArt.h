// The combo pictures shown when 2, 3, 4 or 5 and more lines clear at once: a coloured burst with
// "x2", "x3", "x4" or "x5+" in bold vector strokes. Each count has two variants to pick from.
#pragma once

#include "engine/image/Image.h"

namespace blockhat::art {

inline constexpr int kComboVariants = 2;
// lines: 2 to 5 (5 stands for five and more); variant: 0 or 1.
[[nodiscard]] engine::Image MakeComboPicture(int width, int height, int lines, int variant);

}  // namespace blockhat::art
