// A daily-mode notice (locked or unlocked) that slides down from the top edge, stays a moment and leaves.
#include "rewards/MessageDailyModeLockStatus.h"

#include "engine/Coro.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaitForCompletion.h"
#include "screens/GameScene.h"

namespace blockhat {

void MessageDailyModeLockStatus::Show() {
    gameObject().SetActive(true);
    deactivatePending_ = false;
    if (sequence_ != 0) StopCoroutine(sequence_);
    engine::DOKill(transform());
    CalculatePositions();
    showing_ = true;
    sequence_ = StartCoroutine(ShowSequence());
}

void MessageDailyModeLockStatus::Dismiss() {
    if (!showing_ || !canTouch) return;
    canTouch = false;
    if (sequence_ != 0) StopCoroutine(sequence_);
    engine::DOKill(transform());
    sequence_ = StartCoroutine(HideSequence());
}

void MessageDailyModeLockStatus::Update() {
    if (deactivatePending_) {
        deactivatePending_ = false;
        gameObject().SetActive(false);
        return;
    }
    if (!canTouch) return;
    // Only looks at the touches: the game under the notice still gets every one of them.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Ended) {
            Dismiss();
            return;
        }
    }
}

void MessageDailyModeLockStatus::CalculatePositions() {
    if (calculatedPos) return;
    const engine::Camera* camera = engine::Camera::main();
    const float viewHeight = camera != nullptr ? camera->viewHeight() : GameSceneLayout::kViewHeight;
    const float centreY = camera != nullptr ? camera->transform().position().y : 0.0f;
    pos = {0.0f, centreY + (viewHeight + height) / 2.0f, 0.0f};
    pos2 = {0.0f, centreY + (viewHeight - height) / 2.0f + kTopOverhang, 0.0f};
    calculatedPos = true;
}

engine::Coroutine MessageDailyModeLockStatus::ShowSequence() {
    canTouch = false;
    transform().localPosition = pos;
    co_await engine::DOLocalMove(transform(), pos2, kSlideSeconds).SetEase(engine::Ease::OutBack);
    canTouch = true;
    co_await engine::Wait(kShownSeconds - kSlideSeconds);
    canTouch = false;
    co_await HideSequence();
}

engine::Coroutine MessageDailyModeLockStatus::HideSequence() {
    co_await engine::DOLocalMove(transform(), pos, kSlideSeconds).SetEase(engine::Ease::InBack);
    Hidden();
}

void MessageDailyModeLockStatus::Hidden() {
    showing_ = false;
    canTouch = false;
    sequence_ = 0;
    if (destroyWhenHidden) {
        engine::GameObject::Destroy(gameObject());
    } else {
        // Deactivating here would stop the sequence that is running this line; the next Update does it.
        deactivatePending_ = true;
    }
}

}  // namespace blockhat
