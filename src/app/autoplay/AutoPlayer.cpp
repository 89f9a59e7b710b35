// The game playing by itself.
#include "app/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/PlayView.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace blockhat::autoplay {
namespace {

using engine::InputEvent;
using engine::Vec3;

// Corrections of the finger while held over the target before a drag counts as missed.
constexpr int kMaxCorrections = 2;

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

AutoPlayer::AutoPlayer(AutoPlayPlan plan) : plan_(plan), chooser_(plan.seed, plan.mistakePercent) {}

// All finger events go through here. The position is remembered in world units, so a later release
// can be sent from the same spot. Without a main camera nothing is queued and the remembered
// position stays.
void AutoPlayer::Touch(engine::FramePort& port, InputEvent::Kind kind, Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    finger_ = world;
    const engine::Vec2 screen = camera->WorldToScreenPoint(world.xy());
    switch (kind) {
        case InputEvent::Kind::PointerDown:
            port.Queue(InputEvent::Down(screen));
            break;
        case InputEvent::Kind::PointerMove:
            port.Queue(InputEvent::Move(screen));
            break;
        default:
            port.Queue(InputEvent::Up(screen));
            break;
    }
}

// With zero frames the pause is skipped and the next tick looks again at once.
void AutoPlayer::Rest(int frames) {
    step_ = frames > 0 ? Step::Resting : Step::Look;
    countdown_ = frames;
}

// Four modes on two board kinds plus double cross make nine cards. Seed 7 after three menu games
// gives 10 % 9 = 1, the square CanRotate card. The count moves on only when a mode card is
// pressed.
MenuChoice AutoPlayer::NextMenuGame() const {
    if (plan_.chosenGame) return *plan_.chosenGame;
    // Every card of both board kinds in turn, starting at a card the seed picks.
    std::vector<MenuChoice> cards;
    // The modes the mode selection offers on each board kind, and double cross from its own button.
    for (const bool hex : {false, true})
        for (const GameMode mode : {GameMode::Classic, GameMode::CanRotate, GameMode::Hard, GameMode::Bomb})
            cards.push_back(MenuChoice{hex, mode});
    cards.push_back(MenuChoice{false, GameMode::DoubleCross});
    const auto index =
        (static_cast<std::size_t>(plan_.seed) + static_cast<std::size_t>(menuGames_)) % cards.size();
    return cards[index];
}

// Returns true when it has queued a press and set the step that will release it, so the caller
// must do nothing more in this tick.
bool AutoPlayer::AnswerPopup(engine::FramePort& port, double seconds) {
    MenuChoice menu = NextMenuGame();
    if (menu.mode == GameMode::DailyMode || menu.mode == GameMode::TimeMode || menu.mode == GameMode::None)
        menu = MenuChoice{false, GameMode::Classic};  // a mode the menu does not start directly: classic
    const bool home = !plan_.chosenGame;
    const std::optional<PopupAnswer> answer = answerer_.Answer(menu, home, seconds);
    if (!answer) return false;
    engine::Log::Debug(fmt::format("autoplay: {}", answer->what));
    lastAnswer_ = answer->what;
    ++tally_.answers;
    // An answered pop-up counts as progress for the stuck check in AfterTick, just as a placement
    // does.
    Progress(seconds);
    // The tallies depend on the exact wording of the answers. A changed text would still be
    // answered but no longer counted.
    if (answer->what.starts_with("game over:") || answer->what == "message: ok") ++tally_.games;
    if (answer->what == "continue: free" || answer->what == "continue: hat") ++tally_.continues;
    if (answer->what == "menu: mode card") ++menuGames_;
    if (answer->kind == PopupAnswer::Kind::BackKey) {
        port.Queue(InputEvent::KeyDown(engine::Key::Escape));
        step_ = Step::KeyBack;
        countdown_ = plan_.pace.tapFrames;
        return true;
    }
    Touch(port, InputEvent::Kind::PointerDown, answer->at);
    step_ = Step::Tapping;
    countdown_ = plan_.pace.tapFrames;
    return true;
}

// Turns the tray into a list of offered pieces and leaves the choice to the chooser, which also
// receives the moves that missed since the last placement.
std::optional<PlannedMove> AutoPlayer::Choose(const PlayView& view) {
    std::vector<OfferedPiece> pieces;
    const std::vector<TraySlotView> slots = view.traySlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].present) continue;
        // The tray index travels with the piece because empty slots are left out: with slots 0 and
        // 2 filled, the second entry still says slot 2.
        pieces.push_back(OfferedPiece{i, slots[i].shape, slots[i].hexCells, slots[i].hexRadius,
                                      slots[i].canRotate && slots[i].rotateButton.has_value()});
    }
    if (view.hexBoard())
        return chooser_.ChooseHex(
            view.mode(), view.hexBoardRadius(), [&view](Hex h) { return view.hexFilled(h); }, pieces,
            failed_);
    return chooser_.ChooseSquare(view.mode(), view.squareCells(), pieces, failed_);
}

