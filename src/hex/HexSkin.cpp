// Choosing the sprites of hex cells from the resource registry.
#include "hex/HexSkin.h"

namespace blockhat {

int HexSkin::skinIndex = 0;
bool HexSkin::isDay = false;

CellSkin HexSkin::Current() {
    return CellSkin(kFolder, skinIndex, isDay, fallbackTint);
}

HexSkin::Design HexSkin::CellDesign(int shapeIndex) {
    return Current().Cell(shapeIndex);
}

HexSkin::Design HexSkin::BackgroundDesign() {
    return Current().Background();
}

int HexSkin::NumTileColors() {
    return Current().NumTileColors();
}

}  // namespace blockhat
