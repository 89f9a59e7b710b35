// The hex piece shape BlockTLong2: five cells: the origin beside a line of four.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockTLong2 : public BlockInfo {
  public:
    BlockTLong2()
        : BlockInfo(2, {Hex(0, 0, 0), Hex(1, -2, 1), Hex(1, -1, 0), Hex(1, 0, -1), Hex(1, 1, -2)}, 4) {}
};

}  // namespace blockhat
