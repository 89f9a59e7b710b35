// The hex piece shape BlockL: four cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockL : public BlockInfo {
  public:
    BlockL() : BlockInfo(1, {Hex(0, 0, 0), Hex(0, 1, -1), Hex(-1, 1, 0), Hex(0, -1, 1)}, 20) {}
};

}  // namespace blockhat
