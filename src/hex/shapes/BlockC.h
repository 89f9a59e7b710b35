// The hex piece shape BlockC: an arch of four cells around an empty origin.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockC : public BlockInfo {
  public:
    BlockC() : BlockInfo(1, {Hex(0, 1, -1), Hex(-1, 0, 1), Hex(-1, 1, 0), Hex(1, 0, -1)}, 20) {}
};

}  // namespace blockhat
