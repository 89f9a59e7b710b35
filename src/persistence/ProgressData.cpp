// All saved games in progress, one slot per board kind and mode, held in one shared record.
#include "persistence/ProgressData.h"

#include "persistence/SaveLoadProgress.h"

namespace blockhat {

using persistence::GameMode;

namespace {

// The process-wide record, absent until first asked for.
std::optional<ProgressData>& Shared() {
    // Built on the first call, so no other static object can meet it before it exists. Only that
    // construction is guarded by the language; later changes to the record take no lock.
    static std::optional<ProgressData> sharedProgressData;
    return sharedProgressData;
}

template <class Record>
bool SameRecord(const std::shared_ptr<Record>& a, const std::shared_ptr<Record>& b) {
    // Two empty slots are equal and an empty one differs from a filled one. Past this line both
    // pointers are set, and the games are compared by content, not by address.
    if (!a || !b) return !a && !b;
    return *a == *b;
}

// The slot of a mode, or null for none; Self is ProgressData or const ProgressData.
template <class Self>
auto* Slot1010(Self& data, GameMode mode) {
    switch (mode) {
        case GameMode::Classic:
        case GameMode::None:
            return &data.progressClassic;
        case GameMode::Bomb:
            return &data.progressBomb;
        case GameMode::Hard:
            return &data.progressHard;
        case GameMode::CanRotate:
            return &data.progressRotate;
        case GameMode::DoubleCross:
            return &data.progressDoubleCross;
        case GameMode::TimeMode:
            return &data.progressTimed;
        case GameMode::DailyMode:
            // The cast gives this return the same type as the others, which a deduced return type
            // demands; for a const record that is a pointer to a const slot.
            return static_cast<decltype(&data.progressClassic)>(nullptr);  // a daily game is never saved
    }
    return &data.progressClassic;  // values outside the enumeration play as classic
}

// Unlike Slot1010 this never answers null, so the hex methods dereference the result without a
// check.
template <class Self>
auto* SlotHex(Self& data, GameMode mode) {
    switch (mode) {
        case GameMode::Bomb:
            return &data.progressBombHex;
        case GameMode::Hard:
            return &data.progressHardHex;
        case GameMode::CanRotate:
            return &data.progressRotateHex;
        default:
            return &data.progressClassicHex;
    }
}

}  // namespace

ProgressData& ProgressData::GetSharedProgressData() {
    // The reference handed out stays good until ResetSharedProgressDataForTests empties the
    // optional.
    if (!Shared()) Shared() = SaveLoadProgress::LoadGame2();
    return *Shared();
}

void ProgressData::ResetSharedProgressDataForTests() {
    Shared().reset();
    SaveLoadProgress::ResetForTests();
}

std::shared_ptr<GameProgress1010> ProgressData::GetGameProgress1010(GameMode mode) const {
    const auto* slot = Slot1010(*this, mode);
    // The caller gets a share of the stored record, so changing a game through it changes the slot
    // as well, without any write being asked for.
    return slot != nullptr ? *slot : nullptr;
}

void ProgressData::SaveGameProgress1010(std::shared_ptr<GameProgress1010> record, GameMode mode) {
    auto* slot = Slot1010(*this, mode);
    if (slot == nullptr) return;
    *slot = std::move(record);
    // Asked for after the slot is set, so the record handed over already holds the new game.
    SaveLoadProgress::WriteLater(*this);
}

std::shared_ptr<GameProgressHex> ProgressData::GetGameProgressHex(GameMode mode) const {
    return *SlotHex(*this, mode);
}

void ProgressData::SaveGameProgressHex(std::shared_ptr<GameProgressHex> record, GameMode mode) {
    *SlotHex(*this, mode) = std::move(record);
    SaveLoadProgress::WriteLater(*this);
}

// Written out by hand because a defaulted comparison would compare the pointers' addresses. A new
// slot has to be added here too, or a difference in it goes unnoticed.
bool operator==(const ProgressData& a, const ProgressData& b) {
    return SameRecord(a.progressClassic, b.progressClassic) && SameRecord(a.progressBomb, b.progressBomb) &&
           SameRecord(a.progressHard, b.progressHard) && SameRecord(a.progressRotate, b.progressRotate) &&
           SameRecord(a.progressDoubleCross, b.progressDoubleCross) &&
           SameRecord(a.progressClassicHex, b.progressClassicHex) &&
           SameRecord(a.progressBombHex, b.progressBombHex) &&
           SameRecord(a.progressHardHex, b.progressHardHex) &&
           SameRecord(a.progressRotateHex, b.progressRotateHex) &&
           SameRecord(a.progressTimed, b.progressTimed);
}

}  // namespace blockhat
