// The resume check: right after a saved game is rebuilt, a snapshot of the board, the tray and the
// score must equal the save it came from, so a resume that loses or changes anything is reported.
#include "core/GameController.h"

#include <fmt/format.h>

#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameSnapshot.h"
#include "engine/Log.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "persistence/ProgressData.h"

namespace blockhat {
namespace {

// The save as the rebuilt game should hold it: the score and checkpoints as resumed, bombs only
// where the mode has them, the tray without its empty places.
template <class Record>
Record AsResumed(Record saved, const GameScoreState& resumed, bool keepsBombs) {
    saved.pointsScored = resumed.pointsScored;
    saved.checkPointStart = resumed.checkPointStart;
    saved.checkPointToComplete = resumed.checkPointToComplete;
    if (saved.matrix && !keepsBombs) {
        for (auto& cell : saved.matrix->Elements())
            if (cell) cell->bombCount = 0;
    }
    if (saved.blockList) {
        auto& pieces = *saved.blockList;
        std::erase_if(pieces, [](const auto& piece) { return !piece.has_value(); });
    }
    return saved;
}

template <class Record>
std::string Differences(const Record& rebuilt, const Record& expected) {
    std::string what;
    const auto note = [&](bool same, const char* field) {
        if (!same) what += what.empty() ? field : fmt::format(", {}", field);
    };
    note(rebuilt.matrix == expected.matrix, "the board");
    using Tray = typename decltype(Record::blockList)::value_type;  // a missing tray is an empty one
    note(rebuilt.blockList.value_or(Tray{}) == expected.blockList.value_or(Tray{}), "the tray");
    note(rebuilt.pointsScored == expected.pointsScored, "the score");
    note(rebuilt.bombGenerateCount == expected.bombGenerateCount, "the bomb count");
    note(rebuilt.didUseHat == expected.didUseHat && rebuilt.didWatchAd == expected.didWatchAd &&
             rebuilt.didFreeContinue == expected.didFreeContinue,
         "the continue flags");
    note(rebuilt.checkPointStart == expected.checkPointStart &&
             rebuilt.checkPointToComplete == expected.checkPointToComplete,
         "the checkpoints");
    return what;
}

template <class Record>
void Report(const Record& rebuilt, const Record& expected) {
    const std::string what = Differences(rebuilt, expected);
    if (what.empty()) {
        engine::Log::Debug(fmt::format("resumed game matches its save: score {}, {} pieces in the tray",
                                       rebuilt.pointsScored,
                                       rebuilt.blockList ? rebuilt.blockList->size() : 0));
    } else {
        engine::Log::Warning(fmt::format("the resumed game differs from its save in {}", what));
    }
}

}  // namespace

void GameController::CheckResumedGame() const {
    const Board* board = boardMono.get();
    const BlockList* tray = blockListMono.get();
    if (board == nullptr || tray == nullptr) return;
    const ProgressData& progress = ProgressData::GetSharedProgressData();
    const bool keepsBombs = gameMode == GameMode::Bomb;
    if (isHex) {
        const auto* hexBoard = dynamic_cast<const BoardHex*>(board);
        const auto* hexTray = dynamic_cast<const BlockListHex*>(tray);
        const auto saved = progress.GetGameProgressHex(static_cast<persistence::GameMode>(gameMode));
        if (hexBoard == nullptr || hexTray == nullptr || !saved) return;
        Report(GetGameProgressHex(ScoreState(), *hexBoard, *hexTray),
               AsResumed(*saved, ScoreState(), keepsBombs));
    } else {
        const auto saved = progress.GetGameProgress1010(static_cast<persistence::GameMode>(gameMode));
        if (!saved) return;
        Report(GetGameProgress1010(ScoreState(), *board, *tray), AsResumed(*saved, ScoreState(), keepsBombs));
    }
}

}  // namespace blockhat
