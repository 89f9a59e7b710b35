// Choosing the sprites of hex cells from the resource registry.
#include "hex/HexSkin.h"

#include <fmt/format.h>

#include "engine/render/ResourceRegistry.h"

namespace blockhat {

int HexSkin::skinIndex = 0;
bool HexSkin::isDay = false;

namespace {

std::string CellSpritePath(int skin, int n) {
    return fmt::format("{}{}_{}", HexSkin::kFolder, skin, n);
}

engine::Color FromRgb(int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

}  // namespace

HexSkin::Design HexSkin::CellDesign(int shapeIndex) {
    const auto& registry = engine::ResourceRegistry::Shared();
    Design design;
    design.sprite = CellSpritePath(skinIndex, 0);
    if (shapeIndex >= 0 && shapeIndex < NumTileColors()) {
        const std::string own = CellSpritePath(skinIndex, shapeIndex);
        if (registry.HasSprite(own)) design.sprite = own;
    }
    return design;
}

HexSkin::Design HexSkin::BackgroundDesign() {
    const auto& registry = engine::ResourceRegistry::Shared();
    const std::string theme = fmt::format("{}{}_theme_{}", kFolder, skinIndex, isDay ? 1 : 0);
    Design design;
    if (registry.HasSprite(theme)) {
        design.sprite = theme;
        return design;
    }
    design.sprite = CellSpritePath(skinIndex, 0);
    design.color = isDay ? FromRgb(0xDA, 0xDA, 0xDA) : FromRgb(0x44, 0x44, 0x44);
    return design;
}

int HexSkin::NumTileColors() {
    const auto& registry = engine::ResourceRegistry::Shared();
    int count = 0;
    while (count < 10 && registry.HasSprite(CellSpritePath(skinIndex, count))) ++count;
    return count > 0 ? count : 1;
}

}  // namespace blockhat
