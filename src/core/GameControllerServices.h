// What the turn loop asks of the application services (play counters, leaderboards, the rating prompt,
// the hat award screen). The game scene hands the controller an implementation; without one these
// steps are skipped.
#pragma once

#include "core/GameMode.h"
#include "engine/Math.h"

#include <string>

namespace blockhat {

class GameControllerServices {
  public:
    virtual ~GameControllerServices() = default;

    // Adds to the stored count of games played.
    virtual void AddNumGames(int num) = 0;
    // The play-event counters of a game started and a game finished.
    virtual void LogPlayOneGame(bool isHex, GameMode mode) = 0;
    virtual void LogFinishOneGame(bool isHex, GameMode mode) = 0;
    // Reports a score to a leaderboard when the player is signed in (an empty id posts nothing).
    virtual void PostScoreToLeaderboard(const std::string& leaderboardId, int score) = 0;
    // Once per install, while signed in: posts every best score (marks it done in "PostedAllScores").
    virtual void PostAllScoresOnce() = 0;
    // The rating prompt, when its rules say so; answers whether it showed.
    virtual bool ShowRateUs() = 0;
    // The tenth (0..10) of the board kind and mode's reference score that a final score reached.
    [[nodiscard]] virtual int GetScoresLayer(bool isHex, GameMode mode, int score) = 0;
    // Opens the award screen of one reward checkpoint (numHat hats flying from `from` at startScale);
    // false when no award screen could open.
    virtual bool ShowCheckpointHatAward(int numHat, engine::Vec3 from, float startScale) = 0;

    // Opens the daily login reward when one is due; answers whether it opened.
    virtual bool CheckDailyReward() { return false; }

    // The end-of-game screens. Each answers false when no such screen could open (a scene without
    // them); the controller then ends the game plainly.
    // A rewarded video is ready to be shown.
    [[nodiscard]] virtual bool IsRewardVideoLoaded() { return false; }
    // Opens the continue question, paid with a hat (or the free use) when useHat, else with a video.
    virtual bool ShowContinuePopup(bool /*useHat*/) { return false; }
    // Opens the final game-over panel (no continue).
    virtual bool ShowGameOverPopup(bool /*isBombExplode*/, bool /*isWin*/, bool /*showAds*/) { return false; }
    // Opens the ranking notice when a best score rising from bestBefore to bestAfter climbed a step of
    // the ranking table; answers whether it opened.
    virtual bool ShowRankingNotice(int /*bestBefore*/, int /*bestAfter*/) { return false; }
    // Opens the pause screen.
    virtual bool ShowPausePopup() { return false; }
    // Opens the daily challenge's result: won, or lost (timeUp: the clock ran out, else no piece fitted).
    virtual bool ShowDailyModeResult(bool /*won*/, bool /*timeUp*/) { return false; }
};

}  // namespace blockhat
