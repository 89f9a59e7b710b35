// The hex piece shape BlockI: a straight line of four cells (constant s).
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockI : public BlockInfo {
  public:
    BlockI() : BlockInfo(2, {Hex(1, -2, 1), Hex(0, -1, 1), Hex(-1, 0, 1), Hex(-2, 1, 1)}, 20) {}
};

}  // namespace blockhat
