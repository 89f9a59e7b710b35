// A single tween: captures a start value when it first plays, then applies eased progress to it.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// What a tween's setter is told each time it is shown.
struct TweenProgress {
    float raw = 0.0f;    // time progress in the current loop, 0..1 (runs backwards on a yoyo's return leg)
    float eased = 0.0f;  // raw passed through the tween's ease
    int loop = 0;        // loop number, 0 first (incremental loops add one change per loop)
    LoopType loopType = LoopType::Restart;
    bool relative = false;  // the end value is an offset from the start value
};

class PropertyTween final : public Tween {
  public:
    using Capture = std::function<void()>;
    using Apply = std::function<void(const TweenProgress&)>;

    // capture runs once, when the tween first plays past its delay (reading the target's current
    // value); apply runs every time the tween is shown. Neither runs once the target is gone.
    PropertyTween(float duration, Capture capture, Apply apply);

    [[nodiscard]] static std::shared_ptr<PropertyTween> Create(float duration, Capture capture, Apply apply);

    [[nodiscard]] float LoopDuration() const override { return duration_; }

    // What MakeFrom does for this tween (told whether the tween is relative); without one, it cannot.
    using FromAction = std::function<void(bool relative)>;
    void SetFromAction(FromAction action) { fromAction_ = std::move(action); }
    bool MakeFrom() override;

  protected:
    void Startup() override;
    void Render(int loop, float position, std::optional<float> previous, bool forward) override;

  private:
    float duration_;
    Capture capture_;
    Apply apply_;
    FromAction fromAction_;
};

}  // namespace engine
