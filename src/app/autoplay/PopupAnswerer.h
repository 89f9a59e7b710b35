// Which button a player presses on what is open over the game: the continue question, the game-over
// panel, award pop-ups, the daily login reward, rules pages, confirm questions, the pause screen and
// the main menu. It only looks; the autoplayer carries the answer out as a tap.
#pragma once

#include <optional>
#include <string>

#include "core/GameMode.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace blockhat::autoplay {

// What the player does now.
struct PopupAnswer {
    enum class Kind { Tap, BackKey };
    Kind kind = Kind::Tap;
    engine::Vec3 at;   // world point of the button (Tap)
    std::string what;  // for the log: "continue: free", "award: claim", ...
};

// The game the autoplayer wants from the main menu.
struct MenuChoice {
    bool hex = false;
    GameMode mode = GameMode::Classic;
};

class PopupAnswerer {
  public:
    // Hats kept in hand: a paid continue is declined rather than spend the last of them, so the
    // continue question never depends on whether a rewarded video happens to be loaded.
    static constexpr int kHatsKept = 1;
    // Seconds a pop-up nobody here knows may sit still before the back key, then its first button.
    static constexpr float kUnknownPopupPatience = 3.0f;
    // Seconds before the same button is pressed a second time.
    static constexpr double kRepressSeconds = 3.0;

    // Something is open that waits for the player (a pop-up or the main menu).
    [[nodiscard]] static bool SomethingOpen();

    // The answer for this frame, or nothing (nothing open, or what is open is still moving). `menu` is
    // the game to start from the main menu; `home` makes the game-over panel go home instead of
    // restarting. `seconds` is this frame's game time (for the patience with unknown pop-ups).
    [[nodiscard]] std::optional<PopupAnswer> Answer(const MenuChoice& menu, bool home, double seconds);

  private:
    // A button can be pressed once it is shown, interactive and has not moved for a few frames.
    [[nodiscard]] bool Ready(const engine::GameObject* button);
    [[nodiscard]] std::optional<PopupAnswer> UnknownPopup(double seconds);

    // The button being watched for stillness and where it was.
    const engine::GameObject* watched_ = nullptr;
    engine::Vec3 watchedAt_;
    int stillFrames_ = 0;
    // An unknown pop-up and since when it is open, and whether the back key was tried on it.
    const engine::GameObject* unknown_ = nullptr;
    double unknownSince_ = 0.0;
    bool backTried_ = false;
    // The last button pressed and when: not pressed again for a while.
    const engine::GameObject* lastTapped_ = nullptr;
    double lastTapSeconds_ = 0.0;
};

}  // namespace blockhat::autoplay
