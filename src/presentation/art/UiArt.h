// Interface parts: rounded buttons and pop-up panels (nine-slice friendly), banners, the progress
// bar, and the game's backgrounds.
#pragma once

#include "engine/image/Image.h"
#include "presentation/art/Paint.h"

namespace blockhat::art {

// A raised pill button with a darker lip underneath; its corners fit a nine-slice border of
// height / 2.
[[nodiscard]] engine::Image MakeButton(int width, int height, Rgbaf colour);
// A round button that icons are drawn on.
[[nodiscard]] engine::Image MakeRoundButton(int width, int height, Rgbaf colour);
// A pop-up panel with a soft shadow; dark for the night look, light otherwise.
[[nodiscard]] engine::Image MakePanel(int width, int height, bool dark);
// A ribbon banner with folded tails, for celebration titles drawn over it.
[[nodiscard]] engine::Image MakeBanner(int width, int height, Rgbaf colour);
[[nodiscard]] engine::Image MakeProgressFrame(int width, int height);
[[nodiscard]] engine::Image MakeProgressFill(int width, int height, Rgbaf colour);
// Full-screen backgrounds, drawn small and stretched: smooth gradients with a soft vignette.
[[nodiscard]] engine::Image MakeBackground(int width, int height, bool night);
// The keyboard focus ring: a bright band between two dark ones on a rounded frame, see-through inside,
// for a nine-slice border of 44 pixels at 128 x 128; the dark band ends 15/100 of the height inside.
[[nodiscard]] engine::Image MakeFocusRing(int width, int height);
// A plain white square for tinted backdrops and bars.
[[nodiscard]] engine::Image MakeWhite(int width, int height);

}  // namespace blockhat::art
