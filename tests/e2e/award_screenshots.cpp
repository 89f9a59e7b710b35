// Plans the scripted game behind the pictures of the reward pop-ups: a first run leaves a saved classic
// game 5 points short of the gift checkpoint; a second run, on a fresh install holding that saved game,
// meets the daily reward, claims it, then makes the placement that opens the checkpoint award and claims
// that too, with scripted touches on the pop-ups' buttons.
//
// Usage: award_screenshots_planner OUTDIR SEED1 SEED2
// Writes OUTDIR/progress.gd (the saved game the binary starts from), OUTDIR/game.txt (the script) and
// OUTDIR/frames.txt: "daily F" (the daily reward with its seven days), "checkpoint F" (the checkpoint
// award's buttons), "hats H" (the hats held at the end), "end F".
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/PieceFit.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadProgress.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using blockhat::Block;
using blockhat::Board;

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Classic) {}

    // Drops the first piece that fits anywhere; false when none does.
    bool Place() {
        if (!Settle()) return false;
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const blockhat::FillGrid cells = board.CurrentCells();
        for (const auto& slot : tray.listBlocks) {
            Block* piece = slot.get();
            if (piece == nullptr) continue;
            if (const auto fit = blockhat::FirstFit(cells, piece->renderMatrix)) {
                Drag(piece->transform().position(),
                     testing_support::FingerForSquareDrop(board, *piece, *fit));
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] int MomentFrame(const std::string& name) const {
        for (const auto& [moment, frame] : rewardMoments())
            if (moment == name) return frame;
        return 0;
    }
};

void FreshInstall() {
    engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    blockhat::GameData::ResetSharedGamedataForTests();
    blockhat::FirebaseRemoteConfig::ResetToDefaults();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: award_screenshots_planner OUTDIR SEED1 SEED2\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed1 = static_cast<unsigned>(std::stoul(argv[2]));
    const auto seed2 = static_cast<unsigned>(std::stoul(argv[3]));
    const std::filesystem::path data = out / "planned";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::LogCapture quiet;
    engine::Application::SetPersistentDataPath(data.string());
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));

    // The saved game: a new game whose score is set just below the first checkpoint.
    FreshInstall();
    {
        Run first(seed1);
        blockhat::GameController& game = first.controller();
        game.pointsScored_ = blockhat::FirebaseRemoteConfig::bonusGiftCheckPoint - 5;
        game.checkPointStart = 0;
        game.checkPointToComplete = blockhat::FirebaseRemoteConfig::bonusGiftCheckPoint;
        game.SaveGameProgress();
    }
    std::error_code error;
    blockhat::SaveLoadProgress::Flush();  // the game saves in the background
    std::filesystem::copy_file(data / "progress.gd", out / "progress.gd",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "no saved game to start from: %s\n", error.message().c_str());
        return 1;
    }

    // The pictured run: a fresh install that holds the saved game.
    FreshInstall();
    Run run(seed2);
    if (!run.controller().resumedGame()) {
        std::fprintf(stderr, "the saved game was not resumed\n");
        return 1;
    }
    for (int placements = 0; placements < 5 && run.MomentFrame("claim_reach_1000") == 0; ++placements) {
        if (!run.Place()) break;
        (void)run.Settle();
    }
    const int daily = run.MomentFrame("daily_shown");
    const int checkpoint = run.MomentFrame("claim_reach_1000");
    if (daily == 0 || run.MomentFrame("claim_daily_gift") == 0 || checkpoint == 0) {
        std::fprintf(stderr, "the run did not meet both reward pop-ups (daily %d, checkpoint %d)\n", daily,
                     checkpoint);
        return 1;
    }
    (void)run.Settle();
    run.Quit(1.0f);
    const int hats = blockhat::GameData::GetSharedGamedata().numMagicHat;
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "frames.txt")
        << fmt::format("daily {}\ncheckpoint {}\nhats {}\nend {}\n", daily, checkpoint, hats, run.frames());
    engine::PlayerPrefs::Attach(std::move(previous));
    return 0;
}
