// The game scene's controller: starts or resumes a game, drives the drag of a piece from the tray to the
// board, runs the placement sequence and decides when no move is left.
#pragma once

#include "core/GameControllerAudio.h"
#include "core/GameControllerServices.h"
#include "core/GameMode.h"
#include "core/GameSnapshot.h"
#include "core/KeyboardPlay.h"
#include "core/PlayHooks.h"
#include "core/Scoring.h"
#include "core/TimedModeMessage.h"
#include "core/TutorialHooks.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "hex/coords/Hex.h"
#include "persistence/GameData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class BoxCollider2D;
}  // namespace engine

namespace blockhat {

class Block;
class BlockList;
class Board;

class GameController : public engine::Clonable<GameController>, public PlayHooks {
  public:
    using GameMode = blockhat::GameMode;
    using GameState = blockhat::GameState;

    // ---- Process-wide state ----
    // The mode the menus chose before the scene loaded.
    static inline GameMode gameMode = GameMode::Classic;
    static inline GameState gameState = GameState::Playing;
    static inline bool isHex = false;
    static inline bool isTutorialStatic = false;
    // The live controller (absent once it is destroyed).
    static inline engine::Ref<GameController> instance;
    // Index into the square leaderboard tables: 10 - DELTA_SIZE.
    static inline int bestScoreIndex = 0;

    // Seconds of the score count-up, and of the timed modes' clock.
    static constexpr float pointsAnimDuration = 0.5f;
    static constexpr float kTimedModeSeconds = 90.0f;
    static constexpr int kTenCountdown = 10;
    // Lift of a dragged piece above the finger, before half its height is added.
    static constexpr float kLiftSquare = 1.0f;
    static constexpr float kLiftHex = 0.45f;
    // Scale of a held piece, and of a piece over the magic hat.
    static constexpr float kDragScale = 0.9f;
    static constexpr float kHatScale = 0.5f;
    // How far above the held piece's bottom edge its lowest cells are tested against the hat's area.
    static constexpr float kHatLowestCellsInset = 0.25f;
    // The wand's tilt while a piece is over the hat, degrees.
    static constexpr float kWandTilt = 25.0f;

    // ---- Per-game state ----
    GameData* gameData = nullptr;  // the shared record, or the tutorial's own
    bool isTutorial_ = false;
    int stepTutorial_ = 0;
    int pointsScored_ = 0;
    int lastPointsScored = 0;
    int bestScore = 0;
    int lastBestScore = 0;
    // The best score as this game began (after a restored best), which the ranking notice compares with.
    int bestAtGameStart = 0;
    bool showBestScoreMessage = false;
    bool didUseHat = false;
    bool didWatchAd = false;
    bool didFreeContinue = false;
    int checkPointStart = 0;
    int checkPointToComplete = 0;
    int numCombo = 0;
    float timeCountdown = kTimedModeSeconds;
    int tenCountdown = kTenCountdown;
    int duration = 0;  // the game's length as the analytics service counted it, copied at game over

    // The board and tray in play (the scene builder wires the square or the hex pair).
    engine::Ref<Board> boardMono;
    engine::Ref<BlockList> blockListMono;
    // The pair not in play, hidden at creation.
    engine::Ref<engine::GameObject> otherBoardObject;
    engine::Ref<engine::GameObject> otherTrayObject;

    // The drag.
    engine::Ref<engine::GameObject> gameObjectToDrag;
    engine::Ref<Block> blockMono;
    bool draggingMode = false;
    engine::Vec3 offset;
    engine::Vec3 touchWorldPos;
    engine::Vec3 v3Target;
    engine::Vec3 v3touch;
    engine::Vec3 dragObjectOriginal;
    engine::Vec3 localScaleOriginal;
    engine::Vec3 localPosOriginal;
    engine::Vec3 deltaVector;
    engine::Vec3 currentTopLeftIndex{-1.0f, -1.0f, -1.0f};
    bool canFill = false;
    bool currentCanFill = false;
    bool insideMagicHat = false;
    bool isRunningEffect = false;
    bool isRunningAddMagicHatEffect = false;
    engine::Ref<Block> selectedBlock;
    int numRows = 0;
    int numCols = 0;
    std::vector<int> rowsBlock;
    std::vector<int> colsBlock;

