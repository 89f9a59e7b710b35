// The rules a running game must keep, as pure checks over what the game shows and stores. Each answers
// a description of what is wrong, or "" when the rule holds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayView.h"
#include "persistence/GameData.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"

namespace blockhat::autoplay {

// How far (world units) a piece at rest may be from its slot, or a tile from its cell.
inline constexpr float kRestTolerance = 0.05f;

// Every piece at rest and not held sits in its own slot, and no two pieces share a slot.
[[nodiscard]] std::string CheckTray(const std::vector<TraySlotView>& slots);
// Every tile at rest on the board sits on the cell it fills.
[[nodiscard]] std::string CheckPlacedTiles(const std::vector<PlacedTileView>& tiles);

// The saved game read back from the file equals the game on screen. A turn of a piece (rotate mode) is
// not saved until the next placement, so there the tray's pieces are compared by colour only.
[[nodiscard]] std::string CompareSavedGame(const GameProgress1010& onScreen,
                                           const std::shared_ptr<GameProgress1010>& saved, bool rotateMode);
[[nodiscard]] std::string CompareSavedGame(const GameProgressHex& onScreen,
                                           const std::shared_ptr<GameProgressHex>& saved, bool rotateMode);

// What the player earned never goes wrong: hats never below 0, no best score ever lower than before.
class EarnedRecord {
  public:
    // Answers what went wrong since the last look (and remembers this one).
    [[nodiscard]] std::string Look(const GameData& data);

  private:
    static constexpr std::size_t kBestSlots = 9;
    [[nodiscard]] static std::array<int, kBestSlots> Bests(const GameData& data);
    bool seen_ = false;
    std::array<int, kBestSlots> bests_{};
};

}  // namespace blockhat::autoplay
