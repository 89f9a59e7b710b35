// The hex piece shape BlockRect: a parallelogram of two by three cells.
#pragma once

#include "hex/BlockInfo.h"

namespace blockhat {

class BlockRect : public BlockInfo {
  public:
    BlockRect()
        : BlockInfo(2,
                    {Hex(0, -1, 1), Hex(0, 0, 0), Hex(0, 1, -1), Hex(1, -1, 0), Hex(1, 0, -1), Hex(1, 1, -2)},
                    4) {}
};

}  // namespace blockhat
