// What the ad provider reports about one ad impression: where it came from and what it earned.
#pragma once

#include <string>

namespace blockhat {

struct AdImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string instanceId;
    std::string precision;
    // Revenue in US dollars as the provider writes it (decimal text); may fail to parse.
    std::string revenue;
};

}  // namespace blockhat
