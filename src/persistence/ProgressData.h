// All saved games in progress, one slot per board kind and mode, held in one shared record.
#pragma once

#include <memory>
#include <optional>

#include "persistence/GameMode.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"

namespace blockhat {

// An empty slot (a null pointer) means no game in progress there. Slots keep the record they are
// given, not a copy.
class ProgressData {
  public:
    std::shared_ptr<GameProgress1010> progressClassic;      // square Classic (and None)
    std::shared_ptr<GameProgress1010> progressBomb;         // square Bomb
    std::shared_ptr<GameProgress1010> progressHard;         // square Hard
    std::shared_ptr<GameProgress1010> progressRotate;       // square CanRotate
    std::shared_ptr<GameProgress1010> progressDoubleCross;  // square DoubleCross
    std::shared_ptr<GameProgressHex> progressClassicHex;    // hex, every mode but the three below
    std::shared_ptr<GameProgressHex> progressBombHex;       // hex Bomb
    std::shared_ptr<GameProgressHex> progressHardHex;       // hex Hard
    std::shared_ptr<GameProgressHex> progressRotateHex;     // hex CanRotate
    std::shared_ptr<GameProgress1010> progressTimed;        // square TimeMode

    // The shared record, read from "/progress.gd" on the first call (SaveLoadProgress::LoadGame2).
    static ProgressData& GetSharedProgressData();
    // Forgets the shared record so the next call loads again (tests and tools).
    static void ResetSharedProgressDataForTests();

    // The square slot of a mode; nothing for DailyMode, which has no slot.
    [[nodiscard]] std::shared_ptr<GameProgress1010> GetGameProgress1010(persistence::GameMode mode) const;
    // Puts the record (null empties the slot) into the square slot of mode and writes this whole
    // record to "/progress.gd" in the background (SaveLoadProgress::WriteLater; Flush waits for it).
    // In DailyMode nothing happens. The game controller passes its
    // current mode (GameController::gameMode).
    void SaveGameProgress1010(std::shared_ptr<GameProgress1010> record, persistence::GameMode mode);
    // The hex slot of a mode; every mode has one (DoubleCross, TimeMode and DailyMode share the classic one).
    [[nodiscard]] std::shared_ptr<GameProgressHex> GetGameProgressHex(persistence::GameMode mode) const;
    void SaveGameProgressHex(std::shared_ptr<GameProgressHex> record, persistence::GameMode mode);

    // Equal when every slot is empty in both or holds equal records.
    friend bool operator==(const ProgressData& a, const ProgressData& b);
};

}  // namespace blockhat