// Decides what to press next: a pop-up first, then a turn button, then the piece itself. The
// planned move survives from tick to tick until it is carried out or no longer applies.
void AutoPlayer::Look(engine::FramePort& port, double seconds) {
    if (AnswerPopup(port, seconds)) return;
    const PlayView* view = CurrentPlayView();
    // Nothing to play while a pop-up is open (even one still sliding in), or play does not take a touch.
    if (view == nullptr || PopupAnswerer::SomethingOpen() || !view->readyForTouch() || view->tutorial()) {
        // The board or tray may be different when play resumes, so the plan is made afresh then.
        move_.reset();
        return;
    }
    const std::vector<TraySlotView> slots = view->traySlots();
    if (!plan_.pace.pressSlidingPieces &&
        std::any_of(slots.begin(), slots.end(), [](const TraySlotView& s) { return s.present && !s.atRest; }))
        return;  // pieces are still sliding in or turning
    if (!move_) move_ = Choose(*view);
    if (!move_) return;  // nothing fits: the game sees it too and asks to continue
    const TraySlotView& slot = slots.at(move_->slot);
    if (!slot.present) {
        move_.reset();
        return;
    }
    if (!CanPress(slots)) return;
    if (move_->turns > 0) {
        if (!slot.rotateButton) {
            move_.reset();
            return;
        }
        // One tap per turn. A move with two turns comes through here twice, with a tap and a rest
        // each time, and the third pass picks the piece up.
        --move_->turns;
        Touch(port, InputEvent::Kind::PointerDown, *slot.rotateButton);
        step_ = Step::Tapping;
        countdown_ = plan_.pace.tapFrames;
        return;
    }
    Touch(port, InputEvent::Kind::PointerDown, slot.position);
    step_ = Step::PickingUp;
    countdown_ = plan_.pace.pickUpFrames;
    corrections_ = 0;
}

bool AutoPlayer::CanPress(const std::vector<TraySlotView>& slots) const {
    // With sliding presses switched off, Look has already waited for all pieces to come to rest.
    if (!plan_.pace.pressSlidingPieces || !move_) return true;
    const TraySlotView& slot = slots.at(move_->slot);
    // A turn must end first: the piece's cells are read in their new orientation.
    if (move_->turns > 0) return slot.atRest;
    if (slot.atRest) return true;
    // A piece sliding in from beside the tray can be pressed once a finger can reach it.
    const engine::Camera* camera = engine::Camera::main();
    return camera != nullptr && camera->worldRect().Contains(slot.position.xy());
}

std::optional<Vec3> AutoPlayer::TargetFinger(const PlayView& view) const {
    if (!move_) return std::nullopt;
    return view.hexBoard() ? view.FingerToLandHeldPiece(move_->hexCell)
                           : view.FingerToLandHeldPiece(move_->cell);
}

// A fit alone is not enough: the piece may also fit one cell beside the planned one, and that
// counts as a miss.
bool AutoPlayer::LandsAsPlanned(const PlayView& view) const {
    if (!move_ || !view.HeldPieceFits()) return false;
    if (view.hexBoard()) return view.HeldPieceHexCell() == move_->hexCell;
    return view.HeldPieceSquareCell() == move_->cell;
}

// Fixes the two ends of the drag and makes its first move in the same tick.
void AutoPlayer::StartDrag(engine::FramePort& port, const PlayView& view) {
    const std::optional<Vec3> target = TargetFinger(view);
    if (!target) {
        // The press did not pick the piece up (play stopped meanwhile): lift the finger and look again.
        Touch(port, InputEvent::Kind::PointerUp, finger_);
        move_.reset();
        Rest(plan_.pace.restFrames);
        return;
    }
    moveFrom_ = finger_;
    moveTo_ = *target;
    movesLeft_ = std::max(1, plan_.pace.moveFrames);
    step_ = Step::Moving;
    MoveFinger(port);
}

// Counts down before working out the share of the way, so the first move already leaves the start
// and the last lands on the target: four frames give 0.25, 0.5, 0.75 and 1. The minimum of 1 keeps
// the division valid.
void AutoPlayer::MoveFinger(engine::FramePort& port) {
    const int total = std::max(1, plan_.pace.moveFrames);
    --movesLeft_;
    const float t = static_cast<float>(total - movesLeft_) / static_cast<float>(total);
    Touch(port, InputEvent::Kind::PointerMove, Lerp(moveFrom_, moveTo_, t));
    if (movesLeft_ <= 0) {
        step_ = Step::Holding;
        countdown_ = std::max(1, plan_.pace.holdFrames);
    }
}

