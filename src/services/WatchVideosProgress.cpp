// How many rewarded videos the player has watched towards a reward that needs several, kept in a setting.
#include "services/WatchVideosProgress.h"

#include "engine/storage/SettingsStore.h"

#include <fmt/format.h>

#include <cassert>

namespace blockhat {

WatchVideosProgress::WatchVideosProgress(std::string storedKey, int numVideos)
    : key_(std::move(storedKey)), needed_(numVideos), current_(engine::PlayerPrefs::GetInt(key_, 0)) {
    assert(!key_.empty() && "the watch-videos count needs its settings key");
    assert(needed_ >= 1 && "at least one video is needed");
}

WatchVideosProgress::Outcome WatchVideosProgress::OnVideoFinished(bool rewarded) {
    if (!rewarded) return Outcome::NothingChanged;
    current_ += 1;
    engine::PlayerPrefs::SetInt(key_, current_);
    if (current_ < needed_) return Outcome::Counted;
    current_ = 0;
    engine::PlayerPrefs::SetInt(key_, 0);
    return Outcome::RewardDue;
}

std::string WatchVideosProgress::ProgressText() const {
    return fmt::format("{}/{}", current_, needed_);
}

}  // namespace blockhat
