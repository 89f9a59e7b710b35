// --check-invariants.
#include "app/autoplay/InvariantChecker.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/autoplay/OpenPopups.h"
#include "core/GameController.h"
#include "core/PlayView.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "persistence/GameMode.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoadProgress.h"

namespace blockhat::autoplay {
namespace {

persistence::GameMode Stored(GameMode mode) {
    return static_cast<persistence::GameMode>(static_cast<std::int32_t>(mode));
}

// Play is still: nothing moves in the tray or on the board, no piece is held, nothing runs.
bool Settled(const PlayView& view) {
    if (!view.readyForTouch()) return false;
    const std::vector<TraySlotView> slots = view.traySlots();
    if (std::any_of(slots.begin(), slots.end(), [](const TraySlotView& s) { return s.present && !s.atRest; }))
        return false;
    const std::vector<PlacedTileView> tiles = view.placedTiles();
    return std::all_of(tiles.begin(), tiles.end(), [](const PlacedTileView& t) { return t.atRest; });
}

}  // namespace

std::string InvariantChecker::Failed(engine::FramePort& port, const std::string& what) const {
    return fmt::format(
        "invariant broken at frame {} ({:.2f} s of game time): {}\nreplay it from an empty data "
        "folder with: {}",
        port.framesRun(), port.clock(), what, replay_);
}

std::string InvariantChecker::AfterTick(engine::FramePort& port) {
    const std::string what = Check(port);
    return what.empty() ? std::string() : Failed(port, what);
}

std::string InvariantChecker::AtExit(engine::FramePort& port) {
    std::string failure = AfterTick(port);
    engine::Log::Info(fmt::format("invariants held over {} frames ({} saved games compared with the screen)",
                                  port.framesRun(), savedGameChecks_));
    return failure;
}

std::string InvariantChecker::Check(engine::FramePort& port) {
    if (std::string what = earned_.Look(GameData::GetSharedGamedata()); !what.empty()) return what;
    const PlayView* view = CurrentPlayView();
    if (view == nullptr || view->tutorial()) {
        silentSince_.reset();
        fingerlessSince_.reset();
        return {};
    }
    // While a sequence runs pieces may rest where it put them (a continue's piece waits on the hat for
    // its swap); once it has ended every piece is back in the tray or on the board.
    if (!view->sequenceRunning()) {
        if (std::string what = CheckTray(view->traySlots()); !what.empty()) return what;
        if (std::string what = CheckPlacedTiles(view->placedTiles()); !what.empty()) return what;
    }
    if (std::string what = CheckPlay(port.clock()); !what.empty()) return what;
    return CheckSavedGame();
}

std::string InvariantChecker::CheckPlay(double seconds) {
    const PlayView& view = *CurrentPlayView();
    // Play that takes no touch must be explained by something on screen that waits for the player.
    const bool silent = !view.readyForTouch() && !view.pieceHeld() && OpenPopups().empty();
    if (!silent) {
        silentSince_.reset();
    } else if (!silentSince_) {
        silentSince_ = seconds;
    } else if (seconds - *silentSince_ > kLongestSilentPause) {
        return fmt::format("play has taken no touch for {:.0f} s with no pop-up open (state {}, sequence {})",
                           kLongestSilentPause, static_cast<int>(view.state()),
                           view.sequenceRunning() ? "running" : "not running");
    }
    // A held piece follows a finger: once the finger is gone, it goes to the board or back to its slot.
    // (A piece the keys hold waits over the board for the next key.)
    const bool fingerless = view.pieceHeld() && !view.pieceHeldByKeys() && engine::Input::touchCount() == 0;
    if (!fingerless) {
        fingerlessSince_.reset();
    } else if (!fingerlessSince_) {
        fingerlessSince_ = seconds;
    } else if (seconds - *fingerlessSince_ > kLongestFingerlessHold) {
        return "a piece stays held (floating over the board) with no finger on the screen";
    }
    return {};
}

std::string InvariantChecker::CheckSavedGame() {
    const PlayView& view = *CurrentPlayView();
    if (!view.modeKeepsSavedGame() || !Settled(view) || !OpenPopups().empty()) return {};
    const bool expected = view.slotShouldHoldGame();
    const bool hex = view.hexBoard();
    // The file is read again only when the game on screen (or what the slot should hold) changed.
    std::variant<std::monostate, GameProgress1010, GameProgressHex> onScreen;
    if (hex)
        onScreen = view.HexGameOnScreen();
    else
        onScreen = view.SquareGameOnScreen();
    if (expected == lastExpectedSaved_ && onScreen == lastVerified_) return {};

    ++savedGameChecks_;
    SaveLoadProgress::Flush();  // the game saves in the background
    const std::string path = engine::Application::persistentDataPath() + "/progress.gd";
    const nrbf::Result<ProgressData> file = ReadProgressDataFile(path);
    if (!file) {
        if (!expected) return {};  // nothing saved yet in a fresh data folder
        return fmt::format("the saved games cannot be read back from {}: {}", path, file.error());
    }
    const persistence::GameMode mode = Stored(view.mode());
    const bool rotate = view.mode() == GameMode::CanRotate;
    std::string what;
    if (hex) {
        const std::shared_ptr<GameProgressHex> saved = file.value().GetGameProgressHex(mode);
        if (!expected && saved) what = "the saved-game slot still holds a game, though it was emptied";
        if (expected) what = CompareSavedGame(std::get<GameProgressHex>(onScreen), saved, rotate);
    } else {
        const std::shared_ptr<GameProgress1010> saved = file.value().GetGameProgress1010(mode);
        if (!expected && saved) what = "the saved-game slot still holds a game, though it was emptied";
        if (expected) what = CompareSavedGame(std::get<GameProgress1010>(onScreen), saved, rotate);
    }
    if (!what.empty()) return what;
    lastVerified_ = std::move(onScreen);
    lastExpectedSaved_ = expected;
    return {};
}

}  // namespace blockhat::autoplay
