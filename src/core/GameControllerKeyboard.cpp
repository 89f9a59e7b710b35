// Playing with keys (and a gamepad, whose buttons arrive as the same keys): a selection on the tray, the
// selected piece held over the board as a ghost that the arrows move, and its drop. Every step goes
// through the drag's own steps (PickUpPiece, MoveHeldPiece, DropHeldPiece) with the finger put where a
// player's finger would have to be, so sounds, saves, analytics and the tutorial see a drag.
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/GameController.h"
#include "core/KeyboardPlay.h"
#include "core/PlayView.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "hex/BlockHex.h"
#include "hex/BoardHex.h"
#include "persistence/SaveLoad.h"

#include <array>
#include <cmath>
#include <limits>

namespace blockhat {

using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Vec3;

namespace {

struct ArrowBinding {
    Key key;
    ArrowKey arrow;
};
constexpr std::array<ArrowBinding, 4> kArrows{{{Key::Left, ArrowKey::Left},
                                               {Key::Right, ArrowKey::Right},
                                               {Key::Up, ArrowKey::Up},
                                               {Key::Down, ArrowKey::Down}}};

ArrowKey ArrowOf(Key key) {
    for (const ArrowBinding& b : kArrows)
        if (b.key == key) return b.arrow;
    return ArrowKey::Left;
}

constexpr std::array<Key, 9> kPlayKeys{Key::Tab,   Key::BackTab, Key::Digit1, Key::Digit2, Key::Digit3,
                                       Key::Enter, Key::Space,   Key::R,      Key::H};

bool AnyPlayKeyDown() {
    for (const Key key : kPlayKeys)
        if (Input::GetKeyDown(key)) return true;
    for (const ArrowBinding& b : kArrows)
        if (Input::GetKeyDown(b.key)) return true;
    return false;
}

}  // namespace

bool GameController::PlayTakesKeys() const {
    // The same moments a touch may pick a piece up: playing, nothing running, no finger on the screen
    // and no piece under a finger.
    return gameState == GameState::Playing && !sequenceRunning() && !isRunningEffect &&
           !isRunningAddMagicHatEffect && Input::touchCount() == 0 && !selectedBlock &&
           (!blockMono || keysHoldPiece_) && boardMono && blockListMono &&
           !(keysOwnedElsewhere && keysOwnedElsewhere());
}

void GameController::UpdateKeyboardPlay() {
    if (!PlayTakesKeys()) {
        keysHeldArrow_.reset();
        PlaceKeySelectionMarker();
        return;
    }
    // A selection on a slot that has emptied (its piece was placed) moves on to the next piece.
    keysSlot_ = KeepTraySelection(TrayOccupied(), keysSlot_);
    // A piece turned while held is aimed again once its turn has ended: lifting it earlier would stop
    // the turn half-way and leave it askew.
    if (keysLiftAfterTurn_ && !SelectedPieceMoving()) {
        keysLiftAfterTurn_ = false;
        (void)KeysLift();
    }
    if (AnyPlayKeyDown()) ShowKeyHintOnce();

    if (Input::GetKeyDown(Key::Tab)) KeysSelect(CycleTraySlot(TrayOccupied(), keysSlot_, +1));
    if (Input::GetKeyDown(Key::BackTab)) KeysSelect(CycleTraySlot(TrayOccupied(), keysSlot_, -1));
    const std::array<Key, 3> digits{Key::Digit1, Key::Digit2, Key::Digit3};
    for (int slot = 0; slot < kKeyboardTraySlots; ++slot)
        if (Input::GetKeyDown(digits[static_cast<std::size_t>(slot)]))
            KeysSelect(DigitTraySlot(TrayOccupied(), slot));

    // An arrow moves the ghost when pressed and, held down, again on the engine's clock.
    for (const ArrowBinding& b : kArrows) {
        if (!Input::GetKeyDown(b.key)) continue;
        keysHeldArrow_ = b.key;
        keysArrowHeldFor_ = 0.0f;
        KeysMoveGhost(b.arrow);
    }
    if (keysHeldArrow_ && !Input::GetKeyDown(*keysHeldArrow_)) {
        if (Input::GetKey(*keysHeldArrow_)) {
            const float before = keysArrowHeldFor_;
            keysArrowHeldFor_ += engine::Time::unscaledDeltaTime();
            const int repeats = KeyRepeatsBetween(before, keysArrowHeldFor_);
            for (int i = 0; i < repeats && keysHoldPiece_; ++i) KeysMoveGhost(ArrowOf(*keysHeldArrow_));
        } else {
            keysHeldArrow_.reset();
        }
    }

    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) KeysDrop();
    if (Input::GetKeyDown(Key::R)) KeysTurn();
    if (Input::GetKeyDown(Key::H)) KeysToHat();
    PlaceKeySelectionMarker();
}

