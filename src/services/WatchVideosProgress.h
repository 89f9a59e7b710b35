// How many rewarded videos the player has watched towards a reward that needs several, kept in a setting.
#pragma once

#include <string>

namespace blockhat {

// The counting behind the watch-videos pop-up: each video closed with its reward adds one and stores it;
// the video that reaches the number needed pays the reward and sets the stored count back to 0. A video
// closed without the reward changes nothing. The count survives closing the pop-up and restarts.
class WatchVideosProgress {
  public:
    // storedKey is the pop-up's own settings key; numVideos (at least 1) the videos needed.
    WatchVideosProgress(std::string storedKey, int numVideos);

    enum class Outcome { NothingChanged, Counted, RewardDue };
    // One video finished; rewarded is the video's reward flag.
    Outcome OnVideoFinished(bool rewarded);

    [[nodiscard]] int currentNumVideos() const { return current_; }
    [[nodiscard]] int numVideos() const { return needed_; }
    [[nodiscard]] bool IsComplete() const { return current_ >= needed_; }
    // "current/needed", the progress text.
    [[nodiscard]] std::string ProgressText() const;

  private:
    std::string key_;
    int needed_;
    int current_;
};

}  // namespace blockhat
