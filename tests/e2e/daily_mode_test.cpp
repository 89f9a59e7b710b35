// Plans the daily mode's whole day for the end-to-end test, on the test clock of the binary's --clock:
// a classic game played until 1100 points unlock the daily mode, home through the pause screen, the
// daily game opened from the menu's button and its intro, its clock left to run out (TIME UP!), one
// extra play bought with a watched video, that game won by clearing the ice, a gift picked and its hats
// claimed, the extra-play offer closed, and the menu's button counting down to the next midnight.
// A second plan ("gifts") starts at the menu and claims the free gift and then a video gift.
//
// Usage: daily_mode_planner OUTDIR SEED PLAN CLOCK
//   PLAN is "day" or "gifts"; CLOCK is the --clock reading the binary is started with.
// Writes OUTDIR/game.txt (the script) and OUTDIR/expected.txt: "name value" lines (frames worth a
// picture, the hats, the countdown shown at the end).
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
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
#include "rewards/ButtonGift.h"
#include "rewards/ButtonGiftVideo.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeScreens.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasPause.h"
#include "screens/SponsoredVideoCardInstall.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/LocalServices.h"
#include "services/app/TestClock.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::CellIndex;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 400;
// Touches are made in frames of 1/15 s, as on a slow phone; waits for animations, timers and videos pass
// in frames of a quarter second (the script's step lines give the binary the same frames).
constexpr int kTouchSteps = 15;
constexpr int kWaitSteps = 4;
// A screen's slide and settle, with a margin, in seconds.
constexpr float kSettle = 1.0f;
// A drag in touch frames: from the press until the piece has lifted (0.1 s), then from the move to the
// release.
constexpr int kLiftFrames = 2;
constexpr int kMoveFrames = 1;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "daily_mode_planner: %s\n", why.c_str());
    std::exit(1);
}

bool IsIce(const Board& board, int x, int y) {
    const engine::GameObject* o = board.matrixFill(x, y).get();
    return o != nullptr && o->CompareTag("TileIce");
}

int IceLeft(const Board& board) {
    int n = 0;
    for (int x = 0; x < board.matrixFill.width(); ++x)
        for (int y = 0; y < board.matrixFill.height(); ++y)
            if (IsIce(board, x, y)) ++n;
    return n;
}

struct Move {
    std::size_t slot = 0;
    CellIndex at;
    int value = -1;
};

