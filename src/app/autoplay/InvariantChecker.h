// --check-invariants: looks at the game after every frame and stops the run with a clear message on the
// first broken rule (see InvariantRules.h), naming the frame, the seed and the command that replays it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/sdl/FrameDriver.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"

#include "app/autoplay/InvariantRules.h"

namespace blockhat::autoplay {

class InvariantChecker final : public engine::FrameDriver {
  public:
    // Seconds play may refuse touches (paused, over, or a sequence running) with no pop-up open, and a
    // piece may stay held with no finger on the screen.
    static constexpr double kLongestSilentPause = 8.0;
    static constexpr double kLongestFingerlessHold = 0.5;

    // replay: the command line that replays this run (with its seed), printed with a failure.
    explicit InvariantChecker(std::string replay) : replay_(std::move(replay)) {}

    void BeforeTick(engine::FramePort&) override {}
    [[nodiscard]] std::string AfterTick(engine::FramePort& port) override;
    [[nodiscard]] std::string AtExit(engine::FramePort& port) override;

    // Saved games compared with the screen so far (each a read of the file).
    [[nodiscard]] long savedGameChecks() const { return savedGameChecks_; }

  private:
    [[nodiscard]] std::string Check(engine::FramePort& port);
    [[nodiscard]] std::string CheckPlay(double seconds);
    [[nodiscard]] std::string CheckSavedGame();
    [[nodiscard]] std::string Failed(engine::FramePort& port, const std::string& what) const;

    std::string replay_;
    EarnedRecord earned_;
    std::optional<double> silentSince_;
    std::optional<double> fingerlessSince_;
    // The last game on screen found equal to the file; the file is read again only when it changes.
    std::variant<std::monostate, GameProgress1010, GameProgressHex> lastVerified_;
    bool lastExpectedSaved_ = false;
    long savedGameChecks_ = 0;
};

}  // namespace blockhat::autoplay
