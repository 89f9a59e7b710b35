// The hex piece shape BlockOne: one cell.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockOne : public BlockInfo {
  public:
    BlockOne() : BlockInfo(1, {Hex(0, 0, 0)}, 20) {}
};

}  // namespace blockhat
