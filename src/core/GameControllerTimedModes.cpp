// The game controller's timed games (time mode and the daily challenge): the timed start, the clock's
// text, the sliding messages, the win with its bonuses and the time-up ending.
#include "core/Block.h"
#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/GameController.h"
#include "core/TimedModeRules.h"
#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "persistence/ProgressData.h"
#include "services/FirebaseTracker.h"

#include <fmt/format.h>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// The delayed call that lets play begin after the timed start.
constexpr const char* kStartPlayCall = "StartGameDailyMode";
// The clock turns red for the last seconds.
constexpr engine::Color kClockNormal{1.0f, 1.0f, 1.0f, 1.0f};
// Used once the seconds on the clock are down to kTenCountdown or fewer.
constexpr engine::Color kClockHurry{1.0f, 0.42f, 0.42f, 1.0f};
// The view's height when no camera exists (the reference layout).
constexpr float kReferenceViewHeight = 27.4f;
// A message's height when it has no picture to measure.
constexpr float kDefaultMessageHeight = 3.0f;

// The tile bonus's "+10": grows to this scale, then rises this far while fading out.
constexpr float kBonusTextScale = 0.6f;
constexpr float kBonusTextGrow = 0.2f;
constexpr float kBonusTextRise = 0.3f;
constexpr float kBonusTextFade = 0.4f;

float ViewHeight() {
    const engine::Camera* camera = engine::Camera::main();
    // The height comes from the camera's world rectangle, so the messages' travel follows the
    // actual view instead of a fixed layout.
    return camera != nullptr ? camera->worldRect().h : kReferenceViewHeight;
}

// The height of a message: that of its picture.
float MessageHeight(GameObject& message) {
    if (const auto* image = message.GetComponentInChildren<engine::ui::Image>()) return image->size.y;
    return kDefaultMessageHeight;
}