    // The last game-over scan.
    engine::Ref<Block> blockHint;
    engine::Vec3 blockHintFillPos;
    Hex blockHintFillHexPos;
    int nStepRotate = 0;
    // A shown hint (tutorials).
    std::vector<engine::Ref<engine::GameObject>> cloneTiles;
    bool isShowHint = false;
    engine::Vec3 blockHintScale;
    float hintTime = 0.0f;

    // ---- Scene references (set by the scene builder; each may be absent) ----
    engine::Ref<engine::GameObject> magicHat;         // the hat (absent in double cross once started)
    engine::Ref<engine::BoxCollider2D> magicHatArea;  // its drop area
    engine::Ref<engine::GameObject> magicWand;        // turns while a piece is over the hat
    engine::Ref<engine::GameObject> topPanel;         // the score panel
    engine::Ref<engine::GameObject> tutorialHand;
    engine::Ref<engine::GameObject> giftProgress;     // the gift progress bar
    engine::Ref<engine::GameObject> textTapToRotate;  // rotate mode's hint text
    engine::Ref<engine::GameObject> buttonSkin;       // hidden in double cross
    engine::Ref<engine::GameObject> buttonRulesDoubleCross;
    engine::Ref<engine::ui::Text> textPointsScored;
    engine::Ref<engine::ui::Text> textBestScore;
    engine::Ref<engine::ui::Text> textNumMagicHat;
    engine::Ref<engine::ui::Text> textModeName;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::GameObject> canvasTime;
    engine::Ref<engine::GameObject> bombCanvas;
    engine::Ref<engine::GameObject> comboImage;        // the combo picture (a sprite)
    engine::Ref<engine::GameObject> clearBoardBanner;  // celebrations: shown 1.75 s each
    engine::Ref<engine::GameObject> bestScoreBanner;
    engine::Ref<engine::GameObject> clearBoardEffect;  // a particle burst played with the banner
    engine::Ref<engine::GameObject> comboEffect;       // a particle burst played at the combo picture
    // The four combo picture sets (2, 3, 4 and 5+ lines), resource paths.
    std::vector<std::vector<std::string>> comboImages;

    GameControllerAudio audio;
    // The application services the turn loop reports to (absent: those steps are skipped).
    std::shared_ptr<GameControllerServices> services;
    // The top panel's medal bar (the scene wires both): given the game's score at the start of a game
    // (new, resumed or restarted), and again after each placement.
    std::function<void(int)> initProgressBarValue;
    std::function<void(int)> updateProgressBarValue;
    // Told the score whenever the score text is updated (the scene wires the top panel's medal sound).
    std::function<void(int)> scoreChanged;

    // ---- Hat awards and the daily reward (GameControllerAward.cpp) ----
    // A plain hat counter shown in place of the hat while an award pop-up covers it, its count (the
    // counter the awarded hats fly to) and the stars thrown there as each hat lands.
    engine::Ref<engine::GameObject> magicHatSimple;
    engine::Ref<engine::ui::Text> textNumMagicHatSimple;
    engine::Ref<engine::GameObject> particleAddHatGiftSimple;
    // An award pop-up opens over the game: the hat gives way to the plain counter (and the gift bar
    // hides for a checkpoint award).
    void ShowHatAwardCounter(bool hideGiftProgress);
    // The award pop-up has gone: the hat comes back.
    void HideHatAwardCounter();
    // The checkpoint award has gone: play goes on, the hat and the gift bar come back, and the game-over
    // check that the placement left for later runs.
    void FinishCheckpointAward();
    // The daily login reward, when one is due (logs "---> CheckDailyReward").
    void CheckDailyReward();

