// Plans the keyboard games of the end-to-end test: plays the real game scene headless with a fixed seed
// and chooses each move as a player of the keys would make it: Tab until the wanted piece is held, the
// arrows until the board shows it over the wanted cell, Enter. The key presses (and, in the mixed game,
// the drags) are written as an input script that the real binary replays.
//
// Usage: keys_game_planner OUTDIR classic|hex|mixed SEED
//   classic, hex: a whole game with keys only, to its end: the continue question is declined with the
//   focus ring (Tab to "no thanks", Enter, and "yes" to giving up) until the game-over panel shows;
//   mixed: a square game where keys and drags take turns, one drag taking over from a piece the keys
//   hold, played to its end by declining the continue with a touch.
// Writes OUTDIR/script.txt and OUTDIR/expected.txt ("placements P", "by_keys K", "final_score S",
// "picture_frame F": a frame with the tray selection and the ghost on screen).
#include "ScriptedSceneRun.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/KeyboardPlay.h"
#include "core/PieceFit.h"
#include "core/PlayView.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "hex/BlockHex.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "hex/HexFit.h"
#include "persistence/GameData.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/FocusNavigator.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using blockhat::ArrowKey;
using blockhat::Block;
using blockhat::CellIndex;
using blockhat::GameController;
using blockhat::Hex;
using engine::Key;
using engine::Vec3;

constexpr int kMaxPlacements = 400;
// Arrow presses one placement may take before the plan counts as failed.
constexpr int kMaxArrows = 40;
// Frames a pop-up is given after a key answered it, before the next one is looked for.
constexpr int kAnswerFrames = 30;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "keys_game_planner: %s\n", why.c_str());
    std::fflush(stderr);
    // Straight out: the game scene's objects are mid-frame and are not torn down.
    std::_Exit(1);
}

struct Arrow {
    Key key;
    ArrowKey arrow;
    std::string_view name;
};
constexpr Arrow kArrows[] = {{Key::Left, ArrowKey::Left, "left"},
                             {Key::Right, ArrowKey::Right, "right"},
                             {Key::Up, ArrowKey::Up, "up"},
                             {Key::Down, ArrowKey::Down, "down"}};