int GameController::SlotOfPiece(const Block& piece) const {
    const BlockList* tray = blockListMono.get();
    if (tray == nullptr) return -1;
    // The tray keeps a piece where it was laid out until the next refill, so its slot is the nearest one.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < kKeyboardTraySlots; ++i) {
        const Vec3 local = tray->SlotLocalPosition(i);
        const float x = tray->transform().TransformPoint({local.x, local.y}).x;
        const float d = std::fabs(x - piece.posInBlockList.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

Block* GameController::PieceInSlot(int slot) const {
    const BlockList* tray = blockListMono.get();
    if (tray == nullptr) return nullptr;
    for (const engine::Ref<Block>& ref : tray->listBlocks) {
        Block* piece = ref.get();
        if (piece == nullptr || piece->gameObject().markedForDestroy() || ref == selectedBlock) continue;
        if (SlotOfPiece(*piece) == slot) return piece;
    }
    return nullptr;
}

bool GameController::SelectedPieceMoving() const {
    const Block* piece = keysSlot_ ? PieceInSlot(*keysSlot_) : nullptr;
    return piece != nullptr && engine::Tweens::IsTweening(TweenKey(piece->gameObject()));
}

TrayOccupancy GameController::TrayOccupied() const {
    // The tutorial offers only its step's piece: the keys go straight to it, as its hand shows.
    TrayOccupancy slots{};
    for (int i = 0; i < kKeyboardTraySlots; ++i) {
        const Block* piece = PieceInSlot(i);
        slots[static_cast<std::size_t>(i)] = piece != nullptr && TutorialAllowsPiece(*piece);
    }
    return slots;
}

void GameController::KeysSelect(std::optional<int> slot) {
    if (!slot) return;
    if (keysHoldPiece_ && keysSlot_ == slot) return;
    // The piece held until now goes back to its slot, as a piece let go of over nothing does.
    if (keysHoldPiece_) ReleaseHeldPiece();
    keysSlot_ = slot;
    (void)KeysLift();
}

bool GameController::KeysLift() {
    if (keysHoldPiece_) return true;
    if (!keysSlot_) keysSlot_ = CycleTraySlot(TrayOccupied(), std::nullopt, +1);
    if (!keysSlot_) return false;
    Block* piece = PieceInSlot(*keysSlot_);
    if (piece == nullptr) return false;
    // Taken where it lies (the finger on the piece itself), then aimed at once: no lift tween to wait for.
    if (!PickUpPiece(*piece, piece->transform().position())) return false;
    keysHoldPiece_ = true;
    pickUpMove_.Kill();
    KillTweensOf(piece->gameObject());
    draggingMode = true;

    // The ghost starts in the middle of the board, then stays where the last piece was aimed.
    if (isHex) {
        const auto* hexBoard = dynamic_cast<const BoardHex*>(boardMono.get());
        const auto* hexPiece = dynamic_cast<const BlockHex*>(piece);
        if (hexBoard != nullptr && hexPiece != nullptr) {
            if (!keysGhostSet_) keysHexGhost_ = Hex();
            keysHexGhost_ = ClampHexGhost(keysHexGhost_, hexPiece->blockInfo.points, hexBoard->N);
        }
    } else {
        const int columns = piece->renderMatrix.width();
        const int rows = piece->renderMatrix.height();
        keysSquareGhost_ =
            keysGhostSet_
                ? ClampSquareGhost(keysSquareGhost_, Board::matrixWidth, Board::matrixHeight, columns, rows)
                : CentredSquareGhost(Board::matrixWidth, Board::matrixHeight, columns, rows);
    }
    keysGhostSet_ = true;
    KeysAim();
    return true;
}

void GameController::KeysAim() {
    const PlayView* view = CurrentPlayView();
    if (view == nullptr || !keysHoldPiece_) return;
    const std::optional<Vec3> finger =
        isHex ? view->FingerToLandHeldPiece(keysHexGhost_) : view->FingerToLandHeldPiece(keysSquareGhost_);
    if (finger) MoveHeldPiece(*finger);
}

void GameController::KeysMoveGhost(ArrowKey arrow) {
    // The first arrow shows the ghost where it is; the next ones move it.
    if (!keysHoldPiece_) {
        (void)KeysLift();
        return;
    }
    const Block* piece = blockMono.get();
    if (piece == nullptr) return;
    if (isHex) {
        const auto* hexBoard = dynamic_cast<const BoardHex*>(boardMono.get());
        const auto* hexPiece = dynamic_cast<const BlockHex*>(piece);
        if (hexBoard == nullptr || hexPiece == nullptr) return;
        keysHexGhost_ = StepHexGhost(keysHexGhost_, arrow, hexPiece->blockInfo.points, hexBoard->N);
    } else {
        keysSquareGhost_ = StepSquareGhost(keysSquareGhost_, arrow, Board::matrixWidth, Board::matrixHeight,
                                           piece->renderMatrix.width(), piece->renderMatrix.height());
    }
    KeysAim();
}

void GameController::KeysDrop() {
    if (!keysHoldPiece_) {
        (void)KeysLift();
        return;
    }
    // Let go where the finger is: the drag decides (placed, or back to the tray with its sound).
    DropHeldPiece(touchWorldPos);
}

void GameController::KeysTurn() {
    if (gameMode != GameMode::CanRotate) return;
    if (!keysSlot_) keysSlot_ = CycleTraySlot(TrayOccupied(), std::nullopt, +1);
    if (!keysSlot_) return;
    Block* piece = PieceInSlot(*keysSlot_);
    BlockList* tray = blockListMono.get();
    if (piece == nullptr || tray == nullptr || !tray->CanTurnNow(*piece)) return;
    // Only what the piece's own rotate button would do, while that button takes a press.
    if (const engine::ui::Button* button = piece->rotateButton.get();
        button != nullptr && (!button->gameObject().activeInHierarchy() || !button->interactable()))
        return;
    // A turn is made in the tray: a held piece goes back for it and is aimed again once it has turned.
    const bool wasHeld = keysHoldPiece_;
    if (wasHeld) ReleaseHeldPiece();
    tray->RotateBlock(*piece);
    keysLiftAfterTurn_ = wasHeld;
}

void GameController::KeysToHat() {
    if (!HatPresent()) return;
    if (!keysHoldPiece_ && !KeysLift()) return;
    const GameObject* hat = magicHat.get();
    if (hat == nullptr) return;
    // The finger over the hat and let go there: the hat takes the piece, or it goes back without hats.
    const Vec3 overHat = hat->transform().position();
    MoveHeldPiece(overHat);
    DropHeldPiece(overHat);
}

void GameController::TouchTakesOverFromKeys() {
    if (!keysSlot_ && !keysHoldPiece_) return;
    if (keysHoldPiece_) ReleaseHeldPiece();
    keysSlot_.reset();
    keysLiftAfterTurn_ = false;
    keysHeldArrow_.reset();
    PlaceKeySelectionMarker();
}

void GameController::PlaceKeySelectionMarker() {
    GameObject* marker = keySelectionMarker.get();
    if (marker == nullptr) return;
    const BlockList* tray = blockListMono.get();
    const bool show = keysSlot_ && tray != nullptr && gameState == GameState::Playing &&
                      (keysHoldPiece_ || PieceInSlot(*keysSlot_) != nullptr);
    if (show) {
        const Vec3 local = tray->SlotLocalPosition(*keysSlot_);
        const engine::Vec2 world = tray->transform().TransformPoint({local.x, local.y});
        marker->transform().SetPosition({world.x, world.y, marker->transform().position().z});
    }
    if (marker->activeSelf() != show) marker->SetActive(show);
}

void GameController::ShowKeyHintOnce() {
    // The first-run tutorial plays on a record of its own and has its own texts: the hint waits for a
    // real game.
    if (isTutorial_ || gameData == nullptr || gameData->isKeyHintShown) return;
    gameData->isKeyHintShown = true;
    SaveLoad::SaveGame();
    engine::Log::Info("key hint shown");
    if (showKeyHint) showKeyHint(gameMode == GameMode::CanRotate, HatPresent());
}

}  // namespace blockhat
