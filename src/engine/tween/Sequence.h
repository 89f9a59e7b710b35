// A timeline of tweens and callbacks played as one tween (appended one after another, joined, inserted).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Each tween placed in a sequence is owned and played by it: the sequence's clock decides where
// every nested tween is, so jumping the sequence to a time shows every tween at that time (a nested
// tween's own pause, time scale and unscaled setting are not used). A nested tween captures its start
// value when the sequence first reaches it. Give a tween its delay and loops before placing it (its
// length is read when it is placed), and build the sequence completely before it starts playing.
// The sequence's own ease is not used (its time runs linearly); incremental loops replay like
// restart loops.
class Sequence final : public Tween {
  public:
    Sequence() = default;
    [[nodiscard]] static std::shared_ptr<Sequence> Create();

    // After everything placed so far.
    void Append(std::shared_ptr<Tween> tween);
    // At the same start as the tween placed last (Append, Join, Insert or Prepend).
    void Join(std::shared_ptr<Tween> tween);
    // At `atTime` seconds from the sequence's start (the sequence grows to hold it).
    void Insert(float atTime, std::shared_ptr<Tween> tween);
    // Before everything placed so far, which moves later by the tween's length.
    void Prepend(std::shared_ptr<Tween> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    // Callbacks fire once each time the sequence's clock passes their time (on either leg of a yoyo).
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float atTime, std::function<void()> callback);
    void PrependCallback(std::function<void()> callback);

    [[nodiscard]] float LoopDuration() const override { return duration_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

  protected:
    void Startup() override {}
    void Render(int loop, float position, std::optional<float> previous, bool forward) override;

  private:
    struct Entry {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;    // either a tween...
        std::function<void()> callback;  // ...or a callback
    };

    void Place(float atTime, Entry entry);
    [[nodiscard]] bool Adopt(Tween& tween) const;
    [[nodiscard]] bool CanChange() const;
    void ShiftEverything(float seconds);
    void RewindChildren();
    void PlayForward(float from, float to);
    void PlayBackward(float from, float to);

    std::vector<Entry> entries_;  // ordered by start time, then by placing order
    float duration_ = 0.0f;
    float lastPlacedAt_ = 0.0f;
};

}  // namespace engine