// Runs after each holding pause and ends in one of three ways: release on the planned cell,
// correct the finger and hold again, or give up. With two corrections allowed, the third failed
// check gives up.
void AutoPlayer::Hold(engine::FramePort& port, const PlayView& view) {
    if (LandsAsPlanned(view)) {
        Touch(port, InputEvent::Kind::PointerUp, finger_);
        ++tally_.placements;
        // The board has changed, so places that missed before may be tried again.
        failed_.clear();
        move_.reset();
        Rest(plan_.pace.restFrames);
        return;
    }
    const std::optional<Vec3> target = TargetFinger(view);
    if (target && corrections_ < kMaxCorrections) {
        // A little off (the piece is still settling into its drag scale): move onto the target again.
        ++corrections_;
        Touch(port, InputEvent::Kind::PointerMove, *target);
        countdown_ = std::max(1, plan_.pace.holdFrames);
        return;
    }
    // It does not land where planned: lift (the piece goes back to its slot) and skip this move.
    engine::Log::Warning(
        fmt::format("autoplay: the drag to the planned place missed (slot {})", move_ ? move_->slot : 0));
    ++tally_.missedDrops;
    // Remembered so that the next choice passes over this move instead of repeating the same miss.
    if (move_) failed_.push_back(*move_);
    Touch(port, InputEvent::Kind::PointerUp, finger_);
    move_.reset();
    Rest(plan_.pace.restFrames);
}

// Advances the gesture by one step per tick. The view is fetched anew each time because the game
// can close while the finger is down; in that case the finger is lifted so that no touch stays
// pressed.
void AutoPlayer::BeforeTick(engine::FramePort& port) {
    const double seconds = port.clock();
    lastSeconds_ = seconds;
    const PlayView* view = CurrentPlayView();
    switch (step_) {
        case Step::Look:
            Look(port, seconds);
            break;
        case Step::Tapping:
            // A tapFrames of 3 releases on the third tick after the press; 1 or less releases on
            // the very next one.
            if (--countdown_ > 0) break;
            Touch(port, InputEvent::Kind::PointerUp, finger_);
            Rest(plan_.pace.restFrames);
            break;
        case Step::KeyBack:
            if (--countdown_ > 0) break;
            port.Queue(InputEvent::KeyUp(engine::Key::Escape));
            Rest(plan_.pace.restFrames);
            break;
        case Step::PickingUp:
            if (--countdown_ > 0) break;
            if (view == nullptr) {
                Touch(port, InputEvent::Kind::PointerUp, finger_);
                Rest(plan_.pace.restFrames);
                break;
            }
            StartDrag(port, *view);
            break;
        case Step::Moving:
            MoveFinger(port);
            break;
        case Step::Holding:
            if (--countdown_ > 0) break;
            if (view == nullptr) {
                Touch(port, InputEvent::Kind::PointerUp, finger_);
                Rest(plan_.pace.restFrames);
                break;
            }
            Hold(port, *view);
            break;
        case Step::Resting:
            if (--countdown_ <= 0) step_ = Step::Look;
            break;
    }
    // Still looking after this frame's look: nothing to do but wait for the game.
    if (plan_.pace.waitStepsPerSecond > 0) {
        // Only waiting uses the other frame length; while a gesture or rest is under way the
        // normal one applies. The port is told only when the value changes.
        const int wanted = step_ == Step::Look ? plan_.pace.waitStepsPerSecond : kGestureStepsPerSecond;
        if (wanted != frameSteps_) {
            frameSteps_ = wanted;
            port.SetFrameLength(wanted);
        }
    }
}

// Returns an empty text while all is well and a message once the player is stuck. It relies on the
// time BeforeTick stored for this tick. Missed drops do not count as progress, so a run that only
// misses ends here as well.
std::string AutoPlayer::AfterTick(engine::FramePort& port) {
    static_cast<void>(port);
    if (tally_.placements != placementsSeen_) {
        placementsSeen_ = tally_.placements;
        Progress(lastSeconds_);
    }
    if (lastSeconds_ - lastProgress_ <= kStuckSeconds) return {};
    return fmt::format(
        "autoplay: stuck: no placement and no pop-up answered for {:.0f} s of game time (last answer: '{}', "
        "game {})",
        kStuckSeconds, lastAnswer_.empty() ? "none" : lastAnswer_,
        CurrentPlayView() != nullptr ? "open" : "not open");
}

std::string AutoPlayer::AtExit(engine::FramePort& port) {
    const std::string summary = Summary(port.clock());
    engine::Log::Info(summary);
    return {};
}

std::string AutoPlayer::Summary(double seconds) const {
    return fmt::format(
        "autoplay: {} placements, {} games ended, {} continues, {} pop-up answers, {} missed drops in {:.1f} "
        "s of "
        "game time",
        tally_.placements, tally_.games, tally_.continues, tally_.answers, tally_.missedDrops, seconds);
}

}  // namespace blockhat::autoplay