// A move: the piece (by its place in the tray's list) and the cell to land it on.
struct Move {
    std::size_t piece = 0;
    CellIndex square;
    Hex hex;
};

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    Run(unsigned seed, bool hex) : ScriptedSceneRun(seed, hex, blockhat::GameMode::Classic), hex_(hex) {}

    [[nodiscard]] std::optional<Move> FindMove() const {
        const blockhat::BlockList& tray = *controller().blockListMono;
        if (hex_) {
            const auto& board = dynamic_cast<const blockhat::BoardHex&>(*controller().boardMono);
            for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
                const auto* piece = dynamic_cast<const blockhat::BlockHex*>(tray.listBlocks[i].get());
                if (piece == nullptr) continue;
                const auto fit = blockhat::FindHexFit(piece->blockInfo.points, piece->blockInfo.N, board.N,
                                                      false, [&board](Hex h) { return board.IsFilled(h); });
                if (fit) return Move{i, {}, fit->centre};
            }
            return std::nullopt;
        }
        const blockhat::FillGrid cells = controller().boardMono->CurrentCells();
        for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
            const Block* piece = tray.listBlocks[i].get();
            if (piece == nullptr) continue;
            if (const auto fit = blockhat::FirstFit(cells, piece->renderMatrix)) return Move{i, *fit, {}};
        }
        return std::nullopt;
    }

    // Picks the move's piece with Tab and aims it with the arrows (it is then held over its cell).
    void Aim(const Move& move) {
        const Block* wanted = controller().blockListMono->listBlocks.at(move.piece).get();
        for (int i = 0; i < 4 && controller().blockMono.get() != wanted; ++i) Press(Key::Tab, "tab");
        if (controller().blockMono.get() != wanted || !controller().keysHoldPiece())
            Fail("Tab did not select the wanted piece");
        const blockhat::PlayView& view = *blockhat::CurrentPlayView();
        for (const Arrow* arrow : ShortestArrows(view, move)) Press(arrow->key, arrow->name);
        if (!OverTarget(view, move)) Fail("the arrows did not bring the piece over its cell");
        if (!view.HeldPieceFits()) Fail("the aimed piece does not fit where it was planned");
    }

    // One placement with the keys; false when no piece fits.
    bool PlaceWithKeys(bool takePicture = false) {
        if (!Settle()) return false;
        const std::optional<Move> move = FindMove();
        if (!move) return false;
        if (takePicture) {
            // The picture: the middle slot selected, its piece over the middle of the board, the hint.
            // It rests there a while, longer than a finger may leave a piece floating: the invariant
            // checker of the replay must tell the keys' hold from a lost finger.
            Press(Key::Tab, "tab");
            Press(Key::Tab, "tab");
            Tick(40);
            pictureFrame_ = frames();
            Tick(2);
        }
        Aim(*move);
        Drop();
        return true;
    }

    // One placement by a drag; false when no piece fits. With `afterKeys`, the keys first pick a piece up
    // and the finger takes over from them.
    bool PlaceWithDrag(bool afterKeys) {
        if (!Settle()) return false;
        const std::optional<Move> move = FindMove();
        if (!move) return false;
        if (afterKeys) {
            Press(Key::Tab, "tab");
            if (!controller().keysHoldPiece()) Fail("Tab did not pick a piece up");
        }
        Block& piece = *controller().blockListMono->listBlocks.at(move->piece);
        // Where the piece is now: in its slot, or over the board where the keys hold it.
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from, engine::InputEvent::Down(camera.WorldToScreenPoint(from.xy())));
        Tick(10);
        if (controller().keysHoldPiece() || controller().blockMono.get() != &piece)
            Fail("the touch did not take the piece over from the keys");
        const std::optional<Vec3> finger = blockhat::CurrentPlayView()->FingerToLandHeldPiece(move->square);
        if (!finger) Fail("no piece is held after the touch");
        const engine::Vec2 screen = camera.WorldToScreenPoint(finger->xy());
        Event("move", *finger, engine::InputEvent::Move(screen));
        Tick(4);
        const int before = controller().pointsScored();
        Event("up", *finger, engine::InputEvent::Up(screen));
        Tick(blockhat::e2e::kSlideInFrames);
        if (controller().pointsScored() == before) Fail("the dragged piece was not placed");
        return true;
    }

    // Answers the continue question with "no thanks" and its confirmation, by touch.
    void DeclineContinue() {
        Tick(60);
        const auto* popup =
            dynamic_cast<blockhat::CanvasGameOverContinue*>(blockhat::CanvasGameOver::instance.get());
        if (popup == nullptr || !popup->buttonNo) Fail("no continue question after the last move");
        Tap(popup->buttonNo->transform().position());
        Tick(30);
        if (const blockhat::CanvasPopupConfirm* confirm = blockhat::CanvasPopupConfirm::instance.get();
            confirm != nullptr && confirm->buttonYes)
            Tap(confirm->buttonYes->transform().position());
        Tick(30);
        if (GameController::gameState != blockhat::GameState::GameOver) Fail("the game did not end");
    }

    // Answers the continue question with the keys, as a player without a pointer would: the focus ring
    // goes to "no thanks" and Enter presses it, then the same for "yes" on the question that asks whether
    // to give up. Plays on until the game-over panel has slid in.
    void DeclineContinueWithKeys() {
        auto* popup = WaitForOpen(
            [] {
                return dynamic_cast<blockhat::CanvasGameOverContinue*>(
                    blockhat::CanvasGameOver::instance.get());
            },
            5.0f);
        if (popup == nullptr || !popup->buttonNo) Fail("no continue question after the last move");
        PressWithRing(*popup, *popup->buttonNo, "no thanks");
        if (auto* confirm = WaitForOpen([] { return blockhat::CanvasPopupConfirm::instance.get(); }, 1.0f);
            confirm != nullptr && confirm->buttonYes)
            PressWithRing(*confirm, *confirm->buttonYes, "yes, give up");
        for (int guard = 0; guard < 60 * 10 && !GameOverPanelShown(*popup); ++guard) Tick(1);
        if (GameController::gameState != blockhat::GameState::GameOver) Fail("the game did not end");
        if (!GameOverPanelShown(*popup)) Fail("the game-over panel did not slide in");
        WaitForRewardPopups();
    }

    [[nodiscard]] int pictureFrame() const { return pictureFrame_; }

  private:
    // Plays up to `seconds` until `find` answers an open screen; nullptr when none opened.
    template <class Find>
    auto WaitForOpen(Find find, float seconds) -> decltype(find()) {
        for (int frame = 0; frame < FramesFor(seconds); ++frame) {
            if (auto* screen = find(); screen != nullptr && !screen->hiding()) return screen;
            Tick(1);
        }
        return nullptr;
    }

    void PressWithRing(blockhat::CanvasGame& screen, engine::ui::Button& target, std::string_view what) {
        if (!ScriptedSceneRun::PressWithRing(screen, target))
            Fail(fmt::format("the focus ring cannot press {}", what));
        Tick(kAnswerFrames);
    }

    [[nodiscard]] static bool GameOverPanelShown(const blockhat::CanvasGameOverContinue& popup) {
        const engine::GameObject* panel = popup.panelGameOver.get();
        return GameController::gameState == blockhat::GameState::GameOver && panel != nullptr &&
               panel->transform().localPosition.x == 0.0f && !engine::Tweens::IsTweening(&panel->transform());
    }

    void Drop() {
        const int before = controller().pointsScored();
        Press(Key::Enter, "enter");
        Tick(blockhat::e2e::kSlideInFrames);
        if (controller().pointsScored() == before) Fail("Enter did not place the piece");
    }

    [[nodiscard]] bool OverTarget(const blockhat::PlayView& view, const Move& move) const {
        if (hex_) return view.HeldPieceHexCell() == move.hex;
        return view.HeldPieceSquareCell() == move.square;
    }

    // The fewest arrow presses from the ghost's cell to the wanted one, by the game's own step rule (a
    // search over the cells the ghost can reach).
    [[nodiscard]] std::vector<const Arrow*> ShortestArrows(const blockhat::PlayView& view,
                                                           const Move& move) const {
        const Block& piece = *controller().blockMono;
        const auto* hexPiece = dynamic_cast<const blockhat::BlockHex*>(&piece);
        // A ghost cell as a pair of numbers (square x, y or hex q, r).
        using Cell = std::pair<int, int>;
        const auto step = [&](Cell at, ArrowKey arrow) -> Cell {
            if (hex_) {
                const Hex next =
                    blockhat::StepHexGhost(Hex(at.first, at.second, -at.first - at.second), arrow,
                                           hexPiece->blockInfo.points, view.hexBoardRadius());
                return {next.q, next.r};
            }
            const CellIndex next = blockhat::StepSquareGhost(
                {at.first, at.second}, arrow, blockhat::Board::matrixWidth, blockhat::Board::matrixHeight,
                piece.renderMatrix.width(), piece.renderMatrix.height());
            return {next.x, next.y};
        };
        Cell from;
        Cell to;
        if (hex_) {
            const Hex now = *view.HeldPieceHexCell();
            from = {now.q, now.r};
            to = {move.hex.q, move.hex.r};
        } else {
            const CellIndex now = *view.HeldPieceSquareCell();
            from = {now.x, now.y};
            to = {move.square.x, move.square.y};
        }
        std::map<Cell, std::pair<Cell, const Arrow*>> cameFrom{{from, {from, nullptr}}};
        std::deque<Cell> queue{from};
        while (!queue.empty() && !cameFrom.contains(to)) {
            const Cell at = queue.front();
            queue.pop_front();
            for (const Arrow& arrow : kArrows) {
                const Cell next = step(at, arrow.arrow);
                if (cameFrom.emplace(next, std::pair{at, &arrow}).second) queue.push_back(next);
            }
        }
        if (!cameFrom.contains(to)) Fail("the ghost cannot reach the planned cell");
        std::vector<const Arrow*> path;
        for (Cell at = to; at != from; at = cameFrom.at(at).first)
            path.insert(path.begin(), cameFrom.at(at).second);
        if (static_cast<int>(path.size()) > kMaxArrows) Fail("the planned cell is too far for the arrows");
        return path;
    }

    bool hex_ = false;
    int pictureFrame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: keys_game_planner OUTDIR classic|hex|mixed SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string kind = argv[2];
    const auto seed = static_cast<unsigned>(std::stoul(argv[3]));
    if (kind != "classic" && kind != "hex" && kind != "mixed") Fail("unknown game kind " + kind);
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    int placements = 0;
    int byKeys = 0;
    int pictureFrame = 0;
    int finalScore = 0;
    std::string script;
    {
        // Keys only: the reward pop-ups (the daily reward, a new best's notices) are answered with keys.
        blockhat::e2e::ScriptedSceneRun::rewardsByKeys = kind != "mixed";
        Run run(seed, kind == "hex");
        for (; placements < kMaxPlacements; ++placements) {
            bool placed = false;
            if (kind == "mixed" && placements % 2 == 1) {
                // Every fourth placement the finger takes over from a piece the keys hold.
                placed = run.PlaceWithDrag(placements % 4 == 3);
            } else {
                placed = run.PlaceWithKeys(placements == 0);
                if (placed) ++byKeys;
            }
            if (!placed) break;
        }
        if (placements >= kMaxPlacements) Fail("the game did not end");
        if (placements < 4) Fail("the game ended too soon to show anything");
        if (kind == "mixed")
            run.DeclineContinue();
        else
            run.DeclineContinueWithKeys();
        run.Quit(2.0f);
        finalScore = run.controller().pointsScored();
        pictureFrame = run.pictureFrame();
        script = run.script();
    }
    if (!blockhat::e2e::WriteText(out / "script.txt", script) ||
        !blockhat::e2e::WriteText(out / "expected.txt",
                                  fmt::format("placements {}\nby_keys {}\nfinal_score {}\npicture_frame {}\n",
                                              placements, byKeys, finalScore, pictureFrame)))
        Fail("cannot write the plan into " + out.string());
    return 0;
}