// How far above (and below) its resting place a message waits: just outside the camera's view.
float MessageTravel(GameObject& message) {
    // Half the view plus half the message puts the message's near edge on the view's edge, for a
    // message that rests at the centre. With the fallback values that is 13.7 + 1.5 = 15.2.
    return ViewHeight() / 2.0f + MessageHeight(message) / 2.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The timed start

void GameController::StartTimeMode(bool newGame) {
    engine::Log::Debug("gameState = GameState.Pause;");
    // Play stays paused until the delayed call at the end of this method runs StartGameDailyMode.
    gameState = GameState::Pause;
    // A start call still pending from an earlier start would otherwise begin play too soon, in the
    // middle of the new messages.
    CancelInvoke(kStartPlayCall);
    for (Ref<GameObject>& message : timedMessages_)
        if (GameObject* m = message.get()) GameObject::Destroy(*m);
    timedMessages_.clear();
    if (GameObject* o = scoreboard.get()) o->SetActive(false);
    if (GameObject* o = canvasTime.get()) o->SetActive(true);
    // Sets the clock's text and colour now, so the right time is on show while the messages pass
    // and play has not begun.
    UpdateTextTimeCountdown();

    float d = 0.0f;
    // A new game shows the rules first, and the seconds returned become the delay of the next
    // message. A resumed game leaves d at 0, so its begin message comes at once.
    if (newGame) d = ShowMessageDailyMode(MakeTimedMessage(TimedModeMessage::Rules), 0.0f, true);
    (void)ShowMessageDailyMode(MakeTimedMessage(TimedModeMessage::Begin), d, true);
    float playAt = d + kResumedPlayAfterBegin;
    if (newGame) {
        // Ice is laid in a new game only. Play then waits kPlayAfterBegin after the begin
        // message's start, in place of the resumed game's kResumedPlayAfterBegin.
        if (Board* board = boardMono.get()) (void)board->RandomIces(d + kIceAfterBegin);
        playAt = d + kPlayAfterBegin;
    }
    engine::Log::Debug(fmt::format("timed start ({}): play begins in {:.1f} s",
                                   newGame ? "new game" : "resumed", static_cast<double>(playAt)));
    // The delayed call holds a reference and tests it when it runs, because the controller may be
    // gone by then.
    const Ref<GameController> self = GetRef<GameController>();
    Invoke(
        kStartPlayCall,
        [self] {
            if (GameController* c = self.get()) c->StartGameDailyMode();
        },
        playAt);
}

void GameController::StartGameDailyMode() {
    gameState = GameState::Playing;
    engine::Log::Debug("timed game: play begins");
}

void GameController::UpdateTextTimeCountdown() {
    engine::ui::Text* t = textTime.get();
    if (t == nullptr) return;
    t->text = ClockText(timeCountdown);
    // The colour is written on every update, both ways, so a clock set back to a longer time loses
    // the red again.
    t->color = ClockSeconds(timeCountdown) <= kTenCountdown ? kClockHurry : kClockNormal;
}

// Without a factory the result is an empty reference, which ShowMessageDailyMode accepts. Messages
// that were made are noted in timedMessages_, so that the next StartTimeMode can destroy any still
// around.
Ref<GameObject> GameController::MakeTimedMessage(TimedModeMessage kind) {
    if (!makeTimedMessage) return {};
    Ref<GameObject> message = makeTimedMessage(kind);
    if (message) timedMessages_.push_back(message);
    return message;
}

// The message must be at its resting place when this is called, since that position is read as the
// target. It is moved out of view at once, before the delay, so it does not show while waiting.
void GameController::SlideMessageIn(GameObject& message, float delay) {
    const Vec3 rest = message.transform().position();
    message.transform().SetPosition(rest + Vec3{0.0f, MessageTravel(message), 0.0f});
    (void)MoveTo(message, rest, kMessageSlide).SetDelay(delay);
}

// Slides a message in from above, lets it rest, slides it out below and destroys it. The returned
// time is the same when there is no message, so a caller's schedule holds either way; it does not
// include delayTime.
float GameController::ShowMessageDailyMode(Ref<GameObject> messageObject, float delayTime,
                                           bool /*startGame*/) {
    GameObject* message = messageObject.get();
    if (message == nullptr) return kMessageSeconds;
    // The resting place and travel are read before SlideMessageIn, which moves the message away.
    // Read afterwards, the exit would be aimed from the waiting place above the view.
    const Vec3 rest = message->transform().position();
    const float travel = MessageTravel(*message);
    SlideMessageIn(*message, delayTime);
    (void)MoveTo(*message, rest - Vec3{0.0f, travel, 0.0f}, kMessageSlide)
        .SetDelay(delayTime + kMessageRest)
        .OnComplete([messageObject] {
            if (GameObject* m = messageObject.get()) GameObject::Destroy(*m);
        });
    return kMessageSeconds;
}

void GameController::DiscardSavedTimedGame() {
    if (isHex) return;
    ProgressData& progress = ProgressData::GetSharedProgressData();
    // With nothing stored there is nothing to discard, so the log line and the reset are skipped.
    if (progress.GetGameProgress1010(
            static_cast<persistence::GameMode>(static_cast<std::int32_t>(gameMode))) == nullptr)
        return;
    engine::Log::Info("a saved time-mode game is not resumed: a timed game always starts afresh");
    ResetGameProgress();
}

// ---------------------------------------------------------------------------------------------------
// The win

engine::Coroutine GameController::TimedWinSequence() {
    // A counter rather than a flag, so that overlapping sequences do not end each other's mark.
    // Each path through the coroutine must reach the matching decrement at the end.
    ++sequencesRunning_;
    co_await engine::Wait(kWinLead);

    if (gameMode == GameMode::TimeMode) {
        numCombo = 0;
        // Keeps the score from before both bonuses as the previous score; it has to be stored
        // before the first AddScore.
        lastPointsScored = pointsScored_;
        const int timeBonus = TimeBonusPoints(timeCountdown);
        pointsScored_ = AddScore(pointsScored_, timeBonus);
        int cellsLeft = 0;
        if (Board* board = boardMono.get()) {
            for (int x = 0; x < board->matrixFill.width(); ++x)
                for (int y = 0; y < board->matrixFill.height(); ++y)
                    if (GameObject* tile = board->matrixFill(x, y).get()) {
                        // One pass both counts the tiles left and starts a bonus text on each.
                        // Without a board the count stays 0.
                        ++cellsLeft;
                        ShowPointsScoredTimeUp(tile->transform().position());
                    }
        }
        // Added as a second step because the count is known only after the loop. The best score is
        // compared further down, when both bonuses are in.
        pointsScored_ = AddScore(pointsScored_, TileBonusPoints(cellsLeft));
        engine::Log::Debug(fmt::format("time mode won: time bonus {}, tile bonus {} ({} cells), score {}",
                                       timeBonus, TileBonusPoints(cellsLeft), cellsLeft, pointsScored_));
        // The score comes back in place of the clock, so that the bonuses can be seen counting up.
        if (GameObject* o = canvasTime.get()) o->SetActive(false);
        if (GameObject* o = scoreboard.get()) o->SetActive(true);
        UpdatePointsScoredText(true);
        if (pointsScored_ > bestScore) {
            SetBestScore(pointsScored_);
            UpdateBestScoreText(bestScore, false);
        }
        co_await engine::Wait(kWinLead);
        (void)ShowMessageDailyMode(MakeTimedMessage(TimedModeMessage::AllCleared), 0.0f, false);
        co_await engine::Wait(kMessageSeconds);
        GameOver(false, true, true, true);
        audio.Play(GameClips::kIceClearedAll);
    } else {
        engine::Log::Debug("daily challenge won");
        const Ref<GameObject> message = MakeTimedMessage(TimedModeMessage::AllCleared);
        // Unlike in time mode, this message slides in and stays: nothing here moves it out or
        // destroys it. It remains in timedMessages_ until a later timed start clears the list.
        if (GameObject* m = message.get()) SlideMessageIn(*m, 0.0f);
        audio.Play(GameClips::kIceClearedAll);
        co_await engine::Wait(kMessageSlide);
        ShowPanelDailyModeWonDelay();
    }
    --sequencesRunning_;
}

void GameController::ShowPointsScoredTimeUp(Vec3 at) {
    Ref<GameObject> ref = TakePointsText();
    GameObject* o = ref.get();
    if (o == nullptr) return;
    o->SetActive(true);  // children's components are found only on an active object
    engine::ui::Text* text = o->GetComponentInChildren<engine::ui::Text>();
    if (text == nullptr) {
        o->SetActive(false);
        return;
    }
    text->text = fmt::format("+{}", TimedModeRules::kPointsPerCell);
    text->SetAlpha(1.0f);
    // The text object is switched off at the end rather than destroyed, so it may come back with
    // old tweens. Both are stopped, those under the object and those under its transform, before
    // position and scale are set; otherwise they could overwrite the new values.
    KillTweensOf(*o);
    engine::DOKill(o->transform());
    o->transform().SetPosition(at);
    o->transform().localScale = {0.0f, 0.0f, 1.0f};
    // 0.1, 0.2 or 0.3 s, so that the texts pop in a ripple rather than all at once.
    const float delay = static_cast<float>(engine::Random::Range(1, 4)) * 0.1f;
    const Ref<GameObject> guard = ref;
    // After the delay the text grows for 0.2 s, then rises and fades together for 0.4 s, as Join
    // runs the fade alongside the rise. With a delay of 0.1 to 0.3 s it is gone after 0.7 to 0.9
    // s.
    engine::Tweens::Sequence()
        .AppendInterval(delay)
        .Append(engine::DOScale(o->transform(), kBonusTextScale, kBonusTextGrow))
        .Append(engine::DOMoveY(o->transform(), at.y + kBonusTextRise, kBonusTextFade))
        .Join(engine::DOFade(*text, 0.0f, kBonusTextFade))
        .AppendCallback([guard] {
            if (GameObject* g = guard.get()) g->SetActive(false);
        });
}

// ---------------------------------------------------------------------------------------------------
// Time up and the daily result screens

engine::Coroutine GameController::GameOverTimeUpDailyMode() {
    ++sequencesRunning_;
    // The state changes before the piece is released and before the fade, so the game no longer
    // counts as playing during the wait.
    gameState = GameState::GameOver;
    ReleaseHeldPiece();
    // The lost timed game's sound.
    audio.Play(GameClips::kOutOfMove);
    // The fade answers how long it takes. Without a board the time is 0, and the game over follows
    // with no wait.
    const float wait = boardMono ? boardMono->FadeOutAllBoard() : 0.0f;
    if (wait > 0.0f) co_await engine::Wait(wait);
    GameOver(true, true, true, false);
    --sequencesRunning_;
}

void GameController::ReleaseHeldPiece() {
    Block* piece = blockMono.get();
    if (piece == nullptr) return;
    // The pick-up move and other tweens are stopped first, or they would go on pulling the piece
    // while it is sent back to its slot.
    pickUpMove_.Kill();
    KillTweensOf(piece->gameObject());
    piece->SetChildNormalState();
    ReturnPieceToSlot(*piece);
    if (Board* board = boardMono.get()) {
        board->ClearHighlightedTiles();
        board->HideAllCanClearHighlights();
    }
    // Comes last, once the piece is back and the board's highlights are cleared. With no piece
    // held the method returned above, so a drag is not ended twice.
    EndDrag();
}

// Puts the result off by one second, giving the message that has just slid in time to be read.
void GameController::ShowPanelDailyModeWonDelay() {
    const Ref<GameController> self = GetRef<GameController>();
    Invoke(
        "ShowPanelDailyModeWon",
        [self] {
            if (GameController* c = self.get()) c->ShowPanelDailyModeWon();
        },
        1.0f);
}

void GameController::ShowPanelDailyModeWon() {
    FirebaseTracker::LogEvent(std::optional<std::string>("daily_mode_won"));
    // The event above is logged whether or not a screen opens. Missing services and a screen that
    // refuses end alike, with a log line and no retry.
    if (!services || !services->ShowDailyModeResult(true, false))
        engine::Log::Debug("daily challenge won: no result screen could open");
}

// The lost counterpart of ShowPanelDailyModeWon: timeUp is handed on so the screen can tell a
// clock that ran out from a board where no piece fitted.
void GameController::ShowPanelDailyModeGameOver(bool timeUp) {
    FirebaseTracker::LogEvent(std::optional<std::string>("daily_mode_lost"));
    if (!services || !services->ShowDailyModeResult(false, timeUp))
        engine::Log::Debug("daily challenge lost: no result screen could open");
}

}  // namespace blockhat
