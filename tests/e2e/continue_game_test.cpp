// Plans one scripted classic game that runs out of moves four times: the free continue, a continue paid
// with a hat, a continue bought by watching the sponsored video to the end (after the remaining hats were
// spent by dropping pieces on the hat), and "no thanks" confirmed; then a restart from the game-over panel.
//
// Usage: continue_game_planner OUTDIR SEED
// Writes OUTDIR/game.txt (the script) and OUTDIR/frames.txt with the frames worth a check or a picture:
// "question1".."question4" (each continue question fully shown), "gift" (the gift bar with the most
// points of the game), "confirm_video" (the video question), "confirm" (the no-thanks question), "game_over"
// (the game-over panel), "restarted", "end"; and the planned hat counts after each hat use ("hats 4 4 3 2 1 0
// 0").
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirmContinue.h"
#include "screens/SponsoredVideoCardInstall.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/LocalServices.h"

#include "ScriptedSceneRun.h"
#include "SquareDrop.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::CanvasGameOverContinue;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 300;
// The local video provider keeps the game's time (a video loads 3 s after start and after each video, and
// pays after a 5 s countdown), so the planner and the binary's fixed-step replay meet each of those events
// in the same frame; the script waits a little longer than each.
constexpr int kVideoLoadFrames = 60 * 4;
constexpr int kVideoWatchFrames = 60 * 6;
// The question slides in (0.3 s) and counts the score up (0.5 s).
constexpr int kQuestionShownFrames = 60;

struct Move {
    std::size_t slot = 0;
    blockhat::CellIndex at;
};

