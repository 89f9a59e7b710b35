// The hex piece shape BlockX: five cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockX : public BlockInfo {
  public:
    BlockX() : BlockInfo(1, {Hex(-1, 0, 1), Hex(-1, 1, 0), Hex(0, 0, 0), Hex(1, -1, 0), Hex(1, 0, -1)}, 6) {}
};

}  // namespace blockhat
