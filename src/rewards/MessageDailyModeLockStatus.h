// A daily-mode notice (locked or unlocked) that slides down from the top edge, stays a moment and leaves.
#pragma once

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"

namespace blockhat {

// Sits on the root of a notice. Show() slides the notice from `pos`, just above the view, to `pos2`
// in kSlideSeconds, lets a released touch anywhere send it away early, and kShownSeconds after the
// show slides it back out. The notice only reads touches: it never takes them from the game, and the
// game keeps running underneath. With `destroyWhenHidden` the object is destroyed once it is out of view,
// otherwise it is deactivated and can be shown again.
class MessageDailyModeLockStatus : public engine::Clonable<MessageDailyModeLockStatus> {
  public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kShownSeconds = 3.0f;  // from the start of the show to the slide out
    // How far the shown notice reaches past the top edge, so it hangs from it.
    static constexpr float kTopOverhang = 0.46f;

    // The notice's own height, in world units (set by its builder).
    float height = 3.4f;
    bool destroyWhenHidden = true;

    bool calculatedPos = false;
    bool canTouch = false;
    engine::Vec3 pos{};   // hidden, just above the top edge
    engine::Vec3 pos2{};  // shown

    // Activates the notice and runs its show from the start.
    void Show();
    // Slides the notice out now (nothing when it is not being shown).
    void Dismiss();

    void Update() override;

    // Between Show() and the end of its slide out.
    [[nodiscard]] bool showing() const { return showing_; }

  private:
    void CalculatePositions();
    engine::Coroutine ShowSequence();
    engine::Coroutine HideSequence();
    void Hidden();

    bool showing_ = false;
    bool deactivatePending_ = false;
    engine::CoroutineId sequence_ = 0;
};

}  // namespace blockhat
