// The hex piece shape BlockT: four cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockT : public BlockInfo {
  public:
    BlockT() : BlockInfo(1, {Hex(0, 0, 0), Hex(0, -1, 1), Hex(-1, 1, 0), Hex(-1, 0, 1)}, 20) {}
};

}  // namespace blockhat
