// Plans the scripted hex game of the end-to-end test: plays the real game scene on the hex board headless
// with a fixed seed until a line was cleared and a few pieces more, then on after a restart, and writes the
// drags as two input scripts and the state the real binary must reach after each part.
//
// Usage: hex_game_planner OUTDIR SEED1 SEED2
// Writes OUTDIR/part1.txt, OUTDIR/part2.txt, OUTDIR/expected.txt ("frames1 N", "frames2 N",
// "score1 S", "score2 S", "lines L", "placements1 P"), OUTDIR/planned1.gd and OUTDIR/planned2.gd (the saved
// games after each part).
#include "ScriptedSceneRun.h"
#include "app/BuiltInResources.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "hex/BlockHex.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "hex/HexFit.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveLoadProgress.h"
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

using blockhat::BlockHex;
using blockhat::BlockListHex;
using blockhat::BoardHex;
using blockhat::GameController;
using blockhat::GameState;
using blockhat::Hex;
using engine::Vec3;

using blockhat::e2e::kSlideInFrames;
// Placements the first part may take to clear its first line before the plan counts as failed.
constexpr int kMaxPlacementsToClear = 80;
// Placements made after the first cleared line, before the restart, and after the restart.
constexpr int kPlacementsAfterClear = 3;
constexpr int kPlacementsAfterRestart = 3;

struct Move {
    std::size_t slot = 0;
    Hex centre;
};

std::optional<Move> FindMove(const BoardHex& board, const BlockListHex& tray) {
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const auto* piece = dynamic_cast<const BlockHex*>(tray.listBlocks[i].get());
        if (piece == nullptr) continue;
        const auto fit = blockhat::FindHexFit(piece->blockInfo.points, piece->blockInfo.N, board.N, false,
                                              [&board](Hex h) { return board.IsFilled(h); });
        if (fit) return Move{i, fit->centre};
    }
    return std::nullopt;
}

// One run of the hex game scene (a process of the real binary), recording the touches it makes.
class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, true, blockhat::GameMode::Classic) {
        board_ = dynamic_cast<BoardHex*>(controller().boardMono.get());
        tray_ = dynamic_cast<BlockListHex*>(controller().blockListMono.get());
        if (board_ == nullptr || tray_ == nullptr) {
            std::fprintf(stderr, "the game scene did not set up the hex board and tray\n");
            std::exit(1);
        }
    }

    // Makes one placement and answers the lines it cleared; nothing when no piece fits or the game is over.
    std::optional<int> Place() {
        if (!Settle()) return std::nullopt;
        const std::optional<Move> move = FindMove(*board_, *tray_);
        if (!move) return std::nullopt;
        auto& piece = dynamic_cast<BlockHex&>(*tray_->listBlocks[move->slot]);
        const engine::Camera& camera = *engine::Camera::main();
        const Vec3 from = piece.transform().position();
        Event("down", from, engine::InputEvent::Down(camera.WorldToScreenPoint(from.xy())));
        Tick(10);
        // The piece is now held at its drag scale: it lands where its origin marker is over a cell, so
        // the finger goes where that marker comes over the chosen cell's centre.
        const Vec3 markerOffset = piece.getCenter() - piece.transform().position();
        const Vec3 cell = board_->BackgroundAt(move->centre)->transform().position();
        const Vec3 finger = cell - markerOffset - controller().deltaVector;
        const engine::Vec2 screen = camera.WorldToScreenPoint(finger.xy());
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        if (board_->GetCenterHexOfBlock(piece) != move->centre) {
            std::fprintf(stderr, "the held piece is not over the planned cell (%d, %d, %d)\n", move->centre.q,
                         move->centre.r, move->centre.s);
            std::exit(1);
        }
        const int before = controller().pointsScored();
        Event("up", finger, engine::InputEvent::Up(screen));
        Tick(kSlideInFrames);
        if (!Settle() && GameController::gameState != GameState::GameOver) return std::nullopt;
        if (controller().pointsScored() == before) {
            std::fprintf(stderr, "the dropped piece was not placed\n");
            std::exit(1);
        }
        return board_->numLines;
    }

  private:
    BoardHex* board_ = nullptr;
    BlockListHex* tray_ = nullptr;
};

bool CopySave(const std::filesystem::path& data, const std::filesystem::path& to) {
    std::error_code error;
    blockhat::SaveLoadProgress::Flush();  // the game saves in the background
    std::filesystem::copy_file(data / "progress.gd", to, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        std::fprintf(stderr, "no saved game at %s: %s\n", to.string().c_str(), error.message().c_str());
    return !error;
}

using blockhat::e2e::WriteText;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hex_game_planner OUTDIR SEED1 SEED2\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed1 = static_cast<unsigned>(std::stoul(argv[2]));
    const auto seed2 = static_cast<unsigned>(std::stoul(argv[3]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);
    blockhat::RegisterBuiltInResources(engine::ResourceRegistry::Shared(), {});

    int placements1 = 0;
    int lines = 0;
    int frames1 = 0;
    int score1 = 0;
    std::string part1;
    {
        Run first(seed1);
        int after = 0;
        while (after < kPlacementsAfterClear) {
            const std::optional<int> cleared = first.Place();
            if (!cleared) {
                std::fprintf(stderr, "the game ended after %d placements, before the restart\n", placements1);
                return 1;
            }
            ++placements1;
            if (lines > 0) ++after;
            lines += *cleared;
            if (lines == 0 && placements1 >= kMaxPlacementsToClear) {
                std::fprintf(stderr, "no line was cleared in %d placements\n", placements1);
                return 1;
            }
        }
        if (!first.Settle()) return 1;
        first.Tick(30);
        frames1 = first.frames();
        score1 = first.controller().pointsScored();
        part1 = first.script();
    }
    if (!CopySave(data, out / "planned1.gd")) return 1;

    int frames2 = 0;
    int score2 = 0;
    std::string part2;
    {
        Run second(seed2);
        if (!second.controller().resumedGame() || second.controller().pointsScored() != score1) {
            std::fprintf(stderr, "the restarted game did not resume with score %d\n", score1);
            return 1;
        }
        for (int i = 0; i < kPlacementsAfterRestart; ++i) {
            if (!second.Place()) {
                std::fprintf(stderr, "the resumed game ended after %d placements\n", i);
                return 1;
            }
        }
        if (!second.Settle()) return 1;
        second.Quit(0.5f);
        frames2 = second.frames();
        score2 = second.controller().pointsScored();
        part2 = second.script();
    }
    if (!CopySave(data, out / "planned2.gd")) return 1;

    if (!WriteText(out / "part1.txt", part1) || !WriteText(out / "part2.txt", part2) ||
        !WriteText(out / "expected.txt",
                   fmt::format("frames1 {}\nframes2 {}\nscore1 {}\nscore2 {}\nlines {}\nplacements1 {}\n",
                               frames1, frames2, score1, score2, lines, placements1))) {
        std::fprintf(stderr, "cannot write the plan into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