    // ---- Engine callbacks ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // ---- Operations other parts call ----
    void CheckGameOver();
    void NoMovesAndAskToContinue();
    void GameOver(bool bombExploded, bool showAds, bool showPopup, bool isWin);
    // After a game over whose best climbed a step of the ranking table: the ranking notice, once the
    // game-over panel has slid in (GameControllerRanking.cpp).
    void OfferRankingNotice();
    static constexpr float kRankingNoticeDelay = 0.8f;
    void UsingMagicHat(Block& block);
    // The continue with a hat: the board brightens again and the tray's largest piece flies onto the hat
    // (1 s, the wand tilted), where a hat is used on it.
    void AutoUseOneMagicHat();
    // The hat button: shows the drag from the largest piece to the hat with the tutorial hand.
    void ButtonMagicHat();
    // Re-dresses the board and the tray in the current skin.
    void UpdateSkin();
    // The game screen's skin button: the next skin of this board kind, then the board and tray redress
    // every cell (GameControllerSkin.cpp).
    void ChangeToNextSkin();
    void RestartGame();
    // The pause button: opens the pause screen unless the game is over, a timed game is already paused,
    // a hat reward runs, a piece is held or a placement sequence runs. Answers whether it opened.
    bool PauseGame();
    void SaveScores();
    void DidRunAnimationAddMagicHat();
    void UpdateNumMagicHatText();
    void ShowHint(Block& block, engine::Vec3 fillPos, int stepsToRotate);
    void RemoveHintTiles();
    void DisableBlockHint();
    void SaveGameProgress();
    void ResetGameProgress();
    [[nodiscard]] bool CanShowGiftProgress() const;

    // ---- Double cross (GameControllerDoubleCross.cpp) ----
    // After a placement: for each colour 0, 1 and 2, when ten or more of the board's tiles have it, every
    // one of them gets at least count / 10 dots.
    void CheckDoubleCrossDots();

    // ---- Gift progress bar (GameControllerGift.cpp) ----
    // At the start of a game: hides the bar where it is not used (the lost-score step draws it elsewhere).
    void StartGiftProgress();
    // Draws the bar for the score and the checkpoint interval (nothing where the bar is not used).
    void UpdateGiftProgress(bool anim);
    // Empties the bar for a new game (nothing where the bar is not used).
    void ResetGiftProgress();
    // Where a checkpoint award starts flying from: the gift icon while the bar is used, else the hat.
    [[nodiscard]] engine::Vec3 GiftAwardOrigin() const;

    // ---- Scoring displays and best scores ----
    void ShowPointsScored(int points);
    void ShowPointsScoredDefault(int points);
    void UpdatePointsScoredText(bool animation);
    void UpdatePointsScoredTextNormal(bool animation);
    void UpdateBestScoreText(int value, bool anim);
    [[nodiscard]] int GetBestScore() const;
    void SetBestScore(int value);
    void PostScoreToLeaderboard(int score);
    void VibrateBoard(int lines);

    // ---- Start steps: the rules pop-ups and the lost-score restore ----
    // The message of a restored score ({} = the score given back).
    static constexpr const char* kRestoredScoreMessage =
        "We have restored the score {} you lost last time. We're sorry for your inconvenience!";
    // Start step 5: the rules pop-up of the mode when the tutorial armed it for this board kind, once.
    void ShowModeRulesOnce();
    // The double-cross rules button: opens the double-cross rules pop-up.
    void ButtonTurorialDoubleCross();
    // Gives back a lost score of this board kind and mode from the remote list (start step 7, restart
    // step 2); true when the game's score was restored.
    bool CheckRestoreLostData();
    // How the start steps refresh the gift bar.
    enum class GiftBarRefresh { Animated, Instant, Reset };
    void RefreshGiftBar(GiftBarRefresh how);

    // ---- Class-wide queries ----
    [[nodiscard]] static bool DailyOrTimeMode();
    [[nodiscard]] static std::string GetGameModeName(GameMode mode);
    [[nodiscard]] static std::string GetCurrentModeName();

    // ---- Touch handling (the frame loop dispatches the single touch here; tests may call them) ----
    void TouchBegan(engine::Vec2 screenPoint);
    void TouchMoved(engine::Vec2 screenPoint);
    void TouchEnded(engine::Vec2 screenPoint);