// The first place (tray order, then board order) where a piece fits without completing a line, so the
// board fills up quickly and the score stays low; any fitting place when every one completes a line.
std::optional<Move> FillingMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> anyFit;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x) {
                const blockhat::CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                const bool lines =
                    !blockhat::PreviewColumnLines(cells, piece->renderMatrix, at).boardLines.empty() ||
                    !blockhat::PreviewRowLines(cells, piece->renderMatrix, at).boardLines.empty();
                if (!lines) return Move{i, at};
                if (!anyFit) anyFit = Move{i, at};
            }
        }
    }
    return anyFit;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "continue_game_planner: %s\n", why.c_str());
    std::exit(1);
}

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Classic) {
        card_ = blockhat::InstallSponsoredVideoCard(launch());
        if (!card_) Fail("no sponsored video card");
    }

    [[nodiscard]] int hats() const { return blockhat::GameData::GetSharedGamedata().numMagicHat; }

    // Places pieces until no piece fits and the continue question (or the final panel) is on screen.
    CanvasGameOverContinue& PlayUntilQuestion() {
        for (int i = 0; i < kMaxPlacements; ++i) {
            if (!Settle()) break;
            const std::optional<Move> move =
                FillingMove(*controller().boardMono, *controller().blockListMono);
            if (!move) break;
            Block& piece = *controller().blockListMono->listBlocks[move->slot];
            Drag(piece.transform().position(),
                 testing_support::FingerForSquareDrop(*controller().boardMono, piece, move->at));
            if (Settle()) NoteGift();
        }
        for (int guard = 0; guard < 60 * 10 && Popup() == nullptr; ++guard) Tick(1);
        CanvasGameOverContinue* popup = Popup();
        if (popup == nullptr) Fail("no piece fits, but no continue question opened");
        Tick(kQuestionShownFrames);
        // In the merged game a gift checkpoint opens its award pop-up: this plan keeps below it.
        if (controller().pointsScored() >= blockhat::FirebaseRemoteConfig::bonusGiftCheckPoint)
            Fail("the game reached a gift checkpoint; choose a seed that scores less");
        return *popup;
    }

    // Drops the first piece of the tray on the magic hat, which turns it into one cell for a hat.
    void DropOnHat() {
        if (!Settle()) Fail("the game is over before a piece could go on the hat");
        for (const auto& ref : controller().blockListMono->listBlocks) {
            const Block* piece = ref.get();
            if (piece == nullptr) continue;
            const Vec3 hat = controller().magicHat->transform().position();
            // The held piece floats above the finger: the finger goes below the hat's upper part.
            const Vec3 pieceAt = hat + Vec3{0.0f, 1.0f, 0.0f};
            const Vec3 finger =
                pieceAt - Vec3{0.0f, GameController::kLiftSquare + piece->blockHeight / 2.0f, 0.0f};
            Drag(piece->transform().position(), finger);
            Tick(30);
            return;
        }
        Fail("no piece in the tray to drop on the hat");
    }

    // Lets game time pass (as the script will in the binary) until a video is ready.
    void WaitForVideo() {
        Tick(kVideoLoadFrames);
        if (!Ads().IsRewardAdsLoaded()) Fail("no video loaded after its seconds of game time");
    }

    // Watches the sponsored video to the end of its countdown and closes it.
    void WatchVideoToTheEnd() {
        Tick(20);
        if (!card_->IsShowing()) Fail("the sponsored video did not show");
        Tick(kVideoWatchFrames);
        if (!Provider().IsRewardEarned())
            Fail("the video's countdown did not end in its seconds of game time");
        Tap(card_->closeButton->transform().position());
    }

    // Answers the open "are you sure?" question with its confirm button.
    void ConfirmQuestion() {
        const blockhat::CanvasPopupConfirm* question = blockhat::CanvasPopupConfirm::instance.get();
        if (question == nullptr) Fail("no confirmation question opened");
        Tap(question->buttonYes->transform().position());
    }

    static void Press(const engine::Ref<engine::ui::Button>& button, const char* what) {
        if (!button || !button->gameObject().activeInHierarchy())
            Fail(fmt::format("no {} button shown", what));
    }

    [[nodiscard]] static CanvasGameOverContinue* Popup() {
        return dynamic_cast<CanvasGameOverContinue*>(blockhat::CanvasGameOver::instance.get());
    }

    [[nodiscard]] int giftFrame() const { return giftFrame_; }

  private:
    // Remembers the settled frame with the most points shown on the gift bar.
    void NoteGift() {
        if (controller().pointsScored() > giftPoints_) {
            giftPoints_ = controller().pointsScored();
            giftFrame_ = frames() + 40;  // the bar's fill has ended
        }
    }
    blockhat::AdsManager& Ads() {
        blockhat::AdsManager* ads = blockhat::AdsManager::instance;
        if (ads == nullptr) Fail("no ads manager");
        return *ads;
    }
    blockhat::LocalRewardedVideoProvider& Provider() { return *launch().holder->providers->ads; }

    engine::Ref<blockhat::SponsoredVideoCard> card_;
    int giftPoints_ = 0;
    int giftFrame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: continue_game_planner OUTDIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    Run run(seed);
    std::vector<int> hats{run.hats()};
    std::vector<int> questions;

    // 1. The first time: the free continue.
    CanvasGameOverContinue* popup = &run.PlayUntilQuestion();
    questions.push_back(run.frames());
    Run::Press(popup->buttonFreeContinue, "free continue");
    run.Tap(popup->buttonFreeContinue->transform().position());
    run.Tick(120);
    hats.push_back(run.hats());

    // 2. Again: a hat pays; then the two hats left go on pieces dropped on the hat.
    popup = &run.PlayUntilQuestion();
    questions.push_back(run.frames());
    Run::Press(popup->buttonHat, "magic hat");
    run.Tap(popup->buttonHat->transform().position());
    run.Tick(120);
    hats.push_back(run.hats());
    // (The one-cell piece the continue made is still growing into its slot; a drop may miss it and is
    // simply tried again.)
    for (int tries = 0; run.hats() > 0; ++tries) {
        if (tries == 6) Fail("the hats could not be spent on the hat");
        const int before = run.hats();
        run.DropOnHat();
        if (run.hats() != before) hats.push_back(run.hats());
    }

    // 3. No hat left: the sponsored video, watched to the end.
    run.WaitForVideo();
    popup = &run.PlayUntilQuestion();
    questions.push_back(run.frames());
    Run::Press(popup->buttonVideo, "video");
    run.Tap(popup->buttonVideo->transform().position());
    run.Tick(30);
    const int confirmVideo = run.frames();
    run.ConfirmQuestion();
    run.WatchVideoToTheEnd();
    run.Tick(150);
    hats.push_back(run.hats());
    if (GameController::gameState != GameState::Playing) Fail("the video continue did not resume play");

    // 4. Once more, and this time "no thanks", confirmed.
    run.WaitForVideo();
    popup = &run.PlayUntilQuestion();
    questions.push_back(run.frames());
    if (!popup->canContinue) Fail("the fourth time ended without a question");
    run.Tap(popup->buttonNo->transform().position());
    run.Tick(30);
    const int confirm = run.frames();
    run.ConfirmQuestion();
    run.Tick(60);
    // The new best climbed a ranking step: its notice and the medal ladder are read and closed first.
    if (!blockhat::CanvasShowNoti::instance) Fail("no ranking notice after the new best");
    run.WaitForRewardPopups();
    run.Tick(30);
    const int gameOver = run.frames();
    if (GameController::gameState != GameState::GameOver) Fail("declining did not end the game");

    // 5. Restart from the game-over panel.
    run.Tap(popup->buttonRestart->transform().position());
    run.Tick(60);
    const int restarted = run.frames();
    if (run.controller().pointsScored() != 0 || GameController::gameState != GameState::Playing)
        Fail("the restart did not start a new game");
    run.Quit(0.5f);

    std::string frames;
    for (std::size_t i = 0; i < questions.size(); ++i)
        frames += fmt::format("question{} {}\n", i + 1, questions[i]);
    frames += fmt::format("gift {}\nconfirm_video {}\nconfirm {}\ngame_over {}\nrestarted {}\nend {}\n",
                          run.giftFrame(), confirmVideo, confirm, gameOver, restarted, run.frames());
    frames += "hats";
    for (int h : hats) frames += fmt::format(" {}", h);
    frames += "\n";
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "frames.txt") << frames;
    return 0;
}
