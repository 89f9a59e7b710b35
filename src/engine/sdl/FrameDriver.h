// Something that plays along with the frame loop: a bot that touches the screen as a finger would, or a
// watcher that checks the game after every frame. The front end calls every driver once per frame.
#pragma once

#include <string>

#include "engine/Input.h"

namespace engine {

// What a driver may do to the running front end.
class FramePort {
  public:
    virtual ~FramePort() = default;
    // Queues an input event exactly as SDL or a script would (a --record file gets it too).
    virtual void Queue(const InputEvent& event) = 0;
    // Asks the window for a new size in points (as a player dragging its corner would).
    virtual void ResizeWindow(int width, int height) = 0;
    // On a fixed clock, makes the following frames each advance it by 1/stepsPerSecond s, as a script's
    // step line does (a --record file gets the line too); a real clock follows the machine and ignores it.
    virtual void SetFrameLength(int stepsPerSecond) = 0;
    // The window's size in points and in drawn pixels.
    [[nodiscard]] virtual int pointWidth() const = 0;
    [[nodiscard]] virtual int pointHeight() const = 0;
    [[nodiscard]] virtual int pixelWidth() const = 0;
    [[nodiscard]] virtual int pixelHeight() const = 0;
    // Frames run so far (0 before the first) and seconds on the game clock.
    [[nodiscard]] virtual long framesRun() const = 0;
    [[nodiscard]] virtual double clock() const = 0;
};

class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    // Before the frame's tick: queue this frame's input.
    virtual void BeforeTick(FramePort& port) = 0;
    // After the frame's tick: look at the game. Answers a failure's message to stop the run with exit
    // status 1, or "".
    [[nodiscard]] virtual std::string AfterTick(FramePort& port) = 0;
    // The run is ending (window closed, --frames reached): the last look. Answers a failure or "".
    [[nodiscard]] virtual std::string AtExit(FramePort& port) { return AfterTick(port); }
};

}  // namespace engine
