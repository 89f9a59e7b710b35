// A tween: something that changes over time, played from a clock (delay, loops, ease, callbacks).
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // continue from where the last loop ended (start + n * change)
};

// A name or number to find tweens by (KillById); std::monostate means "no id".
using TweenId = std::variant<std::monostate, int, std::string>;

// What a tween animates. The key only identifies the object (Kill/Complete by target) and is never
// dereferenced; `alive` says whether the object still exists (empty: it always does).
struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;

    [[nodiscard]] bool IsAlive() const { return !alive || alive(); }
};

// The part of a tween's state that outlives it, so that a handle can still tell whether the
// tween finished or was killed after the manager let go of it.
struct TweenStatus {
    bool complete = false;
    bool killed = false;
};

class Tween {
  public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- Settings (change them before the tween starts playing) ----
    void SetDelay(float seconds);
    // OutQuad unless told otherwise (shakes and punches use Linear).
    void SetEase(Ease ease) { ease_ = ease; }
    // loops: how many times to play, -1 for endless. Zero is read as one.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetId(TweenId id) { id_ = std::move(id); }
    void SetTarget(TweenTarget target) { target_ = std::move(target); }
    // true: driven by unscaled (real) time, so it still runs while the game's time scale is 0.
    void SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // true: the end value is added to the start value (a move "by" rather than "to"). Single tweens only.
    void SetRelative(bool relative) { relative_ = relative; }
    // false: a finished tween stays with the manager (paused at its end) so that it can be restarted,
    // until it is killed. Tweens are dropped when they finish by default.
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetOnStart(std::function<void()> callback) { onStart_ = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnStepComplete(std::function<void()> callback) { onStepComplete_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    [[nodiscard]] float delay() const { return delay_; }
    [[nodiscard]] Ease ease() const { return ease_; }
    [[nodiscard]] int loops() const { return loops_; }
    [[nodiscard]] LoopType loopType() const { return loopType_; }
    [[nodiscard]] const TweenId& id() const { return id_; }
    [[nodiscard]] const TweenTarget& target() const { return target_; }
    [[nodiscard]] bool unscaledTime() const { return unscaled_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    [[nodiscard]] bool relative() const { return relative_; }
    [[nodiscard]] bool autoKill() const { return autoKill_; }

    // Length of one loop, without the delay.
    [[nodiscard]] virtual float LoopDuration() const = 0;
    // Delay plus every loop; kEndless for endless loops.
    [[nodiscard]] float FullDuration() const;

    // ---- State ----
    [[nodiscard]] bool IsStarted() const { return started_; }  // past its delay at least once
    [[nodiscard]] bool IsPlaying() const { return !paused_ && !IsKilled() && !IsComplete(); }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] bool IsComplete() const { return status_->complete; }
    [[nodiscard]] bool IsKilled() const { return status_->killed; }
    [[nodiscard]] std::shared_ptr<const TweenStatus> status() const { return status_; }
    // Clock position, delay included.
    [[nodiscard]] float Elapsed() const { return static_cast<float>(elapsed_); }
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] bool IsNested() const { return nested_; }  // owned by a sequence

    // ---- Control ----
    void Play() { paused_ = false; }
    void Pause() { paused_ = true; }
    // Turns a tween "to" a value into one "from" it: the target jumps to that value now and tweens
    // back to the value it has now (set SetRelative first for "from current + value"). Only tweens of a
    // value (To and the moves, scales, rotations, fades and colours) can do this, before they start;
    // answers whether it did.
    virtual bool MakeFrom() { return false; }
    // Back to the start (start values, first loop) and playing again; also after it finished.
    void Restart();
    // Back to the start and paused.
    void Rewind();
    // Moves the clock by dt times this tween's time scale (nothing while paused, complete or killed).
    void Advance(float dt);
    // Puts the clock at `elapsed` seconds after the tween began (delay included) and shows the
    // tween there, firing the callbacks it passes. Works backwards too.
    void Goto(float elapsed);
    // Jumps to the end and fires OnComplete. An endless tween ends at the end of its current loop.
    void Complete();
    // Stops the tween where it is (or at its end with complete = true); it never applies again.
    void Kill(bool complete = false);

  protected:
    Tween() = default;

    // Called once, the first time the clock passes the delay: capture start values here.
    virtual void Startup() = 0;
    // Shows the tween at `position` seconds into one loop (0..LoopDuration()), for loop number `loop`.
    // `previous` is where this loop was last shown, or nullopt when the loop begins now.
    // `forward` tells the direction the clock runs inside the loop (false on the return leg of a yoyo).
    virtual void Render(int loop, float position, std::optional<float> previous, bool forward) = 0;

    // Called by Sequence on the tweens it owns.
    friend class Sequence;
    void MarkNested() { nested_ = true; }
    // True while Rewind shows the start: callbacks on the way are not fired.
    [[nodiscard]] bool IsSilent() const { return silent_; }

  private:
    void Walk(double elapsed, bool forceEnd);
    void ShowLoop(int loop, float timeInLoop);
    void RewindIntoDelay();
    [[nodiscard]] float PositionInLoop(int loop, float timeInLoop) const;

    float delay_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TweenId id_;
    TweenTarget target_;
    bool unscaled_ = false;
    float timeScale_ = 1.0f;
    bool relative_ = false;
    bool autoKill_ = true;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;

    double elapsed_ = 0.0;           // double: an endless tween may run for hours in small steps
    int loop_ = 0;                   // loop the clock is in
    std::optional<float> loopTime_;  // time shown inside that loop (nullopt: not begun)
    bool started_ = false;
    bool paused_ = false;
    bool silent_ = false;
    std::shared_ptr<TweenStatus> status_ = std::make_shared<TweenStatus>();
    bool nested_ = false;
};

}  // namespace engine
