// The game scene's controller: game start and resume, the drag, the placement sequence, the end check.
#include "core/GameController.h"

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/Tile.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ObjectPooler.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveLoad.h"
#include "rewards/DailyModeButton.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/notifications/NotificationCenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

persistence::GameMode Stored(GameMode mode) {
    return static_cast<persistence::GameMode>(static_cast<std::int32_t>(mode));
}

ServicesGameMode ForServices(GameMode mode) {
    return static_cast<ServicesGameMode>(static_cast<std::int32_t>(mode));
}

constexpr Vec3 kNoCell{-1.0f, -1.0f, -1.0f};

// The wand's idle animation: a small tilt every 3 s.
constexpr const char* kWandIdleCall = "WandIdle";
constexpr float kWandIdleInterval = 3.0f;
constexpr float kWandIdleTilt = 8.0f;

// The floating points and combo picture.
constexpr float kFloatRise = 1.1f;
constexpr float kComboEdgeMargin = 3.0f;

float Distance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The alpha of a text through a tween that stops when the text's object is gone.
engine::TweenHandle FadeText(engine::ui::Text& text, float to, float seconds) {
    return engine::DOFade(text, to, seconds);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation and start

void GameController::Awake() {
    instance = GetRef<GameController>();
    isTutorial_ = isTutorialStatic;
    // The flag asks for one tutorial game: the next scene is an ordinary game unless asked again.
    isTutorialStatic = false;
    // The board kind in play is shown, the other hidden; the scene builder wires boardMono and
    // blockListMono to the pair of the current kind.
    if (GameObject* o = otherBoardObject.get()) o->SetActive(false);
    if (GameObject* o = otherTrayObject.get()) o->SetActive(false);
    if (Board* board = boardMono.get()) {
        board->gameObject().SetActive(true);
        board->hooks = HooksHandle();
    }
    if (BlockList* tray = blockListMono.get()) {
        tray->gameObject().SetActive(true);
        tray->hooks = HooksHandle();
        tray->board = boardMono;
        if (Board* board = boardMono.get()) board->blockList = blockListMono;
    }
}

void GameController::OnEnable() {
    instance = GetRef<GameController>();
}

std::weak_ptr<PlayHooks> GameController::HooksHandle() {
    return std::dynamic_pointer_cast<PlayHooks>(shared_from_this());
}

void GameController::Start() {
    Board* board = boardMono.get();
    BlockList* tray = blockListMono.get();
    assert(board != nullptr && tray != nullptr && "the game scene must wire a board and a tray");

    // 1. Mode dressing.
    if (!DailyOrTimeMode()) {
        if (gameMode == GameMode::DoubleCross) {
            if (GameObject* o = buttonSkin.get()) o->SetActive(false);
            if (GameObject* o = magicHat.get()) o->SetActive(false);
            if (GameObject* o = buttonRulesDoubleCross.get()) o->SetActive(true);
        } else if (gameMode == GameMode::CanRotate) {
            if (GameObject* o = textTapToRotate.get()) o->SetActive(true);
        }
    }

    // 2. Records and the best score.
    bestScoreIndex = 10 - VersionConfig::DELTA_SIZE;
    if (isTutorial_) {
        tutorialData_ = std::make_shared<GameData>();
        tutorialData_->numMagicHat = 1;
        gameData = tutorialData_.get();
    } else {
        gameData = &GameData::GetSharedGamedata();
    }
    audio.soundOff = gameData->isSoundOff;
    audio.vibrationOff = gameData->isVibrationOff;
    gameState = GameState::Playing;
    bestScore = lastBestScore = bestAtGameStart = GetBestScore();
    UpdateBestScoreText(bestScore, false);
    UpdateNumMagicHatText();

    // 3. Combo pictures and the board's mode.
    comboImages.clear();
    for (int set = 2; set <= 5; ++set) {
        std::vector<std::string> pictures;
        for (int v = 0; v < kComboPictureVariants; ++v) pictures.push_back(ComboPicturePath(set, v));
        comboImages.push_back(std::move(pictures));
    }
    board->gameMode = gameMode;
    tray->gameMode = gameMode;

    // 4. The first-run tutorial leads the player itself from an empty board.
    if (isTutorial_) {
        StartTutorialGame();
        return;
    }

    // 5. The mode's rules, once after the first-run tutorial armed them.
    ShowModeRulesOnce();

    // 6. Resume the saved game of this board kind and mode, or start a new one.
    if (DailyOrTimeMode()) DiscardSavedTimedGame();
    StartNewOrResumedGame();

    // 7. A score this player lost is given back; otherwise the gift bar shows the game's progress.
    if (!CheckRestoreLostData()) RefreshGiftBar(GiftBarRefresh::Animated);

    // 8. The new-best celebration may run once in this game.
    showBestScoreMessage = bestScore > 0 && pointsScored_ < bestScore;
    if (initProgressBarValue) initProgressBarValue(pointsScored_);
    StartGiftProgress();

    // 9. The timed modes' clock starts full, and their timed start holds play.
    if (DailyOrTimeMode()) {
        timeCountdown = kTimedModeSeconds;
        tenCountdown = kTenCountdown;
        if (!isHex) StartTimeMode(!resumedGame_);
    }

    // 10. The mode name; outside the timed modes the rating prompt and the daily reward may show.
    if (engine::ui::Text* t = textModeName.get()) t->text = GetCurrentModeName();
    if (!DailyOrTimeMode()) {
        if (services) (void)services->ShowRateUs();
        CheckDailyReward();
    }

    // 11. The wand's idle animation.
    StartWandIdle();

    // 12. Analytics.
    FirebaseTracker::LogEvent("bonus_check_point", "points",
                              fmt::format("{}", FirebaseRemoteConfig::bonusGiftCheckPoint));
    FirebaseTracker::LogScreenView("Game");
    if (services) services->LogPlayOneGame(isHex, gameMode);
}

void GameController::StartNewOrResumedGame() {
    Board* board = boardMono.get();
    BlockList* tray = blockListMono.get();
    ProgressData& progress = ProgressData::GetSharedProgressData();
    resumedGame_ = false;

    bool restored = false;
    int savedScore = 0;
    int savedStart = 0;
    int savedToComplete = 0;
    if (isHex) {
        auto* hexBoard = dynamic_cast<BoardHex*>(board);
        auto* hexTray = dynamic_cast<BlockListHex*>(tray);
        const std::shared_ptr<GameProgressHex> record = progress.GetGameProgressHex(Stored(gameMode));
        if (record && hexBoard != nullptr && hexTray != nullptr) {
            hexBoard->InitBoard(record->matrix ? &*record->matrix : nullptr);
            hexBoard->bombGenerateCount = record->bombGenerateCount;
            if (record->blockList)
                (void)hexTray->RandomBlocksHex(*record->blockList);
            else
                (void)hexTray->RandomBlocksHex(std::vector<std::optional<BlockDataHex>>{});
            savedScore = record->pointsScored;
            didUseHat = record->didUseHat;
            didWatchAd = record->didWatchAd;
            didFreeContinue = record->didFreeContinue;
            savedStart = record->checkPointStart;
            savedToComplete = record->checkPointToComplete;
            restored = true;
        }
    } else {
        const std::shared_ptr<GameProgress1010> record = progress.GetGameProgress1010(Stored(gameMode));
        if (record) {
            board->InitBoard(record->matrix ? &*record->matrix : nullptr);
            board->bombGenerateCount = record->bombGenerateCount;
            const std::vector<std::optional<BlockData>> none;
            (void)tray->RandomBlocks(record->blockList ? &*record->blockList : &none);
            savedScore = record->pointsScored;
            didUseHat = record->didUseHat;
            didWatchAd = record->didWatchAd;
            didFreeContinue = record->didFreeContinue;
            savedStart = record->checkPointStart;
            savedToComplete = record->checkPointToComplete;
            restored = true;
        }
    }

    if (restored) {
        resumedGame_ = true;
        slotShouldHoldGame_ = true;
        savedScore = std::max(savedScore, 0);  // a damaged save never starts below zero
        pointsScored_ = savedScore;
        lastPointsScored = savedScore;
        const GameProgress::CheckPoints cp =
            GameProgress::ResumedCheckPoints(savedScore, savedStart, savedToComplete);
        checkPointStart = cp.checkPointStart;
        checkPointToComplete = cp.checkPointToComplete;
        engine::Log::Debug("=====> checkPointStart {}", checkPointStart);
        CheckResumedGame();
        RefreshGiftBar(GiftBarRefresh::Instant);
        UpdatePointsScoredText(false);
        CheckGameOver();
        FirebaseTracker::ContinueGame(isHex, ForServices(gameMode));
        return;
    }

    board->InitBoard(nullptr);
    (void)tray->RandomBlocks(nullptr);
    pointsScored_ = 0;
    lastPointsScored = 0;
    checkPointStart = 0;
    checkPointToComplete = FirebaseRemoteConfig::bonusGiftCheckPoint;
    UpdatePointsScoredText(false);
    if (services) services->AddNumGames(1);
    FirebaseTracker::CountGamePlay();
    FirebaseTracker::NewGame(isHex, ForServices(gameMode));
}

void GameController::OnDestroy() {
    FirebaseTracker::PauseGame();
}

// ---------------------------------------------------------------------------------------------------
// Each frame

void GameController::Update() {
    // A piece never stays in the hand while touches are not read: whatever stops them (a pause, a
    // celebration, the end of the game, a finger gone without its release), the piece goes back.
    if (gameState == GameState::Pause || gameState == GameState::GameOver) {
        ReleaseHeldPiece();
        return;
    }
    if (DailyOrTimeMode()) {
        timeCountdown -= engine::Time::deltaTime();
        if (timeCountdown <= 0.0f) {
            TimeUp();
            return;
        }
        UpdateTimer();
    }
    const bool touched = engine::Input::touchCount() == 1;
    // A touch takes over from the keys: their piece goes back and their selection is dropped.
    if (touched && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) TouchTakesOverFromKeys();
    if (isRunningEffect || isRunningAddMagicHatEffect || !touched) {
        // A piece the keys hold stays aimed between key presses; any other goes back.
        if (isRunningEffect || isRunningAddMagicHatEffect || !keysHoldPiece_) ReleaseHeldPiece();
        UpdateKeyboardPlay();
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    v3touch = {touch.position.x, touch.position.y, 0.0f};
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            TouchBegan(touch.position);
            break;
        case engine::TouchPhase::Moved:
            TouchMoved(touch.position);
            break;
        case engine::TouchPhase::Ended:
            TouchEnded(touch.position);
            break;
        case engine::TouchPhase::Canceled:
            ReleaseHeldPiece();
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

void GameController::UpdateTimer() {
    const int seconds = static_cast<int>(std::lround(timeCountdown));
    UpdateTextTimeCountdown();
    if (seconds == tenCountdown) {
        audio.Play(GameClips::kClockCountDown);
        --tenCountdown;
    }
}

void GameController::TimeUp() {
    engine::Log::Debug("time up");
    StartCoroutine(GameOverTimeUpDailyMode());
}

Vec3 GameController::ScreenToWorld(Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    const Vec2 w = camera != nullptr ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
    return {w.x, w.y, 0.0f};
}

// ---------------------------------------------------------------------------------------------------
// Touches

void GameController::TouchBegan(Vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    engine::BoxCollider2D* hit = camera != nullptr ? engine::Physics::RaycastTopmost(*camera, screenPoint)
                                                   : engine::Physics::RaycastTopmost(screenPoint);
    if (hit == nullptr) return;
    Block* piece = hit->gameObject().GetComponent<Block>();
    if (piece == nullptr) return;
    (void)PickUpPiece(*piece, ScreenToWorld(screenPoint));
}

bool GameController::PickUpPiece(Block& candidate, Vec3 fingerWorld) {
    Block* piece = &candidate;
    BlockList* tray = blockListMono.get();
    const Ref<Block> ref = piece->GetRef<Block>();
    if (tray == nullptr ||
        std::find(tray->listBlocks.begin(), tray->listBlocks.end(), ref) == tray->listBlocks.end())
        return false;
    // A piece whose cells are already on the board waits for its placement sequence.
    if (selectedBlock == ref) return false;
    // While a placement (or any other sequence) runs, a pause may start at any moment and would leave a
    // piece picked up now floating in the air: the touch is refused.
    if (sequenceRunning()) {
        engine::Log::Debug("touch refused: a sequence runs");
        return false;
    }
    // The tutorial lets only the piece of its current step be picked up.
    if (!TutorialAllowsPiece(*piece)) return false;

    GameObject& o = piece->gameObject();
    KillTweensOf(o);
    if (!isTutorial_) DisableBlockHint();

    gameObjectToDrag = o.GetRef();
    blockMono = ref;
    piece->heldByPlayer = true;
    localScaleOriginal = o.transform().localScale;
    localPosOriginal = piece->posInBlockList;
    dragObjectOriginal = o.transform().position();
    piece->SetChildDragState();

    touchWorldPos = fingerWorld;
    offset = touchWorldPos - dragObjectOriginal;
    draggingMode = false;
    deltaVector = {0.0f, (isHex ? kLiftHex : kLiftSquare) + piece->blockHeight / 2.0f, 0.0f};
    currentCanFill = piece->canFillStatus;

    o.transform().localScale = {kDragScale, kDragScale, kDragScale};
    const Ref<GameController> self = GetRef<GameController>();
    pickUpMove_ = MoveTo(o, touchWorldPos + deltaVector, kPickUpSeconds);
    pickUpMove_.OnComplete([self] {
        if (GameController* c = self.get())
            if (c->gameObjectToDrag) c->draggingMode = true;
    });

    if (GameObject* hand = tutorialHand.get()) {
        if (!isTutorial_) KillTweensOf(*hand);
        hand->SetActive(false);
    }
    return true;
}

void GameController::TouchMoved(Vec2 screenPoint) {
    MoveHeldPiece(ScreenToWorld(screenPoint));
}

void GameController::MoveHeldPiece(Vec3 fingerWorld) {
    Block* piece = blockMono.get();
    if (piece == nullptr) return;
    GameObject& o = piece->gameObject();

    touchWorldPos = v3Target = fingerWorld;
    if (!draggingMode) {
        if (Distance(dragObjectOriginal, touchWorldPos - offset) > 0.1f) {
            draggingMode = true;
            // The piece now follows the finger; the lift move of the touch-down would fight it.
            pickUpMove_.Kill();
            (void)ScaleTo(o, kDragScale, kPickUpSeconds);
        }
        return;
    }

    o.transform().SetPosition(v3Target + deltaVector);
    Board* board = boardMono.get();
    piece->topLeftIndex = board->GetTopLeftIndexOfBlock(*piece);
    const Vec3 topLeft = piece->topLeftIndex;
    const bool changed = topLeft.x != currentTopLeftIndex.x || topLeft.y != currentTopLeftIndex.y ||
                         topLeft.z != currentTopLeftIndex.z;
    if (changed || isHex) {
        canFill = board->CheckBlockIsValid(piece, true);
        if (!isHex && gameMode == GameMode::DoubleCross) {
            if (canFill) {
                const std::vector<int> rows = board->CheckBlockFillAnyRows2(*piece, rowsBlock);
                const std::vector<int> cols = board->CheckBlockFillAnyColumns2(*piece, colsBlock);
                numRows = static_cast<int>(rows.size());
                numCols = static_cast<int>(cols.size());
                board->HighlightRowsAndColsCanClear(rows, cols);
            } else {
                board->HideAllCanClearHighlights();
            }
        }
    }
    currentTopLeftIndex = topLeft;

    if (HatPresent()) {
        const bool over = PieceOverHat(*piece);
        if (over && !insideMagicHat) {
            insideMagicHat = true;
            (void)ScaleTo(o, kHatScale, kPickUpSeconds);
            if (GameObject* wand = magicWand.get()) {
                CancelInvoke(kWandIdleCall);
                KillTweensOf(*wand);
                (void)RotateTo(*wand, kWandTilt, kPickUpSeconds);
            }
        } else if (!over && insideMagicHat) {
            (void)ScaleTo(o, kDragScale, kPickUpSeconds);
            TurnWandBack();
            insideMagicHat = false;
        }
    }
}

void GameController::TouchEnded(Vec2 screenPoint) {
    DropHeldPiece(ScreenToWorld(screenPoint));
}

void GameController::DropHeldPiece(Vec3 releasedAt) {
    Block* piece = blockMono.get();
    if (piece == nullptr) return;
    // The finger may leave the screen away from where the last move put the piece (the release comes a
    // frame after a move, with its own position): the drop is decided where the finger left.
    if (draggingMode) {
        if (releasedAt.x != touchWorldPos.x || releasedAt.y != touchWorldPos.y) MoveHeldPiece(releasedAt);
        piece = blockMono.get();
        if (piece == nullptr) return;
    }

    if (!draggingMode) {
        engine::Log::Debug("====draggingMode = false");
        pickUpMove_.Kill();
        ReturnPieceToSlot(*piece);
        if (isTutorial_) ShowTutorialHandAgain();
    } else if (insideMagicHat) {
        engine::Log::Debug("====magicHat");
        if (gameData->numMagicHat <= 0) {
            ReturnPieceToSlot(*piece);
            if (isTutorial_) ShowTutorialHandAgain();
        } else {
            UsingMagicHat(*piece);
        }
    } else {
        engine::Log::Debug("====canFill");
        const bool acceptedHere = TutorialAcceptsDrop(*piece);
        if (canFill && !acceptedHere) engine::Log::Debug("====block not correct");
        if (canFill && acceptedHere) {
            selectedBlock = blockMono;
            lastPlacedPosition_ = piece->transform().position();
            hasPlacedPiece_ = true;
            slotShouldHoldGame_ = true;
            boardMono->PlaceSelectedBlockInPosition(*piece);
            audio.Play(VersionConfig::WOOD_FALL ? GameClips::kDropWood : GameClips::kDropDefault);
            StartCoroutine(PlacementSequence(blockMono));
        } else {
            audio.Play(GameClips::kReturned);
            KillTweensOf(piece->gameObject());
            piece->SetChildNormalState();
            ReturnPieceToSlot(*piece);
            boardMono->ClearHighlightedTiles();
            boardMono->HideAllCanClearHighlights();
            if (isTutorial_)
                ShowTutorialHandAgain();
            else
                CheckGameOver();
        }
    }
    EndDrag();
}

void GameController::ReturnPieceToSlot(Block& piece) {
    GameObject& o = piece.gameObject();
    o.transform().localScale = localScaleOriginal;
    // The slot it has now: a refill may have laid the tray out again while it was in the hand.
    (void)MoveTo(o, piece.posInBlockList, kPickUpSeconds);
}

void GameController::ReleaseHeldPiece() {
    Block* piece = blockMono.get();
    if (piece == nullptr) return;
    pickUpMove_.Kill();
    KillTweensOf(piece->gameObject());
    piece->SetChildNormalState();
    ReturnPieceToSlot(*piece);
    if (Board* board = boardMono.get()) {
        board->ClearHighlightedTiles();
        board->HideAllCanClearHighlights();
    }
    EndDrag();
}

void GameController::EndDrag() {
    if (Block* piece = blockMono.get()) piece->heldByPlayer = false;
    keysHoldPiece_ = false;
    canFill = false;
    insideMagicHat = false;
    gameObjectToDrag = {};
    blockMono = {};
    currentTopLeftIndex = kNoCell;
    TurnWandBack();
    draggingMode = false;
}

bool GameController::HatPresent() const {
    const GameObject* hat = magicHat.get();
    return hat != nullptr && hat->activeInHierarchy() && magicHatArea;
}

bool GameController::PieceOverHat(const Block& piece) const {
    const engine::BoxCollider2D* area = magicHatArea.get();
    if (area == nullptr) return false;
    // The piece rides above the finger, so its centre never comes down to the hat for a tall piece: the
    // finger itself, or the piece's lowest cells, on the hat's area count. The lowest cells are taken at
    // the held scale, so the piece shrinking over the hat does not lift them out of it again.
    const Vec3 centre = v3Target + deltaVector;
    const float lowest = centre.y - kDragScale * piece.blockHeight / 2.0f + kHatLowestCellsInset;
    return area->OverlapPoint({touchWorldPos.x, touchWorldPos.y}) || area->OverlapPoint({centre.x, lowest});
}

void GameController::TurnWandBack() {
    GameObject* wand = magicWand.get();
    if (wand == nullptr) return;
    if (wand->transform().localEulerZ == 0.0f && IsInvoking(kWandIdleCall)) return;
    KillTweensOf(*wand);
    (void)RotateTo(*wand, 0.0f, kPickUpSeconds);
    StartWandIdle();
}

void GameController::StartWandIdle() {
    if (!magicWand) return;
    CancelInvoke(kWandIdleCall);
    const Ref<GameObject> wandRef = magicWand;
    InvokeRepeating(
        kWandIdleCall,
        [wandRef] {
            GameObject* wand = wandRef.get();
            if (wand == nullptr) return;
            KillTweensOf(*wand);
            engine::Tweens::Sequence()
                .Append(RotateTo(*wand, kWandIdleTilt, 0.15f))
                .Append(RotateTo(*wand, -kWandIdleTilt, 0.3f))
                .Append(RotateTo(*wand, 0.0f, 0.15f));
        },
        kWandIdleInterval, kWandIdleInterval);
}

// ---------------------------------------------------------------------------------------------------
// The placement sequence

engine::Coroutine GameController::PlacementSequence(Ref<Block> piece) {
    ++sequencesRunning_;
    co_await engine::Wait(0.1f);

    Board* board = boardMono.get();
    BlockList* tray = blockListMono.get();
    Block* placed = piece.get();
    if (board == nullptr || tray == nullptr || placed == nullptr) {
        --sequencesRunning_;
        co_return;
    }

    // 2. Clear lines and score, take the piece out of the tray and refill it.
    board->HideAllCanClearHighlights();
    lastPointsScored = pointsScored_;
    int cleared = 0;
    const int points = board->SetSelectedBlock(*placed, cleared);
    (void)tray->RemoveBlock(*placed, !isTutorial_);
    selectedBlock = {};

    // 3. The tutorial takes over from here.
    if (isTutorial_) {
        if (cleared > 0 && numCombo > 1) ShowPointsScored(points);
        ReportTutorialAction(ActionType::Drag);
        --sequencesRunning_;
        co_return;
    }

    // 4. Board-clear bonus.
    bool boardCleared = false;
    if (BoardClearBonusApplies(gameMode, cleared, board->CheckIsAllCleared(), isTutorial_)) {
        pointsScored_ = AddScore(pointsScored_, FirebaseRemoteConfig::bonusClearAll);
        boardCleared = true;
    }

    // 5. The score.
    pointsScored_ = AddScore(pointsScored_, points);
    UpdatePointsScoredText(true);
    if (points > 0) ShowPointsScored(points);

    // 6. The best score.
    bool newBest = false;
    if (gameMode != GameMode::DailyMode && pointsScored_ > bestScore) {
        SetBestScore(pointsScored_);
        UpdateBestScoreText(bestScore, true);
        if (showBestScoreMessage) {
            showBestScoreMessage = false;
            newBest = true;
        }
    }

    // The medal bar follows the score and the best as a resumed game would show them.
    if (updateProgressBarValue) updateProgressBarValue(pointsScored_);

    // 7, 8. Celebrations.
    if (boardCleared) co_await Celebration(clearBoardBanner, true);
    if (newBest) co_await Celebration(bestScoreBanner, false);

    // 9. The gift bar (shown by the gift progress when the scene has one).
    const float d = CanShowGiftProgress() ? 1.0f : 0.0f;
    UpdateGiftProgress(true);

    // 10. Reward checkpoint.
    bool rewardOpened = false;
    if (HatPresent()) {
        engine::Log::Debug("=====> checkPointStart {}", checkPointStart);
        engine::Log::Debug("=====> checkPointToComplete {}", checkPointToComplete);
        if (const std::optional<CheckPoint> next =
                AdvanceCheckPoint(pointsScored_, CheckPoint(checkPointStart, checkPointToComplete),
                                  FirebaseRemoteConfig::bonusGiftCheckPoint)) {
            checkPointStart = next->start;
            checkPointToComplete = next->toComplete;
            engine::Log::Debug("=====> new checkPointStart {}", checkPointStart);
            engine::Log::Debug("=====> new checkPointToComplete {}", checkPointToComplete);
            PostScoreToLeaderboard(pointsScored_);
            engine::Log::Debug("gameState = GameState.Pause;");
            gameState = GameState::Pause;
            isRunningAddMagicHatEffect = true;
            if (d > 0.0f) co_await engine::Wait(d);
            UpdateGiftProgress(false);
            // The one-hat award opens through the application services; its screen resumes play and
            // runs the game-over check when it closes. When no award screen can open (no services
            // object, no award layout in this build, or another award already on screen, which refuses
            // this one), play resumes here and the check below runs instead of staying paused.
            bool award = false;
            if (services) {
                const Vec3 from = GiftAwardOrigin();
                award = services->ShowCheckpointHatAward(1, from, 0.22f);
            }
            if (award) {
                rewardOpened = true;
            } else {
                engine::Log::Debug("reward checkpoint reached: no hat award screen could open");
                gameState = GameState::Playing;
            }
        }
    }

    // 11.
    isRunningAddMagicHatEffect = false;

    // 12. Bomb mode: every bomb counts down, and the board may get a new one.
    if (gameMode == GameMode::Bomb) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, Tile::kDecreaseBombCount);
        if (!boardCleared) board->CheckRandomNewBomb();
    }

    // 13. A score of 1100 in one game unlocks the daily mode, once per device.
    if (DailyModeButton::UnlockApplies(gameMode, isTutorial_, pointsScored_))
        DailyModeButton::UnlockDailyMode();

    // 14. Double cross: tiles of a colour that covers ten or more cells get dots.
    if (gameMode == GameMode::DoubleCross && !isHex) CheckDoubleCrossDots();

    // 15. Save, then 16. look for a move. A bomb that went off in this placement has already emptied the
    // slot: saving it now would let a game killed during the explosion come back without that bomb.
    if (!board->exploding()) SaveGameProgress();
    if (!rewardOpened) CheckGameOver();
    --sequencesRunning_;
}

engine::Coroutine GameController::Celebration(Ref<GameObject> banner, bool clearBoard) {
    ++sequencesRunning_;
    isRunningAddMagicHatEffect = true;
    audio.Play(GameClips::kBestScore);
    gameState = GameState::Pause;
    co_await engine::Wait(kCelebrationLead);
    if (clearBoard) audio.Play(GameClips::kUseMagicHat);
    if (clearBoard) PlayBurst(clearBoardEffect, boardMono ? boardMono->transform().position() : Vec3{});
    if (GameObject* b = banner.get()) {
        b->SetActive(true);
        b->transform().localScale = {0.0f, 0.0f, 1.0f};
        (void)engine::DOScale(b->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    co_await engine::Wait(kCelebrationShow);
    if (GameObject* b = banner.get()) b->SetActive(false);
    gameState = GameState::Playing;
    --sequencesRunning_;
}

// ---------------------------------------------------------------------------------------------------
// The end of moves

void GameController::CheckGameOver() {
    if (gameState != GameState::Playing) return;
    // The tutorial's boards always leave a move, and the scan would grey out the pieces its steps chose.
    if (isTutorial_) return;
    Board* board = boardMono.get();
    if (board == nullptr) return;
    if (DailyOrTimeMode()) {
        bool iceLeft = false;
        for (int x = 0; x < board->matrixFill.width() && !iceLeft; ++x)
            for (int y = 0; y < board->matrixFill.height() && !iceLeft; ++y)
                if (GameObject* o = board->matrixFill(x, y).get()) iceLeft = o->CompareTag("TileIce");
        if (!iceLeft && !isHex) {
            gameState = GameState::GameOver;
            engine::Log::Debug("all ice cleared");
            StartCoroutine(TimedWinSequence());
            return;
        }
    }
    blockHint = board->CheckGameOver(blockHintFillPos, blockHintFillHexPos, nStepRotate);
    if (!blockHint) {
        audio.Play(GameClips::kOutOfMove2);
        StartCoroutine(NoMovesSequence());
    }
}

engine::Coroutine GameController::NoMovesSequence() {
    ++sequencesRunning_;
    gameState = GameState::GameOver;
    const float wait = boardMono ? boardMono->FadeOutAllBoard() : 0.0f;
    if (wait > 0.0f) co_await engine::Wait(wait);
    if (gameMode == GameMode::DoubleCross)
        GameOver(false, true, true, false);
    else
        NoMovesAndAskToContinue();
    --sequencesRunning_;
}

void GameController::NoMovesAndAskToContinue() {
    // Nothing left to pay a continue with: no hat and the game's free use spent. Without a video the
    // game ends at once; with one the question offers the video.
    const bool canPayWithHat = (gameData != nullptr && gameData->numMagicHat > 0) || !didFreeContinue;
    if (!canPayWithHat && !(services && services->IsRewardVideoLoaded())) {
        GameOver(false, true, true, false);
        return;
    }
    // The slot is emptied before the question: leaving the app now loses the game; a continue saves it
    // again.
    ResetGameProgress();
    if (!services || !services->ShowContinuePopup(canPayWithHat)) {
        engine::Log::Debug("no moves left: the continue screen could not open, the game ends");
        GameOver(false, true, true, false);
        return;
    }
    engine::Log::Debug("no moves left: asking to continue ({})",
                       canPayWithHat ? (didFreeContinue ? "hat" : "free") : "video");
}

void GameController::GameOver(bool bombExploded, bool showAds, bool showPopup, bool isWin) {
    gameState = GameState::GameOver;
    duration = FirebaseTracker::gameDuration;
    if (gameMode == GameMode::DailyMode) {
        // Nothing is stored for a daily game; its result screen belongs to the daily mode.
        engine::Log::Debug("daily game over, time up: {}", bombExploded);
        ShowPanelDailyModeGameOver(bombExploded);
        return;
    }
    ResetGameProgress();
    SetBestScore(pointsScored_);
    PostScoreToLeaderboard(pointsScored_);
    if (services) services->PostAllScoresOnce();
    engine::Log::Debug("game over: score {}, best {}, win {}", pointsScored_, bestScore, isWin);
    if (showPopup) {
        // Only a bomb or the timed modes' clock marks the panel as exploded.
        const bool exploded = bombExploded && (gameMode == GameMode::Bomb || gameMode == GameMode::TimeMode);
        if (services) (void)services->ShowGameOverPopup(exploded, isWin, showAds);
    }
    OfferRankingNotice();
    FirebaseTracker::EndGame(isHex, ForServices(gameMode), pointsScored_);
    if (services) services->LogFinishOneGame(isHex, gameMode);
    const int layer = services ? services->GetScoresLayer(isHex, gameMode, pointsScored_) : -1;
    for (int i = 0; i <= layer; ++i)
        FirebaseTracker::LogEventOldFirebase(fmt::format("{}game_over_at_top_{}", VersionConfig::PREFIX, i));
}

// ---------------------------------------------------------------------------------------------------
// The magic hat, restart, hints

void GameController::UsingMagicHat(Block& block) {
    audio.Play(GameClips::kUseMagicHat);
    slotShouldHoldGame_ = true;
    if (isTutorial_ || didFreeContinue) {
        gameData->numMagicHat = std::max(0, gameData->numMagicHat - 1);
        SaveLoad::SaveGame();
    } else {
        didFreeContinue = true;
    }
    engine::Log::Debug("magic hat used: {} left", gameData->numMagicHat);
    UpdateNumMagicHatText();
    if (GameObject* hand = tutorialHand.get()) hand->SetActive(false);

    StartCoroutine(HatSwap(block.GetRef<Block>()));
    if (VersionConfig::VIBRATE) audio.Tap(engine::HapticStrength::Light);
    FirebaseTracker::HatUsed();
}

void GameController::AutoUseOneMagicHat() {
    if (Board* board = boardMono.get()) board->FadeInAllBoard(true);
    BlockList* tray = blockListMono.get();
    if (tray == nullptr) return;
    const Ref<Block> biggest = tray->GetBiggestBlock();
    Block* piece = biggest.get();
    if (piece == nullptr) return;
    piece->UpdateCanFillStatus(true);
    StartCoroutine(FlyOntoHat(biggest));
}

engine::Coroutine GameController::FlyOntoHat(Ref<Block> piece) {
    ++sequencesRunning_;
    if (Block* b = piece.get()) {
        const Vec3 to = magicHat ? magicHat->transform().position() : b->transform().position();
        (void)MoveTo(b->gameObject(), to, kHatFlightSeconds);
        if (GameObject* wand = magicWand.get()) {
            CancelInvoke(kWandIdleCall);
            KillTweensOf(*wand);
            (void)RotateTo(*wand, kWandTilt, kPickUpSeconds);
        }
        co_await engine::Wait(kHatFlightSeconds);
    }
    if (Block* b = piece.get()) UsingMagicHat(*b);
    --sequencesRunning_;
}

void GameController::ButtonMagicHat() {
    if (isTutorial_ || gameData == nullptr || gameData->numMagicHat <= 0) return;
    if (gameState != GameState::Playing || !HatPresent()) return;
    BlockList* tray = blockListMono.get();
    Block* biggest = tray != nullptr ? tray->GetBiggestBlock().get() : nullptr;
    if (biggest == nullptr) return;
    ShowTutorialHand(biggest->transform().position(), magicHat->transform().position());
}

void GameController::UpdateSkin() {
    if (Board* board = boardMono.get()) board->UpdateSkin();
    if (BlockList* tray = blockListMono.get()) tray->UpdateSkin();
}

engine::Coroutine GameController::HatSwap(Ref<Block> piece) {
    ++sequencesRunning_;
    if (GameObject* wand = magicWand.get()) {
        KillTweensOf(*wand);
        (void)RotateTo(*wand, 0.0f, kPickUpSeconds);
        co_await engine::Wait(kPickUpSeconds);
    }
    if (Block* b = piece.get()) {
        if (BlockList* tray = blockListMono.get()) tray->ReplaceBlockWithSmallBlock(*b);
    }
    CheckGameOver();
    StartWandIdle();
    gameState = GameState::Playing;
    if (isTutorial_)
        ReportTutorialAction(ActionType::UseMagicHat);
    else
        SaveGameProgress();
    --sequencesRunning_;
}

void GameController::RestartGame() {
    showBestScoreMessage = true;
    isRunningEffect = false;
    isRunningAddMagicHatEffect = false;
    ResetGameProgress();
    pointsScored_ = 0;
    lastPointsScored = 0;
    didUseHat = didWatchAd = didFreeContinue = false;
    checkPointStart = 0;
    checkPointToComplete = FirebaseRemoteConfig::bonusGiftCheckPoint;
    currentTopLeftIndex = kNoCell;
    if (gameMode == GameMode::TimeMode) {
        timeCountdown = kTimedModeSeconds;
        tenCountdown = kTenCountdown;
    }
    // A daily game keeps the time it had left; one whose clock already ran out starts full again.
    if (gameMode == GameMode::DailyMode && timeCountdown <= 0.0f) {
        timeCountdown = kTimedModeSeconds;
        tenCountdown = kTenCountdown;
    }
    if (DailyOrTimeMode()) UpdateTextTimeCountdown();
    if (GameObject* hand = tutorialHand.get()) {
        KillTweensOf(*hand);
        hand->SetActive(false);
    }
    UpdateNumMagicHatText();
    UpdatePointsScoredText(false);
    bestScore = lastBestScore = bestAtGameStart = GetBestScore();
    UpdateBestScoreText(bestScore, false);
    if (GameObject* o = bombCanvas.get()) o->SetActive(true);
    if (Board* board = boardMono.get()) board->Reset();
    if (BlockList* tray = blockListMono.get()) tray->Reset();
    RemoveHintTiles();
    // A lost score is given back as at the start of a game; it runs once the new board and tray exist,
    // because it saves the game.
    if (!CheckRestoreLostData()) RefreshGiftBar(GiftBarRefresh::Reset);
    // The medal bar starts again from the new game's score.
    if (initProgressBarValue) initProgressBarValue(pointsScored_);
    if (DailyOrTimeMode() && !isHex)
        StartTimeMode(true);
    else
        gameState = GameState::Playing;
    const bool ratePromptShown = services && services->ShowRateUs();
    if (!ratePromptShown) CheckDailyReward();
    FirebaseTracker::NewGame(isHex, ForServices(gameMode));
    FirebaseTracker::CountGamePlay();
    if (services) services->AddNumGames(1);
}

bool GameController::PauseGame() {
    if (gameState == GameState::GameOver) return false;
    if (gameState == GameState::Pause && DailyOrTimeMode()) return false;
    // A piece the keys hold goes back to the tray first (the back key pauses with it in the air).
    if (keysHoldPiece_) ReleaseHeldPiece();
    // A piece in the hand or a running sequence would set play going again under the pop-up.
    if (isRunningAddMagicHatEffect || draggingMode || gameObjectToDrag || sequenceRunning()) {
        engine::Log::Debug("pause refused: a piece is held or a sequence runs");
        return false;
    }
    if (!services || !services->ShowPausePopup()) return false;
    if (GameObject* hand = tutorialHand.get()) {
        KillTweensOf(*hand);
        hand->SetActive(false);
    }
    FirebaseTracker::LogEventOldFirebase(fmt::format("{}square_click_pause", VersionConfig::PREFIX));
    FirebaseTracker::LogPressButton("square_pause");
    return true;
}

void GameController::SaveScores() {
    PostScoreToLeaderboard(pointsScored_);
    SetBestScore(pointsScored_);
}

void GameController::DidRunAnimationAddMagicHat() {
    isRunningAddMagicHatEffect = false;
    UpdateNumMagicHatText();
}

void GameController::UpdateNumMagicHatText() {
    if (engine::ui::Text* t = textNumMagicHat.get(); t != nullptr && gameData != nullptr)
        t->text = fmt::format("{}", gameData->numMagicHat);
    if (engine::ui::Text* t = textNumMagicHatSimple.get(); t != nullptr && gameData != nullptr)
        t->text = fmt::format("{}", gameData->numMagicHat);
}

void GameController::ShowHint(Block& block, Vec3 fillPos, int stepsToRotate) {
    engine::Log::Debug("show hint");
    isShowHint = true;
    blockHintScale = block.transform().localScale;
    if (!isTutorial_) block.RunHintAnimation(blockHintScale);
    if (Board* board = boardMono.get()) {
        RemoveHintTiles();
        cloneTiles = isHex ? board->RunHint(block, blockHintFillHexPos, stepsToRotate)
                           : board->RunHint(block, fillPos, stepsToRotate);
    }
    blockHint = block.GetRef<Block>();
}

void GameController::RemoveHintTiles() {
    for (Ref<GameObject>& copy : cloneTiles)
        if (GameObject* o = copy.get()) GameObject::Destroy(*o);
    cloneTiles.clear();
}

void GameController::DisableBlockHint() {
    hintTime = 0.0f;
    if (!isShowHint) return;
    isShowHint = false;
    if (Block* b = blockHint.get()) b->StopRunHintAnimation(blockHintScale);
    RemoveHintTiles();
}

// ---------------------------------------------------------------------------------------------------
// Saving

GameScoreState GameController::ScoreState() const {
    GameScoreState s;
    s.pointsScored = pointsScored_;
    s.didUseHat = didUseHat;
    s.didWatchAd = didWatchAd;
    s.didFreeContinue = didFreeContinue;
    s.checkPointStart = checkPointStart;
    s.checkPointToComplete = checkPointToComplete;
    return s;
}

void GameController::SaveGameProgress() {
    // Timed games are not saved: a record holds neither their ice nor their clock. The tutorial game
    // never touches the player's saved games.
    if (DailyOrTimeMode() || isTutorial_) return;
    Board* board = boardMono.get();
    BlockList* tray = blockListMono.get();
    if (board == nullptr || tray == nullptr) return;
    ProgressData& progress = ProgressData::GetSharedProgressData();
    if (isHex) {
        const auto* hexBoard = dynamic_cast<const BoardHex*>(board);
        const auto* hexTray = dynamic_cast<const BlockListHex*>(tray);
        assert(hexBoard != nullptr && hexTray != nullptr && "a hex game is played on the hex board and tray");
        progress.SaveGameProgressHex(
            std::make_shared<GameProgressHex>(GetGameProgressHex(ScoreState(), *hexBoard, *hexTray)),
            Stored(gameMode));
    } else {
        progress.SaveGameProgress1010(
            std::make_shared<GameProgress1010>(GetGameProgress1010(ScoreState(), *board, *tray)),
            Stored(gameMode));
    }
}

void GameController::ResetGameProgress() {
    slotShouldHoldGame_ = false;
    // The tutorial game never touches the player's saved games.
    if (isTutorial_) return;
    // The hex board has no timed slot of its own (its timed modes would share the classic one).
    if (isHex && DailyOrTimeMode()) return;
    ProgressData& progress = ProgressData::GetSharedProgressData();
    if (isHex)
        progress.SaveGameProgressHex(nullptr, Stored(gameMode));
    else
        progress.SaveGameProgress1010(nullptr, Stored(gameMode));
}

bool GameController::CanShowGiftProgress() const {
    if (gameMode == GameMode::DailyMode || gameMode == GameMode::TimeMode ||
        gameMode == GameMode::DoubleCross)
        return false;
    if (isTutorial_) return false;
    return static_cast<bool>(giftProgress);
}

// ---------------------------------------------------------------------------------------------------
// Scores and their displays

int GameController::GetBestScore() const {
    return gameData != nullptr ? GetBestScoreOf(*gameData, isHex, gameMode) : 0;
}

void GameController::SetBestScore(int value) {
    lastBestScore = bestScore;
    bestScore = value;
    if (gameData != nullptr) StoreBestScore(*gameData, isHex, gameMode, value);
    SaveLoad::SaveGame();  // a kill after a new best keeps it (a tutorial's own record is never saved)
}

void GameController::PostScoreToLeaderboard(int score) {
    // The tutorial's throwaway score is never posted.
    if (isTutorial_) return;
    const std::string id = LeaderboardIdFor(isHex, gameMode, bestScoreIndex);
    if (!isHex) engine::Log::Debug("Leaderboard: {}", id);
    // Reported through the application services' games service when the player is signed in.
    if (services) services->PostScoreToLeaderboard(id, score);
}

void GameController::UpdatePointsScoredText(bool animation) {
    UpdatePointsScoredTextNormal(animation);
    if (scoreChanged) scoreChanged(pointsScored_);
}

void GameController::UpdatePointsScoredTextNormal(bool animation) {
    engine::ui::Text* t = textPointsScored.get();
    if (t == nullptr) return;
    if (pointsCountUp_ != 0) StopCoroutine(pointsCountUp_);
    pointsCountUp_ = 0;
    if (!animation || !gameObject().activeInHierarchy()) {
        t->text = FormatScore(pointsScored_);
        return;
    }
    pointsCountUp_ = StartCoroutine(CountUp(textPointsScored, lastPointsScored, pointsScored_));
}

void GameController::UpdateBestScoreText(int value, bool anim) {
    engine::ui::Text* t = textBestScore.get();
    if (t == nullptr) return;
    if (bestCountUp_ != 0) StopCoroutine(bestCountUp_);
    bestCountUp_ = 0;
    if (!anim || !gameObject().activeInHierarchy()) {
        t->text = FormatScore(value);
        return;
    }
    bestCountUp_ = StartCoroutine(CountUp(textBestScore, lastBestScore, value));
}

engine::Coroutine GameController::CountUp(Ref<engine::ui::Text> text, int from, int to) {
    float elapsed = 0.0f;
    while (true) {
        engine::ui::Text* t = text.get();
        if (t == nullptr) co_return;
        t->text = FormatScore(CountUpValue(from, to, elapsed, pointsAnimDuration));
        if (elapsed >= pointsAnimDuration) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void GameController::ShowPointsScored(int points) {
    if (gameMode == GameMode::DailyMode) return;
    ShowPointsScoredDefault(points);
}

Ref<GameObject> GameController::TakePointsText() {
    engine::ObjectPooler* pool = engine::ObjectPooler::SharedInstance();
    const int index = static_cast<int>(PoolKind::PointsText);
    if (pool == nullptr || pool->poolCount() <= static_cast<std::size_t>(index)) return {};
    return pool->GetPooledObject(index);
}

void GameController::ShowPointsScoredDefault(int points) {
    const bool bigBonus = points >= FirebaseRemoteConfig::bonusClearAll && gameMode != GameMode::DoubleCross;
    const bool plain = comboImages.empty() || !comboImage || numCombo < 2 || bigBonus;
    Vec3 at = lastPlacedPosition_;
    if (bigBonus || !hasPlacedPiece_) {
        if (Board* board = boardMono.get()) at = board->transform().position();
    }
    if (!isTutorial_) PlayFloatingText(at, points, !plain);
    if (!plain) PlayComboPicture(at);
}

void GameController::PlayFloatingText(Vec3 at, int points, bool combo) {
    Ref<GameObject> ref = TakePointsText();
    GameObject* o = ref.get();
    if (o == nullptr) return;
    o->SetActive(true);  // children's components are found only on an active object
    engine::ui::Text* text = o->GetComponentInChildren<engine::ui::Text>();
    if (text == nullptr) {
        o->SetActive(false);
        return;
    }
    text->text = fmt::format("+{}", points);
    KillTweensOf(*o);
    engine::DOKill(o->transform());
    o->transform().localScale = {1.0f, 1.0f, 1.0f};
    const Ref<GameObject> guard = ref;
    auto hide = [guard] {
        if (GameObject* g = guard.get()) g->SetActive(false);
    };
    if (!combo) {
        o->transform().SetPosition(at);
        text->SetAlpha(0.0f);
        (void)FadeText(*text, 1.0f, 0.3f);
        (void)FadeText(*text, 0.0f, 0.4f).SetDelay(0.4f);
        engine::Tweens::Sequence()
            .Append(engine::DOMoveY(o->transform(), at.y + kFloatRise, 0.4f).SetEase(engine::Ease::OutQuad))
            .Append(engine::DOMoveY(o->transform(), at.y, 0.4f).SetEase(engine::Ease::InQuad))
            .AppendCallback(hide);
        return;
    }
    o->transform().SetPosition({at.x, at.y, at.z});
    text->SetAlpha(1.0f);
    o->transform().localScale = {0.0f, 0.0f, 1.0f};
    engine::Tweens::Sequence()
        .Append(engine::DOScale(o->transform(), 1.5f, 0.125f))
        .Append(engine::DOScale(o->transform(), 1.0f, 0.125f))
        .Append(engine::DOScale(o->transform(), 1.2f, 0.125f))
        .Append(engine::DOScale(o->transform(), 1.0f, 0.125f))
        .AppendInterval(0.4f)
        .Append(engine::DOMoveY(o->transform(), at.y - 0.6f, 0.3f))
        .Join(FadeText(*text, 0.0f, 0.3f))
        .AppendCallback(hide);
}

void GameController::PlayComboPicture(Vec3 at) {
    GameObject* picture = comboImage.get();
    if (picture == nullptr) return;
    const int set = ComboPictureSet(numCombo);
    const std::vector<std::string>& choices = comboImages[static_cast<std::size_t>(set - 2)];
    if (choices.empty()) return;
    auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
    if (sprite != nullptr)
        sprite->sprite =
            choices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
    Vec3 p{at.x, at.y + kFloatRise, at.z};
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Rect view = camera->worldRect();
        p.x = std::clamp(p.x, view.x + kComboEdgeMargin, view.x + view.w - kComboEdgeMargin);
    }
    engine::DOKill(picture->transform());
    picture->SetActive(true);
    picture->transform().SetPosition(p);
    picture->transform().localScale = {0.0f, 0.0f, 1.0f};
    if (sprite != nullptr) {
        engine::Tweens::Kill(sprite);
        sprite->SetAlpha(1.0f);
    }
    PlayBurst(comboEffect, p);
    const Ref<GameObject> guard = picture->GetRef();
    auto seq = engine::Tweens::Sequence();
    seq.Append(engine::DOScale(picture->transform(), 1.5f, 0.125f))
        .Append(engine::DOScale(picture->transform(), 1.0f, 0.125f))
        .Append(engine::DOScale(picture->transform(), 1.2f, 0.125f))
        .Append(engine::DOScale(picture->transform(), 1.0f, 0.125f))
        .AppendInterval(0.4f)
        .Append(engine::DOMoveY(picture->transform(), p.y - 0.6f, 0.3f));
    if (sprite != nullptr) seq.Join(engine::DOFade(*sprite, 0.0f, 0.3f));
    seq.AppendCallback([guard] {
        if (GameObject* g = guard.get()) g->SetActive(false);
    });
}

void GameController::PlayBurst(const Ref<GameObject>& effect, Vec3 at) {
    GameObject* o = effect.get();
    if (o == nullptr) return;
    o->SetActive(true);
    o->transform().SetPosition(at);
    if (auto* burst = o->GetComponent<engine::ParticleBurst>()) burst->Emit();
}

void GameController::VibrateBoard(int lines) {
    const LineShake shake = LineShakeFor(lines);
    if (!shake.tap) return;
    audio.Tap(shake.haptic);
    if (shake.strength <= 0.0f) return;
    if (Board* board = boardMono.get())
        (void)engine::DOShakePosition(board->transform(), kLineShakeSeconds, shake.strength,
                                      kLineShakeVibrato, kLineShakeRandomness, true);
}

// ---------------------------------------------------------------------------------------------------
// Class-wide queries

bool GameController::DailyOrTimeMode() {
    return IsDailyOrTimeMode(gameMode);
}

std::string GameController::GetGameModeName(GameMode mode) {
    return GameModeTitle(mode);
}

std::string GameController::GetCurrentModeName() {
    return GetGameModeName(gameMode);
}

// ---------------------------------------------------------------------------------------------------
// What the board and the tray report

void GameController::PlaySound(BoardSound sound, float volume) {
    switch (sound) {
        case BoardSound::NewBlocks:
            audio.Play(GameClips::kNewBlocks, volume);
            break;
        case BoardSound::BombDefused:
            audio.Play(GameClips::kBombCancel, volume);
            break;
        case BoardSound::WoodFall:
            audio.PlayWoodFall(volume);
            break;
        case BoardSound::IceBreak:
            audio.Play(GameClips::kIceBroken, volume);
            break;
        case BoardSound::Click:
            audio.Play(GameClips::kButtonClicked, volume);
            break;
        case BoardSound::BombOpen:
            audio.Play(GameClips::kBombOpen, volume);
            break;
        case BoardSound::IceAppear:
            audio.Play(GameClips::kIceAppear, volume);
            break;
    }
}

void GameController::PlayLineEffects(int lines, bool vibrate) {
    audio.PlayFillLineSoundWithNumLines(lines);
    if (vibrate) VibrateBoard(lines);
}

void GameController::ExplosionStarted() {
    engine::Log::Debug("a bomb exploded: the game ends");
    gameState = GameState::GameOver;
    // The game is lost from this moment, even if the app is closed before the explosion has played.
    ResetGameProgress();
    if (GameObject* o = bombCanvas.get()) o->SetActive(false);
}

void GameController::ExplosionBang() {
    audio.Play(GameClips::kBombExploded);
    if (VersionConfig::VIBRATE) audio.Tap(engine::HapticStrength::Light);
}

void GameController::ExplosionEnded() {
    GameOver(true, true, true, false);
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) return;
    Block* piece = blockMono.get();
    if (piece == nullptr) return;
    GameObject& o = piece->gameObject();
    KillTweensOf(o);
    pickUpMove_.Kill();
    piece->SetChildNormalState();
    o.transform().SetPosition(piece->posInBlockList);
    o.transform().localScale = localScaleOriginal;
    EndDrag();
}

}  // namespace blockhat