// The placement worth most: ice cleared first, then lines cleared, then cells in lines already well
// filled (building towards lines). Ties go to the first in tray and board order.
std::optional<Move> BestMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> best;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        const blockhat::IntMatrix& shape = piece->renderMatrix;
        for (int x = 0; x < cells.width(); ++x) {
            for (int y = 0; y < cells.height(); ++y) {
                const CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, shape, at)) continue;
                const std::vector<int> columns = blockhat::PreviewColumnLines(cells, shape, at).boardLines;
                const std::vector<int> rows = blockhat::PreviewRowLines(cells, shape, at).boardLines;
                std::set<std::pair<int, int>> ice;
                for (int cx : columns)
                    for (int cy = 0; cy < cells.height(); ++cy)
                        if (IsIce(board, cx, cy)) ice.emplace(cx, cy);
                for (int cy : rows)
                    for (int cx = 0; cx < cells.width(); ++cx)
                        if (IsIce(board, cx, cy)) ice.emplace(cx, cy);
                int filled = 0;
                for (int i2 = 0; i2 < shape.width(); ++i2)
                    for (int j = 0; j < shape.height(); ++j) {
                        if (shape(i2, j) == 0) continue;
                        for (int k = 0; k < cells.width(); ++k) filled += cells(k, y + j).filled ? 1 : 0;
                        for (int k = 0; k < cells.height(); ++k) filled += cells(x + i2, k).filled ? 1 : 0;
                    }
                const int lines = static_cast<int>(columns.size() + rows.size());
                const int value = static_cast<int>(ice.size()) * 10000 + lines * 1000 + filled;
                if (!best || value > best->value) best = Move{i, at, value};
            }
        }
    }
    return best;
}

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    Run(unsigned seed, blockhat::GameMode mode, bool startAtMenu, blockhat::LocalDateTime clock)
        : ScriptedSceneRun(
              seed, false, mode,
              [clock, startAtMenu](blockhat::LaunchServices& launch) {
                  blockhat::UseTestClock(launch, clock);
                  (void)blockhat::InstallSponsoredVideoCard(launch);
                  blockhat::GlobalServices::startInChosenGame = !startAtMenu;
                  // A player who has been through the first-run tutorial (the script's data folder says so
                  // too).
                  engine::PlayerPrefs::SetInt("ShowTutorial", 1);
              },
              kWaitSteps) {}

    // Frames of a quarter second from now on (nothing when they already are).
    void WaitSteps() {
        if (step() != 1.0f / kWaitSteps) SetStep(kWaitSteps);
    }
    // Frames of 1/15 s from now on, for touches.
    void TouchSteps() {
        if (step() != 1.0f / kTouchSteps) SetStep(kTouchSteps);
    }
    // Lets `seconds` of game time pass.
    void Wait(float seconds) {
        WaitSteps();
        Tick(FramesFor(seconds));
    }

    // Waits until the current game can be played on (a scene change replaces the game, so the game is
    // looked up each time); false once it is over.
    bool SettleNow() {
        WaitSteps();
        for (int guard = 0; guard < kWaitSteps * 30; ++guard) {
            const GameController* c = GameController::instance.get();
            if (c == nullptr) return false;
            if (RewardPopupOpen() || c->sequenceRunning()) {
                Tick(1);
                continue;
            }
            if (GameController::gameState == GameState::GameOver) return false;
            if (GameController::gameState == GameState::Playing) return true;
            Tick(1);
        }
        return false;
    }

    // One placement; nothing once the game is over or no piece fits. The piece is pressed, lifted,
    // moved and released in touch frames; the clearing and the new pieces' slide are waited out.
    bool Place() {
        if (!SettleNow()) return false;
        GameController* controller = GameController::instance.get();
        if (controller == nullptr) return false;
        const std::optional<Move> move = BestMove(*controller->boardMono, *controller->blockListMono);
        if (!move) return false;
        Block& piece = *controller->blockListMono->listBlocks[move->slot];
        const Vec3 from = piece.transform().position();
        const Vec3 finger = testing_support::FingerForSquareDrop(*controller->boardMono, piece, move->at);
        const engine::Camera& camera = *engine::Camera::main();
        const auto screen = [&camera](Vec3 at) {
            return camera.WorldToScreenPoint(engine::Vec2{at.x, at.y});
        };
        TouchSteps();
        Event("down", from, engine::InputEvent::Down(screen(from)));
        Tick(kLiftFrames);
        Event("move", finger, engine::InputEvent::Move(screen(finger)));
        Tick(kMoveFrames);
        Event("up", finger, engine::InputEvent::Up(screen(finger)));
        Tick(1);
        // The new pieces slide into the tray.
        Wait(0.5f);
        return true;
    }

    // Ticks until `done` holds; fails with `what` after `seconds` of game time.
    template <class F>
    void Until(F done, float seconds, const char* what) {
        WaitSteps();
        for (int i = 0; i < FramesFor(seconds); ++i) {
            if (done()) return;
            Tick(1);
        }
        if (!done()) Fail(fmt::format("waited in vain for {}", what));
    }

    void Press(const engine::Ref<engine::ui::Button>& button, const char* what) {
        const engine::ui::Button* b = button.get();
        if (b == nullptr || !b->gameObject().activeInHierarchy())
            Fail(fmt::format("no {} button shown", what));
        TouchSteps();
        Tap(b->transform().position());
    }

    // A video becomes ready a few seconds after start and after each video.
    void WaitForVideo() {
        Until([] { return blockhat::AdsManager::instance->IsRewardAdsLoaded(); }, 10, "a video to load");
    }

    // Watches the sponsored video that just started to the end of its countdown and closes it.
    void WatchVideoToTheEnd() {
        Wait(0.5f);
        blockhat::SponsoredVideoCard* card = Card();
        if (card == nullptr || !card->IsShowing()) Fail("the sponsored video did not show");
        Until([this] { return Provider().IsRewardEarned(); }, 10, "the video's reward");
        TouchSteps();
        Tap(card->closeButton->transform().position());
    }

    blockhat::LocalRewardedVideoProvider& Provider() { return *launch().holder->providers->ads; }
    static blockhat::SponsoredVideoCard* Card() {
        return engine::GameObject::FindObjectOfType<blockhat::SponsoredVideoCard>();
    }

    // "name value" lines for expected.txt.
    void Note(const std::string& name, const std::string& value) { notes_ += name + " " + value + "\n"; }
    void NoteFrame(const std::string& name) { Note(name, std::to_string(frames())); }
    [[nodiscard]] const std::string& notes() const { return notes_; }

  private:
    std::string notes_;
};

