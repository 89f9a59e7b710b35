// The rules a running game must keep.
#include "app/autoplay/InvariantRules.h"

#include <fmt/format.h>

#include <type_traits>

namespace blockhat::autoplay {
namespace {

using engine::Vec3;

// Only x and y reach the message, rounded to two decimals, so positions that differ only in z read
// the same.
std::string Where(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

// The records with the tray's shapes left out (colours kept), for rotate mode.
template <class Record>
Record WithoutTrayShapes(Record record) {
    if (!record.blockList) return record;
    for (auto& piece : *record.blockList) {
        if (!piece) continue;
        // A plain if would compile both branches for both record types. With if constexpr the
        // branch that does not fit the record is dropped, so each record needs only its own shape
        // field.
        if constexpr (std::is_same_v<Record, GameProgress1010>) {
            piece->matrix.reset();
        } else {
            piece->points.reset();
        }
    }
    return record;
}

// Both public overloads end here. A missing save counts as a failure, so call it only when the
// slot should hold a game, as CheckSavedGame does.
template <class Record>
std::string Compare(const Record& onScreen, const std::shared_ptr<Record>& saved, bool rotateMode) {
    if (!saved) return "the saved-game slot is empty, but the game on screen has been played";
    const Record a = rotateMode ? WithoutTrayShapes(onScreen) : onScreen;
    const Record b = rotateMode ? WithoutTrayShapes(*saved) : *saved;
    // This comparison alone decides whether the rule holds. The field tests below only put names
    // to the difference for the message.
    if (a == b) return {};
    std::string what;
    if (a.matrix != b.matrix) what += " the board's cells,";
    if (a.blockList != b.blockList) what += " the tray's pieces,";
    if (a.pointsScored != b.pointsScored)
        what += fmt::format(" the score ({} on screen, {} saved),", a.pointsScored, b.pointsScored);
    if (a.bombGenerateCount != b.bombGenerateCount) what += " the bomb counter,";
    if (a.didUseHat != b.didUseHat || a.didWatchAd != b.didWatchAd || a.didFreeContinue != b.didFreeContinue)
        what += " the continue flags,";
    if (a.checkPointStart != b.checkPointStart || a.checkPointToComplete != b.checkPointToComplete)
        what += " the gift checkpoint,";
    // Each part ends in a comma, so the last one is dropped: " the board's cells, the continue
    // flags," loses its final comma. The test is needed because pop_back on an empty string is
    // undefined.
    if (!what.empty()) what.pop_back();
    return "the saved game differs from the game on screen in" + what;
}

}  // namespace

std::string CheckTray(const std::vector<TraySlotView>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TraySlotView& s = slots[i];
        // A held or moving piece may be anywhere, so it is left out here and as the partner in the
        // inner loop.
        if (!s.present || s.held || !s.atRest) continue;
        if (Vec3::Distance(s.position, s.slotPosition) > kRestTolerance)
            return fmt::format("the piece of slot {} rests at {}, away from its slot at {}", i,
                               Where(s.position), Where(s.slotPosition));
        // Starting at i + 1 tests each pair once: with three slots, 0-1, 0-2 and 1-2. Piece i has
        // already passed its own-slot test, so this also catches two slots that lie on one place.
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const TraySlotView& t = slots[j];
            if (!t.present || t.held || !t.atRest) continue;
            if (Vec3::Distance(s.position, t.position) <= kRestTolerance)
                return fmt::format("the pieces of slots {} and {} rest on one place {}", i, j,
                                   Where(s.position));
        }
    }
    return {};
}

std::string CheckPlacedTiles(const std::vector<PlacedTileView>& tiles) {
    for (const PlacedTileView& tile : tiles) {
        // A tile still on its way to its cell is not judged until it rests.
        if (!tile.atRest) continue;
        if (Vec3::Distance(tile.position, tile.cellPosition) > kRestTolerance)
            return fmt::format("a tile on the board rests at {}, away from its cell at {}",
                               Where(tile.position), Where(tile.cellPosition));
    }
    return {};
}

std::string CompareSavedGame(const GameProgress1010& onScreen, const std::shared_ptr<GameProgress1010>& saved,
                             bool rotateMode) {
    return Compare(onScreen, saved, rotateMode);
}

std::string CompareSavedGame(const GameProgressHex& onScreen, const std::shared_ptr<GameProgressHex>& saved,
                             bool rotateMode) {
    return Compare(onScreen, saved, rotateMode);
}

// The order must match kNames in Look, which pairs them by index. The hex modes run bomb, rotate,
// hard, while the square ones run bomb, hard, rotate. A value left out would compile and read as
// 0.
std::array<int, EarnedRecord::kBestSlots> EarnedRecord::Bests(const GameData& d) {
    return {d.bestScored,        d.bestScoredBomb,        d.bestScoredHard,
            d.bestScoredRotate,  d.bestScoredDoubleCross, d.bestScoredHex,
            d.bestScoredBombHex, d.bestScoredRotateHex,   d.bestScoredHardHex};
}

std::string EarnedRecord::Look(const GameData& data) {
    static constexpr const char* kNames[kBestSlots] = {"square classic", "square bomb",  "square hard",
                                                       "square rotate",  "double cross", "hex classic",
                                                       "hex bomb",       "hex rotate",   "hex hard"};
    if (data.numMagicHat < 0) return fmt::format("the player has {} magic hats", data.numMagicHat);
    const std::array<int, kBestSlots> now = Bests(data);
    std::string failure;
    // The first look has nothing to compare with, so whatever scores the data already holds become
    // the baseline.
    if (seen_) {
        for (std::size_t i = 0; i < kBestSlots && failure.empty(); ++i) {
            if (now[i] < bests_[i])
                failure =
                    fmt::format("the {} best score went down from {} to {}", kNames[i], bests_[i], now[i]);
        }
    }
    seen_ = true;
    // Stored even after a failure, so a drop is reported once: after 500 falls to 480, the next
    // look compares with 480. The negative-hat return above leaves the earlier scores in place.
    bests_ = now;
    return failure;
}

}  // namespace blockhat::autoplay
