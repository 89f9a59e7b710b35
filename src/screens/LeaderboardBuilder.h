// Lays out the leaderboard screen and registers it as the services' leaderboard template.
#pragma once

namespace blockhat {

class CanvasLeaderboard;

// Builds the screen on the square classic board and opens it.
CanvasLeaderboard& BuildCanvasLeaderboard();

// Registers GlobalServices::kLeaderboardTemplate with PrefabsManager.
void RegisterLeaderboardTemplate();

}  // namespace blockhat
