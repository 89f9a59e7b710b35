// The game controller's side of the first-run tutorial: its start, the hand that shows each move, the
// refusals of a wrong piece or place, and the actions reported to the tutorial's lead.
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// The hand's loop between two points, and its pulse at one point (seconds).
constexpr float kHandRest = 0.5f;
// The hand's fades and the delay before its pulse share this length, so the pulse at one point
// starts as the fade-in ends.
constexpr float kHandFade = 0.5f;
constexpr float kHandMove = 1.0f;
constexpr float kHandPulse = 0.5f;
// A factor on kHandScale, not a scale of its own: the pulse shrinks the hand to nine tenths of its
// normal size.
constexpr float kHandPulseScale = 0.9f;

// The hand's tweens hang on three targets: the loop on the object, moves and scaling on the
// transform, fades on the sprite. All three are stopped because the loops repeat without end and
// would otherwise keep running against the next gesture.
void StopHand(GameObject& hand) {
    KillTweensOf(hand);
    engine::DOKill(hand.transform());
    if (auto* sprite = hand.GetComponentInChildren<engine::SpriteRenderer>(true))
        engine::Tweens::Kill(sprite);
}

}  // namespace

// Each object is looked up and tested by itself, so a missing one is skipped and the rest are
// still set. The game mode is not touched here; SetTutorialMode changes it.
void GameController::StartTutorialGame() {
    if (Board* board = boardMono.get()) board->InitBoard(nullptr);
    if (GameObject* o = magicHat.get()) o->SetActive(false);
    if (GameObject* o = topPanel.get()) o->SetActive(false);
    if (GameObject* o = giftProgress.get()) o->SetActive(false);
    if (GameObject* o = rotateButtonsPanel.get()) o->SetActive(false);
    if (GameObject* o = tutorialInGameObject.get()) o->SetActive(true);
}

// The controller, the board and the tray each hold their own copy of the mode, so all three are
// written together.
void GameController::SetTutorialMode(GameMode mode) {
    gameMode = mode;
    if (Board* board = boardMono.get()) board->gameMode = mode;
    if (BlockList* tray = blockListMono.get()) tray->gameMode = mode;
}

// Outside the tutorial, or once the lead is gone, every piece is allowed. The locked pointer keeps
// the lead alive for the length of the call.
bool GameController::TutorialAllowsPiece(const Block& piece) const {
    if (!isTutorial_) return true;
    const auto lead = tutorialInGame.lock();
    return !lead || lead->CheckBlockCorrect(piece);
}

bool GameController::TutorialAcceptsDrop(const Block& piece) const {
    if (!isTutorial_) return true;
    const auto lead = tutorialInGame.lock();
    if (!lead) return true;
    // The index is kept in a Vec3, so the casts turn it into whole column and row numbers,
    // dropping any fraction.
    const Vec3 at = piece.topLeftIndex;
    return lead->CheckBlockTouchEndedCorrect(static_cast<int>(at.x), static_cast<int>(at.y));
}

// Does nothing outside the tutorial or without a lead, so callers can report an action without
// testing for either.
void GameController::ReportTutorialAction(ActionType action) {
    if (!isTutorial_) return;
    if (const auto lead = tutorialInGame.lock()) lead->FinishOneAction(action);
}

void GameController::ReportRotateAction() {
    ReportTutorialAction(ActionType::Rotate);
}

void GameController::ShowTutorialHand(Vec3 from, Vec3 to) {
    GameObject* hand = tutorialHand.get();
    if (hand == nullptr) return;
    // Remembered only once the hand is known to exist, so that ShowTutorialHandAgain can replay
    // it.
    lastHand_ = HandGesture{true, from, to};
    auto* sprite = hand->GetComponentInChildren<engine::SpriteRenderer>(true);
    StopHand(*hand);
    hand->SetActive(true);
    hand->transform().SetPosition(from);
    hand->transform().localScale = {kHandScale, kHandScale, kHandScale};
    // The first pass then starts invisible, as each later one does after its fade-out.
    if (sprite != nullptr) sprite->SetAlpha(0.0f);
    // With a sprite one pass lasts 3.5 seconds: rest 0.5, fade in 0.5, move 1, rest 0.5, fade out
    // 0.5, rest 0.5. Without one the two fades drop out and 2.5 seconds remain.
    auto loop = engine::Tweens::Sequence();
    loop.AppendInterval(kHandRest);
    if (sprite != nullptr) loop.Append(engine::DOFade(*sprite, 1.0f, kHandFade));
    loop.Append(engine::DOMove(hand->transform(), to, kHandMove));
    loop.AppendInterval(kHandRest);
    if (sprite != nullptr) loop.Append(engine::DOFade(*sprite, 0.0f, kHandFade));
    loop.AppendInterval(kHandRest);
    // The callback runs long after this method has returned, so it holds a Ref and looks the
    // object up on each pass instead of keeping the raw pointer.
    const Ref<GameObject> guard = hand->GetRef();
    // The jump back to the start comes after the fade-out, while the sprite is invisible.
    loop.AppendCallback([guard, from] {
        if (GameObject* h = guard.get()) h->transform().SetPosition(from);
    });
    loop.SetLoops(-1);
    // Ties the whole sequence to the hand object, which is how StopHand can find it.
    loop.SetTarget(engine::TweenTargetOf(*hand));
}

void GameController::ShowTutorialHandAtPoint(Vec3 pos) {
    GameObject* hand = tutorialHand.get();
    if (hand == nullptr) return;
    // The false flag makes a replay choose the pulse; the second point is only a filler.
    lastHand_ = HandGesture{false, pos, pos};
    StopHand(*hand);
    hand->SetActive(true);
    hand->transform().SetPosition(pos);
    hand->transform().localScale = {kHandScale, kHandScale, kHandScale};
    if (auto* sprite = hand->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetAlpha(0.0f);
        (void)engine::DOFade(*sprite, 1.0f, kHandFade);
    }
    (void)engine::DOScale(hand->transform(), kHandScale * kHandPulseScale, kHandPulse)
        .SetDelay(kHandFade)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameController::HideTutorialHand() {
    // Cleared before the test for the hand, so a hidden gesture is not replayed even if the object
    // is gone.
    lastHand_.reset();
    GameObject* hand = tutorialHand.get();
    if (hand == nullptr) return;
    StopHand(*hand);
    hand->SetActive(false);
}

void GameController::ShowTutorialHandAgain() {
    if (!lastHand_) return;
    // A copy, because the method called next writes lastHand_ again.
    const HandGesture gesture = *lastHand_;
    if (gesture.moving)
        ShowTutorialHand(gesture.from, gesture.to);
    else
        ShowTutorialHandAtPoint(gesture.from);
}

}  // namespace blockhat
