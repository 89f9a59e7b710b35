// What the square board and tray read from, and report to, the game controller that drives them.
#pragma once

namespace blockhat {

// The sounds the board and tray ask for; the game screen maps them to clips (and skips them when sound
// is off).
enum class BoardSound {
    NewBlocks,    // the tray was refilled (volume 0.5)
    BombDefused,  // a cleared line held a bomb (once per placement)
    WoodFall,     // one random clip of the wood-fall set (board reset)
    IceBreak,     // an ice tile burst
    Click,        // a piece is turned
    BombOpen,     // a new bomb turns into view on the board
    IceAppear,    // an ice cell starts growing into view
};

// The game controller implements this and hands it to the board and the tray (they keep a weak handle).
// Every call is on the main thread.
class PlayHooks {
  public:
    virtual ~PlayHooks() = default;

    // The current score of the game (the shape draw reads it for the difficulty).
    [[nodiscard]] virtual int pointsScored() const = 0;
    [[nodiscard]] virtual bool isTutorial() const = 0;
    [[nodiscard]] virtual int stepTutorial() const = 0;

    // The number of lines cleared by the last placement (0 before its clearing).
    virtual void SetNumCombo(int numCombo) = 0;
    // A piece is turning: touches are ignored while set.
    virtual void SetRunningEffect(bool running) = 0;
    // Hides a shown hint (a piece is being turned).
    virtual void HideHint() = 0;
    // A tutorial is told that the player turned a piece.
    virtual void ReportRotateAction() = 0;

    virtual void PlaySound(BoardSound sound, float volume) = 0;
    // 0.1 s after a placement's line points: the line sounds and, with the vibrate switch on, the board
    // shake and the haptic tap for `numCombo` lines.
    virtual void PlayLineEffects(int numCombo, bool vibrate) = 0;

    // The explosion of a bomb, in three moments: at once (the game state becomes GameOver and the bomb
    // panel hides), 0.7 s later when the board starts shaking (explosion sound, haptic), and when the
    // 0.7 s shake ends (the game ends without a continue).
    virtual void ExplosionStarted() = 0;
    virtual void ExplosionBang() = 0;
    virtual void ExplosionEnded() = 0;
};

}  // namespace blockhat