int Hats() {
    return blockhat::GameData::GetSharedGamedata().numMagicHat;
}

// A daily-mode screen by object name (the win screen is found by its gifts).
blockhat::CanvasGameOverWonDailyMode* WinScreen() {
    const engine::Ref<engine::GameObject> o = engine::GameObject::Find("CanvasGameOverWonDailyMode");
    return o ? o->GetComponent<blockhat::CanvasGameOverWonDailyMode>() : nullptr;
}

blockhat::CanvasWatchAdsMoreDaily* Offer() {
    return dynamic_cast<blockhat::CanvasWatchAdsMoreDaily*>(
        blockhat::CanvasPopupConfirmWatchAds::instance.get());
}

void PlanTheDay(Run& run) {
    using blockhat::DailyModeButton;
    // 1. A classic game to 1100 points: the daily mode unlocks.
    for (int i = 0; i < kMaxPlacements && !DailyModeButton::IsUnlocked(); ++i)
        if (!run.Place()) Fail("the classic game ended before 1100 points; choose another seed");
    if (!DailyModeButton::IsUnlocked()) Fail("no unlock after all the placements");
    run.Note("unlock_score", std::to_string(GameController::instance->pointsScored()));
    run.Wait(kSettle);
    run.NoteFrame("unlocked");
    run.Wait(4.0f);  // the notice slides away
    if (!run.SettleNow()) Fail("the classic game is over after the unlock");

    // 2. Home through the pause screen.
    run.Press(blockhat::CanvasMainGame::instance->buttonPause, "pause");
    run.Until([] { return blockhat::CanvasPause::instance && !blockhat::CanvasPause::instance->hiding(); }, 3,
              "pause");
    run.Wait(kSettle);
    run.Press(blockhat::CanvasPause::instance->buttonHome, "home");
    run.Until([] { return static_cast<bool>(DailyModeButton::instance); }, 5, "the main menu");
    // Today's free game is due: once the menu is quiet, the reminder opens; it is closed for now.
    run.Until([] { return static_cast<bool>(engine::GameObject::Find("CanvasDailyModeReminder")); }, 5,
              "the reminder");
    run.Wait(kSettle);
    run.NoteFrame("reminder");
    const auto* reminder = engine::GameObject::Find("CanvasDailyModeReminder")
                               ->GetComponent<blockhat::CanvasDailyModeReminder>();
    run.Press(reminder->buttonClose, "close the reminder");
    run.Until([] { return !engine::GameObject::Find("CanvasDailyModeReminder"); }, 3, "the reminder gone");
    run.Wait(kSettle);
    run.NoteFrame("menu_unlocked");

    // 3. The daily button, its intro, the free game.
    run.Press(DailyModeButton::instance->button, "daily mode");
    run.Until([] { return static_cast<bool>(engine::GameObject::Find("CanvasDailyModeIntro")); }, 3,
              "the intro");
    run.Wait(kSettle);
    run.NoteFrame("intro");
    const auto* intro = engine::GameObject::Find("CanvasDailyModeIntro")
                            ->GetComponent<blockhat::CanvasGameOverDailyModeIntro>();
    run.Press(intro->buttonOK, "play");
    run.Until(
        [] {
            return GameController::instance && GameController::gameMode == blockhat::GameMode::DailyMode &&
                   GameController::gameState == GameState::Playing;
        },
        10, "the daily game");

    // 4. Nothing placed: the clock runs out, TIME UP!, and a second later the extra-play offer.
    run.Until([] { return static_cast<bool>(blockhat::CanvasGameOverDailyMode::instance); }, 100, "time up");
    run.Wait(0.75f);
    run.NoteFrame("time_up");
    run.Until([] { return Offer() != nullptr; }, 3, "the extra-play offer");
    run.Wait(kSettle);
    run.NoteFrame("offer");
    run.WaitForVideo();
    run.Press(Offer()->buttonTurnOffAds, "watch");
    run.WatchVideoToTheEnd();

    // 5. The extra game, won by clearing the ice.
    run.Until(
        [] {
            return GameController::instance && GameController::gameState == GameState::Playing &&
                   !blockhat::CanvasGameOverDailyMode::instance;
        },
        12, "the extra daily game");
    for (int i = 0; i < kMaxPlacements && IceLeft(*GameController::instance->boardMono) > 0; ++i)
        if (!run.Place()) break;
    if (IceLeft(*GameController::instance->boardMono) > 0)
        Fail("the extra daily game was not won; choose another seed");
    run.Until([] { return WinScreen() != nullptr; }, 10, "the win screen");
    run.Wait(kSettle);
    run.NoteFrame("won");
    const int hatsBefore = Hats();
    run.Note("hats_before_prize", std::to_string(hatsBefore));
    run.Press(WinScreen()->giftButtons[1], "gift");
    run.Until([] { return static_cast<bool>(blockhat::CanvasAddMagicHat::instance); }, 2, "the prize");
    const int prize = blockhat::CanvasAddMagicHat::instance->nHat;
    run.Note("prize", std::to_string(prize));
    // The award is claimed by the run itself (its OK), then the offer of one more game.
    run.Until([] { return Offer() != nullptr && !blockhat::CanvasAddMagicHat::instance; }, 15,
              "the offer after the prize");
    if (Hats() != hatsBefore + prize) Fail("the prize was not credited once");
    run.Wait(kSettle);
    run.Press(Offer()->buttonClose, "close offer");

    // 6. Home: the button counts down to the next midnight.
    run.Until([] { return static_cast<bool>(DailyModeButton::instance); }, 5, "the main menu again");
    run.Wait(2.0f);
    run.NoteFrame("countdown");
    if (!DailyModeButton::instance->countingDown()) Fail("the daily button is not counting down");
    run.Note("countdown_text", DailyModeButton::instance->textDailyCountDown->text);
    run.Note("hats", std::to_string(Hats()));
}

