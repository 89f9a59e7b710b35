// --monkey: a random player that knows nothing of the rules: taps, drags, key presses (the back key
// among them) and window resizes anywhere on screen, drawn from a generator seeded by --seed. Its
// touches go through the front end's input queue, as SDL would send them.
#pragma once

#include <random>
#include <string>

#include "engine/Math.h"
#include "engine/sdl/FrameDriver.h"

namespace blockhat::autoplay {

class Monkey final : public engine::FrameDriver {
  public:
    // Window sizes it picks from (points): portrait phones, a tablet, landscape and a small window.
    static constexpr int kSizes[][2] = {{540, 960}, {360, 640}, {720, 1280},
                                        {600, 800}, {960, 540}, {320, 480}};

    explicit Monkey(unsigned seed) : random_(seed) {}

    void BeforeTick(engine::FramePort& port) override;
    [[nodiscard]] std::string AfterTick(engine::FramePort&) override { return {}; }
    [[nodiscard]] std::string AtExit(engine::FramePort& port) override;

  private:
    enum class Step { Idle, Pressing, Dragging, KeyHeld };

    void StartSomething(engine::FramePort& port);
    [[nodiscard]] engine::Vec2 AnyPoint(const engine::FramePort& port);
    // Mostly anywhere; now and then on a piece of the tray, so some drags pick pieces up.
    [[nodiscard]] engine::Vec2 StartPoint(const engine::FramePort& port);
    // A key to press: the back key, Enter, Space, Backspace or one of the play keys.
    [[nodiscard]] engine::Key AnyKey();
    [[nodiscard]] int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::mt19937 random_;
    Step step_ = Step::Idle;
    int countdown_ = 0;
    engine::Vec2 from_;
    engine::Vec2 to_;
    int moves_ = 0;
    int movesLeft_ = 0;
    engine::Key key_ = engine::Key::Escape;
    long taps_ = 0;
    long drags_ = 0;
    long keys_ = 0;
    long resizes_ = 0;
};

}  // namespace blockhat::autoplay
