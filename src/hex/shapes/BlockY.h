// The hex piece shape BlockY: four cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockY : public BlockInfo {
  public:
    BlockY() : BlockInfo(1, {Hex(-1, 1, 0), Hex(0, -1, 1), Hex(0, 0, 0), Hex(1, 0, -1)}, 6) {}
};

}  // namespace blockhat
