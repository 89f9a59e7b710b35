// What the menus show about a board kind and mode: its best score and the score of its saved game.
#include "screens/ModeScores.h"

#include "persistence/GameData.h"
#include "persistence/ProgressData.h"

namespace blockhat {

int BestScoreOf(bool hex, GameMode mode) {
    const GameData& data = GameData::GetSharedGamedata();
    const auto stored = static_cast<persistence::GameMode>(mode);
    return hex ? data.GetBestScoreHex(stored) : data.GetBestScore1010(stored);
}

std::optional<int> SavedGameScoreOf(bool hex, GameMode mode) {
    const ProgressData& progress = ProgressData::GetSharedProgressData();
    const auto stored = static_cast<persistence::GameMode>(mode);
    if (hex) {
        if (const auto record = progress.GetGameProgressHex(stored)) return record->pointsScored;
    } else if (const auto record = progress.GetGameProgress1010(stored)) {
        return record->pointsScored;
    }
    return std::nullopt;
}

}  // namespace blockhat
