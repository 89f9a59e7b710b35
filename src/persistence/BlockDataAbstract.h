// The empty base of the two saved piece records, so that one array type can carry either.
#pragma once

namespace blockhat {

struct BlockDataAbstract {
    friend bool operator==(const BlockDataAbstract&, const BlockDataAbstract&) = default;
};

}  // namespace blockhat
