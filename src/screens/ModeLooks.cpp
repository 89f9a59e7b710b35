// How the menus show each mode: its name, colour and one line about its rules.
#include "screens/ModeLooks.h"

namespace blockhat {

// Turns a mode into the texts, colour and ink its menu row is drawn with, and says which modes a
// board kind offers. A row takes one entry of SelectableModes, its look from LookOfMode, and
// passes that look's colour to InkOnButton. A mode without a case of its own gets the classic
// look, and `hex` changes only that look's line.
ModeLook LookOfMode(GameMode mode, bool hex) {
    switch (mode) {
        case GameMode::CanRotate:
            return {"RotateMode", "ROTATE", "Blue", "Turn pieces with the round button"};
        case GameMode::Bomb:
            return {"BombMode", "BOMB", "Orange", "Clear bombs before they blow"};
        case GameMode::Hard:
            return {"HardMode", "HARD", "Pink", "Tougher pieces"};
        case GameMode::DoubleCross:
            return {"DoubleCross", "DOUBLE CROSS", "Purple", "7 x 7 board, sweep the dots"};
        case GameMode::TimeMode:
            return {"TimeMode", "TIME", "Yellow", "Break the ice in 90 seconds"};
        default:
            return {"Classic", "CLASSIC", "Green",
                    hex ? "Fill lines along three axes" : "Fill rows and columns"};
    }
}

const std::vector<GameMode>& SelectableModes(bool hex) {
    // Both lists are built once and kept until exit, so the returned reference stays valid.
    static const std::vector<GameMode> square = {GameMode::Classic, GameMode::CanRotate, GameMode::Hard,
                                                 GameMode::Bomb, GameMode::TimeMode};
    static const std::vector<GameMode> hexModes = {GameMode::Classic, GameMode::CanRotate, GameMode::Hard,
                                                   GameMode::Bomb};
    return hex ? hexModes : square;
}

engine::Color InkOnButton(std::string_view colour, bool soft) {
    // Matches the exact text LookOfMode gives the time mode; respelling it there would bring back
    // white ink.
    if (colour == "Yellow")
        return soft ? engine::Color{0.42f, 0.26f, 0.03f, 1.0f} : engine::Color{0.33f, 0.2f, 0.02f, 1.0f};
    return engine::Color::White().WithAlpha(soft ? 0.82f : 1.0f);
}

}  // namespace blockhat