    // The same steps at a world point of the finger (the keys aim the held piece through them).
    // PickUpPiece answers whether the piece was taken.
    bool PickUpPiece(Block& candidate, engine::Vec3 fingerWorld);
    void MoveHeldPiece(engine::Vec3 fingerWorld);
    void DropHeldPiece(engine::Vec3 releasedAt);

    // ---- Keyboard and gamepad play (GameControllerKeyboard.cpp) ----
    // The tray slot (0 to 2) the keys have selected, and whether they hold its piece over the board.
    [[nodiscard]] std::optional<int> keyboardSlot() const { return keysSlot_; }
    [[nodiscard]] bool keysHoldPiece() const { return keysHoldPiece_; }
    // The marker drawn under the selected slot (the scene wires it; absent: no marker).
    engine::Ref<engine::GameObject> keySelectionMarker;
    // Shows the key hint (the scene wires it): told whether R and H do something in this game.
    std::function<void(bool canTurn, bool hasHat)> showKeyHint;
    // True while another screen's keys take this frame's keys (the scene wires the menus' focus ring);
    // play then reads none. Absent: only play's own conditions apply.
    std::function<bool()> keysOwnedElsewhere;
    // Seconds the key hint stays, then fades out over the last kKeyHintFade.
    static constexpr float kKeyHintSeconds = 5.0f;
    static constexpr float kKeyHintFade = 0.6f;

    // The game in progress was resumed from its saved slot (false: a new game).
    [[nodiscard]] bool resumedGame() const { return resumedGame_; }
    // The world position where the last placed piece was put down.
    [[nodiscard]] engine::Vec3 lastPlacedPosition() const { return lastPlacedPosition_; }
    // True while a placement, celebration or no-moves sequence runs.
    [[nodiscard]] bool sequenceRunning() const { return sequencesRunning_ > 0; }
    // A piece was placed or a hat used since the saved-game slot was last emptied, or the game was
    // resumed: the slot should hold the game on screen (checkers compare them).
    [[nodiscard]] bool slotShouldHoldGame() const { return slotShouldHoldGame_; }
    // What a saved game copies from the controller: the score and the continue state.
    [[nodiscard]] GameScoreState ScoreState() const;

    // ---- PlayHooks (the board and tray call these) ----
    [[nodiscard]] int pointsScored() const override { return pointsScored_; }
    [[nodiscard]] bool isTutorial() const override { return isTutorial_; }
    [[nodiscard]] int stepTutorial() const override { return stepTutorial_; }
    void SetNumCombo(int value) override { numCombo = value; }
    void SetRunningEffect(bool running) override { isRunningEffect = running; }
    void HideHint() override { DisableBlockHint(); }
    void ReportRotateAction() override;
    void PlaySound(BoardSound sound, float volume) override;
    void PlayLineEffects(int lines, bool vibrate) override;
    void ExplosionStarted() override;
    void ExplosionBang() override;
    void ExplosionEnded() override;

    // A handle the board and tray keep on this controller.
    [[nodiscard]] std::weak_ptr<PlayHooks> HooksHandle();

    // Seconds of the pick-up move, the return to the slot and the hat shrink.
    static constexpr float kPickUpSeconds = 0.1f;
    // Seconds the continue's piece takes to fly onto the hat.
    static constexpr float kHatFlightSeconds = 1.0f;
    // Seconds the celebration waits before its banner, and shows it.
    static constexpr float kCelebrationLead = 0.3f;
    static constexpr float kCelebrationShow = 1.75f;

    // ---- The first-run tutorial (GameControllerTutorial.cpp) ----
    // The tutorial's own objects (its lead, messages and skip control): shown only in a tutorial game.
    engine::Ref<engine::GameObject> tutorialInGameObject;
    // The tutorial's lead, which refuses pieces and drops and hears of each action.
    std::weak_ptr<TutorialHooks> tutorialInGame;
    // The rotate buttons' panel (the tutorial shows it for its turning step).
    engine::Ref<engine::GameObject> rotateButtonsPanel;

