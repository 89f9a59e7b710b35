// What a hat award is for, and the claim names that analytics and rewarded-video placements use.
#include "services/app/ClaimType.h"

namespace blockhat {

std::string_view ClaimName(ClaimType type) {
    switch (type) {
        case ClaimType::DailyGift:
            return "daily_gift";
        case ClaimType::FreeGift:
            return "free_gift";
        case ClaimType::VideoGift:
            return "video_gift";
        case ClaimType::DailyMode:
            return "daily_mode";
        case ClaimType::Reach1000:
            return "reach_1000";
        case ClaimType::Share:
            return "share";
    }
    return "free_gift";
}

}  // namespace blockhat
