// Plans the scripted classic game of the end-to-end test: plays the real game scene headless with a fixed
// seed, writes the drags it made as two input scripts (before and after a restart) and the state the real
// binary must reach: its saved games after the first part, and the final score.
//
// Usage: classic_game_planner OUTDIR SEED1 SEED2 PLACEMENTS_BEFORE_RESTART
// Writes OUTDIR/part1.txt, OUTDIR/part2.txt, OUTDIR/expected.txt ("frames1 N", "final_score S",
// "placements P") and OUTDIR/planned1.gd (the saved games after the first part).
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/PieceFit.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveLoadProgress.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/GameScene.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/LaunchServices.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

// A game the bot cannot finish within this many placements is a planning failure.
constexpr int kMaxPlacements = 400;

struct Move {
    int slot = 0;
    blockhat::CellIndex at;
};

std::optional<Move> FindMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        if (const auto fit = blockhat::FirstFit(cells, piece->renderMatrix))
            return Move{static_cast<int>(i), *fit};
    }
    return std::nullopt;
}

// One run of the game scene (a process of the real binary), recording the touches it makes.
class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Classic) {}

    // Makes one placement; false when the game is over.
    bool Place() {
        if (!Settle()) return false;
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const std::optional<Move> move = FindMove(board, tray);
        if (!move) return false;
        Block& piece = *tray.listBlocks[static_cast<std::size_t>(move->slot)];
        Drag(piece.transform().position(), testing_support::FingerForSquareDrop(board, piece, move->at));
        return true;
    }

    // Answers the question to continue with "no thanks" (a tap on its button), which ends the game.
    void DeclineContinue() {
        Tick(60);  // the question slides in
        const blockhat::CanvasGameOverContinue* popup =
            dynamic_cast<blockhat::CanvasGameOverContinue*>(blockhat::CanvasGameOver::instance.get());
        if (popup == nullptr || !popup->canContinue || !popup->buttonNo) return;
        Tap(popup->buttonNo->transform().position());
        // "Are you sure?": the confirm button ends the game.
        Tick(30);
        if (const blockhat::CanvasPopupConfirm* confirm = blockhat::CanvasPopupConfirm::instance.get();
            confirm != nullptr && confirm->buttonYes)
            Tap(confirm->buttonYes->transform().position());
    }
};

using blockhat::e2e::WriteText;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: classic_game_planner OUTDIR SEED1 SEED2 PLACEMENTS_BEFORE_RESTART\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed1 = static_cast<unsigned>(std::stoul(argv[2]));
    const auto seed2 = static_cast<unsigned>(std::stoul(argv[3]));
    const int before = std::stoi(argv[4]);
    const std::filesystem::path data = out / "planned1";
    const blockhat::e2e::PlannerProcess process(data);

    int placements = 0;
    int frames1 = 0;
    std::string part1;
    {
        Run first(seed1);
        for (int i = 0; i < before; ++i) {
            if (!first.Place()) {
                std::fprintf(stderr, "the game ended after %d placements, before the restart\n", placements);
                return 1;
            }
            ++placements;
        }
        if (!first.Settle()) return 1;
        first.Tick(30);
        frames1 = first.frames();
        part1 = first.script();
    }
    // The first part's saved games, as the real binary must leave them.
    std::error_code copyError;
    blockhat::SaveLoadProgress::Flush();  // the game saves in the background
    std::filesystem::copy_file(data / "progress.gd", out / "planned1.gd",
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) {
        std::fprintf(stderr, "no saved game after the first part: %s\n", copyError.message().c_str());
        return 1;
    }
    std::string part2;
    int finalScore = 0;
    {
        Run second(seed2);
        if (!second.controller().resumedGame()) {
            std::fprintf(stderr, "the restarted game did not resume\n");
            return 1;
        }
        while (placements < kMaxPlacements && second.Place()) ++placements;
        if (placements >= kMaxPlacements) {
            std::fprintf(stderr, "the game did not end within %d placements\n", kMaxPlacements);
            return 1;
        }
        second.DeclineContinue();
        second.Quit(3.0f);
        finalScore = second.controller().pointsScored();
        part2 = second.script();
    }
    if (!WriteText(out / "part1.txt", part1) || !WriteText(out / "part2.txt", part2) ||
        !WriteText(out / "expected.txt", fmt::format("frames1 {}\nfinal_score {}\nplacements {}\n", frames1,
                                                     finalScore, placements))) {
        std::fprintf(stderr, "cannot write the plan into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