    // The tutorial hand moving from one point to another, again and again: 0.5 s rest, fade in 0.5 s,
    // move 1 s, 0.5 s rest, fade out 0.5 s, 0.5 s rest.
    void ShowTutorialHand(engine::Vec3 from, engine::Vec3 to);
    // The hand fading in at one point over 0.5 s, then pulsing to 0.9 of its size and back, 0.5 s each way.
    void ShowTutorialHandAtPoint(engine::Vec3 pos);
    // Stops and hides the hand; a returned piece no longer brings it back.
    void HideTutorialHand();
    // The hand's last gesture from its start again (a piece went back to its slot in a tutorial game).
    void ShowTutorialHandAgain();
    // The tutorial switches the rules between its steps: the process-wide mode, the board's and the tray's.
    void SetTutorialMode(GameMode mode);
    // The tutorial's answers; true outside a tutorial game or while it has no lead.
    [[nodiscard]] bool TutorialAllowsPiece(const Block& piece) const;
    [[nodiscard]] bool TutorialAcceptsDrop(const Block& piece) const;
    // Tells the tutorial's lead what the player did.
    void ReportTutorialAction(ActionType action);

    // The hand's size when it rests (the pulse shrinks it to 0.9 of this).
    static constexpr float kHandScale = 1.0f;

  private:
    // Keyboard play: reads the play keys while play takes them, and the steps of each key.
    void UpdateKeyboardPlay();
    [[nodiscard]] bool PlayTakesKeys() const;
    void KeysSelect(std::optional<int> slot);
    bool KeysLift();
    void KeysAim();
    void KeysMoveGhost(ArrowKey arrow);
    void KeysDrop();
    void KeysTurn();
    void KeysToHat();
    void TouchTakesOverFromKeys();
    void PlaceKeySelectionMarker();
    void ShowKeyHintOnce();
    [[nodiscard]] TrayOccupancy TrayOccupied() const;
    // The selected slot's piece is still turning or sliding.
    [[nodiscard]] bool SelectedPieceMoving() const;
    [[nodiscard]] Block* PieceInSlot(int slot) const;
    // The tray slot (0 to 2) a piece was laid out in, or -1 without a tray.
    [[nodiscard]] int SlotOfPiece(const Block& piece) const;
    std::optional<int> keysSlot_;
    bool keysHoldPiece_ = false;
    bool keysLiftAfterTurn_ = false;
    bool keysGhostSet_ = false;
    CellIndex keysSquareGhost_;
    Hex keysHexGhost_;
    std::optional<engine::Key> keysHeldArrow_;
    float keysArrowHeldFor_ = 0.0f;

    // Start step 4 of a tutorial game: an empty board, no hat and no top panel, the tutorial's objects.
    void StartTutorialGame();
    // What the hand shows, kept so that a returned piece can show it again.
    struct HandGesture {
        bool moving = false;
        engine::Vec3 from;
        engine::Vec3 to;
    };
    std::optional<HandGesture> lastHand_;

    engine::Coroutine PlacementSequence(engine::Ref<Block> piece);
    engine::Coroutine Celebration(engine::Ref<engine::GameObject> banner, bool clearBoard);
    engine::Coroutine NoMovesSequence();
    engine::Coroutine HatSwap(engine::Ref<Block> piece);
    engine::Coroutine FlyOntoHat(engine::Ref<Block> piece);
    engine::Coroutine CountUp(engine::Ref<engine::ui::Text> text, int from, int to);
    void StartNewOrResumedGame();
    // Compares the rebuilt game with the save it was resumed from and logs the outcome
    // (GameControllerResumeCheck.cpp).
    void CheckResumedGame() const;
    void ReturnPieceToSlot(Block& piece);
    // A held piece goes back to its slot (the touch can no longer be followed, or the clock ran out).
    void ReleaseHeldPiece();
    void EndDrag();
    void TurnWandBack();
    void StartWandIdle();
    void UpdateTimer();
    void TimeUp();
    void ShowScoreTexts();
    void PlayFloatingText(engine::Vec3 at, int points, bool combo);
    void PlayComboPicture(engine::Vec3 at);
    // Throws the particles of an effect object (a ParticleBurst) at a world point.
    static void PlayBurst(const engine::Ref<engine::GameObject>& effect, engine::Vec3 at);
    [[nodiscard]] engine::Ref<engine::GameObject> TakePointsText();
    [[nodiscard]] engine::Vec3 ScreenToWorld(engine::Vec2 screenPoint) const;
    [[nodiscard]] bool PieceOverHat(const Block& piece) const;
    [[nodiscard]] bool HatPresent() const;

