// Choosing the sprites of cells from the resource registry.
#include "core/CellSkin.h"

#include <fmt/format.h>

#include "engine/render/ResourceRegistry.h"

namespace blockhat {
namespace {

// Chooses cell sprites by building paths from folder, skin and colour index and asking the
// resource registry which of them exist. Nothing is cached: each lookup counts again, so the
// answers follow the registry as it stands. SquareSkin::Current packs the class-wide values into a
// temporary CellSkin per call, so a changed skin or theme shows at the next lookup, while cells
// already dressed keep their look until dressed again.
engine::Color FromRgb(int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

}  // namespace

CellSkin::CellSkin(std::string_view folder, int skin, bool isDay, engine::Color fallbackTint)
    : folder_(folder), skin_(skin), isDay_(isDay), fallbackTint_(fallbackTint) {}

std::string CellSkin::CellSpritePath(int n) const {
    // Skin 2 and colour 3 in the square folder give "Skin Shape/1010/2_3".
    return fmt::format("{}{}_{}", folder_, skin_, n);
}

std::string CellSkin::ThemeSpritePath(bool day) const {
    return fmt::format("{}{}_theme_{}", folder_, skin_, day ? 1 : 0);
}

int CellSkin::CountSprites() const {
    const auto& registry = engine::ResourceRegistry::Shared();
    // Counting stops at the first gap: with sprites 0, 1 and 3 the result is 2, and colour 3 falls
    // back to sprite 0.
    int count = 0;
    while (count < kMaxSprites && registry.HasSprite(CellSpritePath(count))) ++count;
    return count;
}

int CellSkin::NumTileColors() const {
    const int count = CountSprites();
    return count > 0 ? count : 1;
}

SkinDesign CellSkin::Cell(int shapeIndex) const {
    const int count = CountSprites();
    if (shapeIndex >= 0 && shapeIndex < count) {
        // A one-sprite skin is a white shape meant to be tinted.
        if (shapeIndex == 0 && count == 1) return {CellSpritePath(0), fallbackTint_};
        return {CellSpritePath(shapeIndex), engine::Color::White()};
    }
    // Negative indices and those at or past the count end here: colour 6 of a four-sprite skin is
    // sprite 0 in the tint.
    return {CellSpritePath(0), fallbackTint_};
}

SkinDesign CellSkin::Background() const {
    const std::string theme = ThemeSpritePath(isDay_);
    if (engine::ResourceRegistry::Shared().HasSprite(theme)) return {theme, engine::Color::White()};
    return {CellSpritePath(0), EmptyCellColor(isDay_)};
}

int CellSkin::CountSkins(std::string_view folder) {
    const auto& registry = engine::ResourceRegistry::Shared();
    // Only cell sprite 0 decides whether a skin exists; a folder with theme sprites alone counts
    // as none.
    int count = 0;
    while (count < kMaxSkins && registry.HasSprite(fmt::format("{}{}_0", folder, count))) ++count;
    return count;
}

engine::Color CellSkin::EmptyCellColor(bool isDay) {
    return isDay ? FromRgb(0xDA, 0xDA, 0xDA) : FromRgb(0x44, 0x44, 0x44);
}

CellSkin SquareSkin::Current() {
    return CellSkin(kFolder, skinIndex, isDay, fallbackTint);
}

}  // namespace blockhat
