// The "GameScene" builder: camera, background, object pools, the board and tray of the chosen kind, the
// score labels, celebrations, the magic hat and the game controller, laid out for a portrait phone.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

class GameController;

// Where the scene's parts sit, in world units of the reference view (15.4 x 27.4 units centred on the
// origin, y up).
struct GameSceneLayout {
    static constexpr float kViewWidth = 15.4f;
    static constexpr float kViewHeight = 27.4f;
    static constexpr float kBoardWidth = 13.6f;  // the square board, and the panel under either board
    static constexpr float kHexBoardWidth = 12.6f;
    static constexpr float kBoardCentreY = 1.6f;
    static constexpr float kTrayCentreY = -8.0f;
    // The tray's slots sit at a sixth, a half and five sixths of its width. It is narrower than the view
    // so that a long piece picked up in an outer slot (it grows to the held scale before it moves above
    // the finger) stays on the screen; the double cross board's cells are larger, so its tray is narrower.
    static constexpr float kTrayWidth = 13.2f;
    static constexpr float kDoubleCrossTrayWidth = 12.0f;
    static constexpr float kTrayHeight = 4.2f;
    static constexpr float kHatX = 0.0f;
    static constexpr float kHatY = -12.1f;
    static constexpr float kRotateButtonY = -2.4f;  // rotate buttons, relative to the tray's centre
    static constexpr float kRotateButtonSize = 1.0f;
    static constexpr float kHatSize = 2.4f;
    // The tutorial hand's picture, and where its picture sits so that the fingertip is at the hand's
    // position.
    static constexpr float kHandSize = 1.6f;
    static constexpr engine::Vec2 kHandFingertip{0.13f, -0.67f};
    static constexpr float kModeNameX = -4.6f;                  // the mode name, beside the hat
    static constexpr float kModeNameAboveBombPanelY = -10.75f;  // bomb mode: the panel takes its place
    // The gift progress bar, on the hat's row to its right (where the timed modes, which have no bar,
    // show their clock), drawn at 0.7 of its size.
    static constexpr float kGiftProgressX = 4.0f;
    static constexpr float kGiftProgressScale = 0.7f;
};

// Builds the scene for GameController::isHex and GameController::gameMode and answers its controller.
// The controller's object is activated last, after every reference is wired.
GameController& BuildGameScene();

// Registers BuildGameScene as "GameScene" with the scene manager.
void RegisterGameScene();

}  // namespace blockhat
