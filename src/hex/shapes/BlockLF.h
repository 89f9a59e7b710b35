// The hex piece shape BlockLF: four cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockLF : public BlockInfo {
  public:
    BlockLF() : BlockInfo(1, {Hex(0, 0, 0), Hex(0, 1, -1), Hex(-1, 0, 1), Hex(0, -1, 1)}, 20) {}
};

}  // namespace blockhat
