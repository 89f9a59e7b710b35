// Plans the scripted bomb game of the end-to-end test: plays the real game scene headless with a fixed
// seed until a bomb has appeared, been defused, and a later bomb has gone off, and writes the drags as an
// input script with the frames worth checking and the saved games at the moment a bomb is on the board.
//
// Usage: bomb_game_planner OUTDIR SEED
// Writes OUTDIR/game.txt (the script), OUTDIR/expected.txt ("bomb F": a bomb has turned into view,
// "warning F": a bomb shows 3 or less, "mid F": the frame at which the saved games were copied,
// "exploded F": the exploded game-over panel has slid in, "final_score S", "placements P") and
// OUTDIR/planned_mid.gd (the saved games at frame "mid").
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "core/Tile.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveLoadProgress.h"
#include "screens/CanvasGameOver.h"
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
using blockhat::CellIndex;
using blockhat::FillGrid;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 200;

struct Move {
    std::size_t slot = 0;
    CellIndex at;
    int lines = 0;      // lines the placement clears
    int bombLines = 0;  // of those, lines that hold a bomb
};

// Every legal placement of the tray, with the lines it clears and how many of them hold a bomb.
std::vector<Move> Moves(const Board& board, const blockhat::BlockList& tray) {
    const FillGrid cells = board.CurrentCells();
    std::vector<Move> moves;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                const CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                Move m{i, at, 0, 0};
                for (int column : blockhat::PreviewColumnLines(cells, piece->renderMatrix, at).boardLines) {
                    ++m.lines;
                    bool bomb = false;
                    for (int row = 0; row < cells.height(); ++row) bomb = bomb || cells(column, row).hasBomb;
                    m.bombLines += bomb ? 1 : 0;
                }
                for (int row : blockhat::PreviewRowLines(cells, piece->renderMatrix, at).boardLines) {
                    ++m.lines;
                    bool bomb = false;
                    for (int column = 0; column < cells.width(); ++column)
                        bomb = bomb || cells(column, row).hasBomb;
                    m.bombLines += bomb ? 1 : 0;
                }
                moves.push_back(m);
            }
    }
    return moves;
}

// Before a bomb has been defused: clear a bomb's line when possible, else clear as many lines as
// possible. Afterwards: never clear a bomb's line while another move exists (so that the next bomb
// goes off), clearing other lines to keep room.
std::optional<Move> Choose(const std::vector<Move>& moves, bool defusedOnce) {
    std::optional<Move> best;
    auto score = [&](const Move& m) {
        if (!defusedOnce) return m.bombLines * 100 + m.lines;
        return (m.bombLines > 0 ? -1000 : 0) + m.lines;
    };
    for (const Move& m : moves)
        if (!best || score(m) > score(*best)) best = m;
    return best;
}

int BombsOnBoard(const Board& board, int atMost) {
    int n = 0;
    const FillGrid cells = board.CurrentCells();
    for (int x = 0; x < cells.width(); ++x)
        for (int y = 0; y < cells.height(); ++y)
            if (cells(x, y).hasBomb && cells(x, y).bombCount <= atMost) ++n;
    return n;
}

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Bomb) {}

    // One placement; false when nothing is placed (the game is over or no piece fits).
    bool Place(bool defusedOnce, int& bombLinesCleared) {
        if (!Settle()) return false;
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const std::optional<Move> move = Choose(Moves(board, tray), defusedOnce);
        if (!move) return false;
        bombLinesCleared = move->bombLines;
        Block& piece = *tray.listBlocks[move->slot];
        Drag(piece.transform().position(), testing_support::FingerForSquareDrop(board, piece, move->at));
        return true;
    }
};

using blockhat::e2e::WriteText;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bomb_game_planner OUTDIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    Run run(seed);
    int placements = 0;
    bool defusedOnce = false;
    int bombFrame = 0;
    int warningFrame = 0;
    int midFrame = 0;
    while (placements < kMaxPlacements && GameController::gameState != GameState::GameOver) {
        int bombLines = 0;
        if (!run.Place(defusedOnce, bombLines)) break;
        ++placements;
        if (bombLines > 0) defusedOnce = true;
        if (!run.Settle()) break;
        const Board& board = *run.controller().boardMono;
        if (bombFrame == 0 && BombsOnBoard(board, 9) > 0) {
            run.Tick(70);  // the new bomb turns into view
            bombFrame = run.frames();
            // The saved games now hold that bomb's counter.
            midFrame = run.frames();
            std::error_code error;
            blockhat::SaveLoadProgress::Flush();  // the game saves in the background
            std::filesystem::copy_file(data / "progress.gd", out / "planned_mid.gd",
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "no saved game with a bomb: %s\n", error.message().c_str());
                return 1;
            }
        }
        if (warningFrame == 0 && defusedOnce && BombsOnBoard(board, blockhat::Tile::kBombWarningCount) > 0) {
            run.Tick(30);
            warningFrame = run.frames();
        }
    }
    const bool exploded = run.controller().boardMono->exploding();
    if (!exploded || !defusedOnce || bombFrame == 0) {
        std::fprintf(stderr, "seed %u: no bomb game with a defused and an exploded bomb (%d placements)\n",
                     seed, placements);
        return 1;
    }
    // The explosion's 1.4 s, then the game-over panel slides in (0.5 s) and counts the score up (0.5 s).
    int explodedFrame = 0;
    for (int guard = 0; guard < 600 && explodedFrame == 0; ++guard) {
        run.Tick(1);
        if (blockhat::CanvasGameOver::instance) explodedFrame = run.frames() + 80;
    }
    if (explodedFrame == 0) {
        std::fprintf(stderr, "the explosion opened no game-over panel\n");
        return 1;
    }
    run.Quit(2.0f);
    const std::string expected =
        fmt::format("bomb {}\nwarning {}\nmid {}\nexploded {}\nfinal_score {}\nplacements {}\n", bombFrame,
                    warningFrame != 0 ? warningFrame : bombFrame, midFrame, explodedFrame,
                    run.controller().pointsScored(), placements);
    if (!WriteText(out / "game.txt", run.script()) || !WriteText(out / "expected.txt", expected)) {
        std::fprintf(stderr, "cannot write the plan into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