void PlanTheGifts(Run& run) {
    // The menu, once the day's login gift has been claimed and closed.
    run.Until([] { return static_cast<bool>(blockhat::CanvasMainMenu::instance) && !Run::RewardPopupOpen(); },
              15, "the menu");
    run.Wait(kSettle);
    const engine::Ref<engine::GameObject> giftObject = engine::GameObject::Find("ButtonGift");
    auto* gift = giftObject ? giftObject->GetComponent<blockhat::ButtonGift>() : nullptr;
    if (gift == nullptr) Fail("no free gift button in the menu");
    if (!gift->giftReady()) Fail("the free gift is not ready on a first launch");
    run.NoteFrame("gift_ready");
    run.Note("hats_start", std::to_string(Hats()));
    run.Press(gift->button, "free gift");
    run.Until([] { return static_cast<bool>(blockhat::CanvasAddMagicHat::instance); }, 2,
              "the free gift's award");
    run.Until([] { return !blockhat::CanvasAddMagicHat::instance; }, 15, "the free gift claimed");
    run.Wait(kSettle);
    run.Note("hats_after_gift", std::to_string(Hats()));
    run.NoteFrame("gift_waiting");
    run.Note("gift_countdown", gift->textCountdown->text);

    // The video gift slides in once a video is ready.
    run.WaitForVideo();
    const engine::Ref<engine::GameObject> videoObject = engine::GameObject::Find("ButtonGiftVideo");
    auto* video = videoObject ? videoObject->GetComponent<blockhat::ButtonGiftVideo>() : nullptr;
    if (video == nullptr) Fail("no video gift button in the menu");
    run.Until([video] { return video->adLoaded; }, 3, "the video gift to slide in");
    run.Wait(kSettle);
    run.NoteFrame("video_gift");
    run.Press(video->button, "video gift");
    run.WatchVideoToTheEnd();
    run.Until([] { return static_cast<bool>(blockhat::CanvasAddMagicHat::instance); }, 3,
              "the video gift's award");
    const int hats = blockhat::CanvasAddMagicHat::instance->nHat;
    run.Note("video_hats", std::to_string(hats));
    run.Until([] { return !blockhat::CanvasAddMagicHat::instance; }, 15, "the video gift claimed");
    run.Wait(kSettle);
    run.Note("hats_end", std::to_string(Hats()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: daily_mode_planner OUTDIR SEED PLAN CLOCK\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::string plan = argv[3];
    const std::optional<blockhat::LocalDateTime> clock = blockhat::ParseTestClock(argv[4]);
    if ((plan != "day" && plan != "gifts") || !clock) {
        std::fprintf(stderr, "daily_mode_planner: PLAN is day or gifts, CLOCK is YYYY-MM-DDTHH:MM:SS\n");
        return 2;
    }
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    const bool day = plan == "day";
    Run run(seed, blockhat::GameMode::Classic, !day, *clock);
    if (day)
        PlanTheDay(run);
    else
        PlanTheGifts(run);
    run.Quit(1.0f);
    run.NoteFrame("end");
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "expected.txt") << run.notes();
    return 0;
}
