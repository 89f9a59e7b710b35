// The headless frame loop: one Tick advances the clock, feeds input and calls every component.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;

using FrameHookId = std::uint64_t;

// One frame, in this order:
//  1. advance Time by the frame's seconds;
//  2. deliver input (this frame's touch and keys);
//  3. Start of active, enabled components not yet started;
//  4. Update of every active, enabled, started component;
//  5. resume the coroutines whose wait is over, and run the delayed calls that are due (Invoke);
//  6. update tweens;
//  7. per-frame hooks, in the order they were added (the main-thread dispatcher drains here);
//  8. LateUpdate;
//  9. destroy what was marked for destruction;
// 10. apply a pending scene load.
// An exception escaping a callback is logged with the object's name and the frame goes on.
// There is one engine at a time; creating one and destroying it clears every object and the clock.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Tick(float deltaSeconds);
    // Runs `frames` ticks of `deltaSeconds` each (for tests and tools).
    void Run(int frames, float deltaSeconds);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Work that runs every frame after the tweens and before LateUpdate, for services outside the engine.
    static FrameHookId AddPerFrameHook(std::function<void()> hook);
    static void RemovePerFrameHook(FrameHookId id);

    [[nodiscard]] std::int64_t framesRun() const { return framesRun_; }

  private:
    std::int64_t framesRun_ = 0;
    std::vector<Component*> snapshot_;  // reused every frame
};

}  // namespace engine