    bool resumedGame_ = false;
    bool slotShouldHoldGame_ = false;
    int sequencesRunning_ = 0;
    engine::TweenHandle pickUpMove_;
    engine::Vec3 lastPlacedPosition_;
    bool hasPlacedPiece_ = false;
    std::shared_ptr<GameData> tutorialData_;
    engine::CoroutineId pointsCountUp_ = 0;
    engine::CoroutineId bestCountUp_ = 0;

    // ---- Timed games: time mode and the daily challenge (GameControllerTimedModes.cpp) ----
  public:
    // The running score, which the time panel replaces in these modes (the scene wires it).
    engine::Ref<engine::GameObject> scoreboard;
    // Builds one of the sliding messages, resting at the board's centre (the scene wires it; without it
    // the timed start runs its timeline with no message on screen).
    std::function<engine::Ref<engine::GameObject>(TimedModeMessage)> makeTimedMessage;

    // The timed start: play is held (Pause) with the score board hidden and the clock shown; a new game
    // shows the rules at 0 s, the begin message at 1.7 s, the ice from 2.7 s and plays at 4.2 s; a
    // resumed one shows the begin message at 0 s and plays at 0.5 s.
    void StartTimeMode(bool newGame);
    // Play begins (the clock runs from now on).
    void StartGameDailyMode();
    // Shows the time left as "MM:SS" (red in the last ten seconds).
    void UpdateTextTimeCountdown();
    // Slides a message in from above the view to its resting place in 0.2 s after delayTime, and out
    // below the view 1.0 s later, then destroys it. Answers 1.7, the seconds the message takes.
    float ShowMessageDailyMode(engine::Ref<engine::GameObject> messageObject, float delayTime,
                               bool startGame);
    // The daily challenge's result screens, with their analytics events.
    void ShowPanelDailyModeWon();
    void ShowPanelDailyModeWonDelay();
    void ShowPanelDailyModeGameOver(bool timeUp);
    // A "+10" of the tile bonus popping at a world point.
    void ShowPointsScoredTimeUp(engine::Vec3 at);

    // Seconds of the timed start: the ice and play after the begin message; play of a resumed game.
    static constexpr float kIceAfterBegin = 1.0f;
    static constexpr float kPlayAfterBegin = 2.5f;
    static constexpr float kResumedPlayAfterBegin = 0.5f;
    // Seconds a message takes to slide, and rests before sliding out.
    static constexpr float kMessageSlide = 0.2f;
    static constexpr float kMessageRest = 1.0f;
    static constexpr float kMessageSeconds = 1.7f;
    // Seconds from the last ice cell to the win's bonuses, and from there to the all-cleared message.
    static constexpr float kWinLead = 1.0f;

  private:
    // All ice cleared: the bonuses and the end of a won game.
    engine::Coroutine TimedWinSequence();
    // The clock ran out: the board dims, then the game ends as "time ran out".
    engine::Coroutine GameOverTimeUpDailyMode();
    // A saved time-mode game is never resumed: its record holds neither the ice nor the clock.
    void DiscardSavedTimedGame();
    // Slides a message in from above the view to where it was built, in 0.2 s after `delay`.
    void SlideMessageIn(engine::GameObject& message, float delay);
    [[nodiscard]] engine::Ref<engine::GameObject> MakeTimedMessage(TimedModeMessage kind);
    // Messages still on screen (removed when a timed game starts again).
    std::vector<engine::Ref<engine::GameObject>> timedMessages_;
};

}  // namespace blockhat
