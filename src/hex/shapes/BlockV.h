// The hex piece shape BlockV: a V of five cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockV : public BlockInfo {
  public:
    BlockV() : BlockInfo(2, {Hex(0, -2, 2), Hex(0, -1, 1), Hex(0, 0, 0), Hex(1, -1, 0), Hex(2, -2, 0)}, 4) {}
};

}  // namespace blockhat
