// What a hat award is for, and the claim names that analytics and rewarded-video placements use.
#pragma once

#include <cstdint>
#include <string_view>

namespace blockhat {

enum class ClaimType : std::int32_t {
    DailyGift = 0,
    FreeGift = 1,
    VideoGift = 2,
    DailyMode = 3,
    Reach1000 = 4,
    Share = 5,
};

// "daily_gift", "free_gift", "video_gift", "daily_mode", "reach_1000", "share".
[[nodiscard]] std::string_view ClaimName(ClaimType type);

}  // namespace blockhat
