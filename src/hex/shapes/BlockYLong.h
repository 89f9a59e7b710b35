// The hex piece shape BlockYLong: five cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockYLong : public BlockInfo {
  public:
    BlockYLong()
        : BlockInfo(2, {Hex(-2, 0, 2), Hex(-1, 0, 1), Hex(0, 0, 0), Hex(0, 1, -1), Hex(1, -1, 0)}, 4) {}
};

}  // namespace blockhat
