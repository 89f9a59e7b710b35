// The game playing by itself (--autoplay): it looks at the game through the read-only PlayView, picks
// the best move it sees, and carries it out as a finger would (press the piece, drag it over several
// frames, lift); it answers pop-ups as a player would and starts games from the main menu. Every touch
// goes through the front end's input queue, as SDL or a script would send it, so a --record of an
// autoplayed session replays exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/MoveChooser.h"
#include "app/autoplay/PopupAnswerer.h"
#include "engine/Math.h"
#include "engine/sdl/FrameDriver.h"

namespace blockhat {
class PlayView;
struct TraySlotView;
}  // namespace blockhat

namespace blockhat::autoplay {

// Frames each part of a gesture takes.
struct AutoPlayPace {
    int pickUpFrames = 11;  // from the press to the first move (the piece's lift takes 0.1 s)
    int moveFrames = 12;    // moves of the drag from the tray to the board
    int holdFrames = 3;     // held still over the target before lifting
    int restFrames = 20;    // after a gesture, before the next look (0: look in the next frame)
    int tapFrames = 3;      // a tap's press to release
    // The piece to play is pressed as soon as play takes a touch, even while it still slides into its
    // slot (once it is in view), as the game allows; otherwise only once every piece is at rest.
    bool pressSlidingPieces = false;
    // On a fixed clock, frames of 1/waitStepsPerSecond s while the player only waits for the game (its
    // pause after a drop, banners, pop-ups sliding in), and of 1/60 s again for every gesture: the same
    // game time passes in fewer frames. 0 keeps the clock's frames as they are.
    int waitStepsPerSecond = 0;

    // As a calm player plays.
    [[nodiscard]] static AutoPlayPace Normal() { return {}; }
    // As few frames per placement as the game's input takes (--autoplay-fast): the press, one move that
    // starts the drag, one onto the target (checked before lifting), the release.
    // Waits pass in frames of 0.1 s, the longest frame the game is made for.
    [[nodiscard]] static AutoPlayPace Fast() { return {1, 2, 1, 0, 1, true, 10}; }
};

// Where the autoplayer plays: the game given on the command line, or a tour of every mode card of both
// board kinds from the main menu (going home after each game).
struct AutoPlayPlan {
    unsigned seed = 0;
    AutoPlayPace pace;
    std::optional<MenuChoice> chosenGame;  // nothing: tour the menu's cards
    // The share of moves made anywhere that fits rather than at the best place, so games end now and
    // then (the continue question, the game-over panel, restarts).
    int mistakePercent = 25;
};

// What the autoplayer has done so far.
struct AutoPlayTally {
    long placements = 0;
    long games = 0;        // games ended (a restart, a way home, a daily result taken)
    long continues = 0;    // continue questions answered with a continue
    long answers = 0;      // pop-up buttons pressed
    long missedDrops = 0;  // drags that did not land where planned
};

class AutoPlayer final : public engine::FrameDriver {
  public:
    // Seconds of game time without a placement or an answered pop-up after which the run counts as stuck.
    static constexpr double kStuckSeconds = 60.0;
    // The fixed clock's frames while a gesture is made (the front end's own).
    static constexpr int kGestureStepsPerSecond = 60;

    explicit AutoPlayer(AutoPlayPlan plan);

    void BeforeTick(engine::FramePort& port) override;
    [[nodiscard]] std::string AfterTick(engine::FramePort& port) override;
    [[nodiscard]] std::string AtExit(engine::FramePort& port) override;

    [[nodiscard]] const AutoPlayTally& tally() const { return tally_; }
    // One line with the tally, for the log and the soak's figures.
    [[nodiscard]] std::string Summary(double seconds) const;

  private:
    enum class Step { Look, Tapping, KeyBack, PickingUp, Moving, Holding, Resting };

    void Look(engine::FramePort& port, double seconds);
    bool AnswerPopup(engine::FramePort& port, double seconds);
    void StartDrag(engine::FramePort& port, const PlayView& view);
    void MoveFinger(engine::FramePort& port);
    void Hold(engine::FramePort& port, const PlayView& view);
    [[nodiscard]] bool LandsAsPlanned(const PlayView& view) const;
    [[nodiscard]] std::optional<engine::Vec3> TargetFinger(const PlayView& view) const;
    [[nodiscard]] std::optional<PlannedMove> Choose(const PlayView& view);
    [[nodiscard]] bool CanPress(const std::vector<TraySlotView>& slots) const;
    [[nodiscard]] MenuChoice NextMenuGame() const;
    void Touch(engine::FramePort& port, engine::InputEvent::Kind kind, engine::Vec3 world);
    void Rest(int frames);
    void Progress(double seconds) { lastProgress_ = seconds; }

    AutoPlayPlan plan_;
    MoveChooser chooser_;
    PopupAnswerer answerer_;
    AutoPlayTally tally_;
    Step step_ = Step::Look;
    int countdown_ = 0;
    engine::Vec3 finger_;
    engine::Vec3 moveFrom_;
    engine::Vec3 moveTo_;
    int movesLeft_ = 0;
    int corrections_ = 0;
    std::optional<PlannedMove> move_;
    std::vector<PlannedMove> failed_;  // moves that did not land, skipped until the next placement
    long menuGames_ = 0;               // games started from the menu so far
    double lastProgress_ = 0.0;
    double lastSeconds_ = 0.0;
    int frameSteps_ = kGestureStepsPerSecond;  // the frame length asked for last, as steps per second
    long placementsSeen_ = 0;
    std::string lastAnswer_;
};

}  // namespace blockhat::autoplay
