// The list of every procedural sprite the game uses: its resource path, its size at the reference
// resolution (1080 x 1920), and the function that draws it at any size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Image.h"

namespace blockhat::art {

struct SpriteSpec {
    SpriteSpec(std::string resourcePath, int baseWidth, int baseHeight, int sliceBorder,
               std::function<engine::Image(int width, int height)> make);

    std::string path;  // resource path, e.g. "Skin Shape/1010/0_3"
    int width = 0;     // pixel size at scale 1 (a board cell is 128 px high)
    int height = 0;
    // For nine-slice sprites (buttons, panels, bars): the corner size in pixels at scale 1 that must
    // not stretch; 0 for a sprite drawn whole.
    int sliceBorder = 0;
    std::function<engine::Image(int width, int height)> make;
    // Whether `make` at another size of the same proportions draws the same picture scaled (true for
    // art laid out in units of the picture's size). A panel keeps its corners' pixel size instead, so
    // it is drawn at its own size and resized.
    bool drawsScaled = true;
};

class ArtCatalog {
  public:
    // How many pixels of a sprite at scale 1 make one world unit when it is drawn at its natural size.
    static constexpr float kPixelsPerUnit = 100.0f;

    // Every sprite, in a stable order; resource paths are unique.
    [[nodiscard]] static const std::vector<SpriteSpec>& Sprites();
    // The sprite with this resource path, or nullptr.
    [[nodiscard]] static const SpriteSpec* Find(std::string_view path);
    // Draws a sprite at scale times its base size (at least 1 x 1 pixel).
    [[nodiscard]] static engine::Image Render(const SpriteSpec& sprite, float scale = 1.0f);

    // Draws every sprite at the given scale, in the order of Sprites(), spreading the work over
    // `threads` worker threads (0: as many as the machine has, at most 8). The makers share no state.
    [[nodiscard]] static std::vector<engine::Image> RenderAll(float scale = 1.0f, unsigned threads = 0);

    // Resource folders of the cell skins, and how many skins each has.
    static constexpr std::string_view kSquareSkinFolder = "Skin Shape/1010/";
    static constexpr std::string_view kHexSkinFolder = "Skin Shape/Hex/";
    static constexpr int kSkinCount = 3;
    // The skin whose cells also carry a symbol per colour, for players who tell colours apart poorly.
    static constexpr int kColourBlindSkin = 2;
    // The nine piece colours, by colour index.
    [[nodiscard]] static const std::vector<std::string_view>& PieceColours();
};

}  // namespace blockhat::art
