// Lays out the first-run tutorial on the game screen and wires it to the game controller.
#pragma once

namespace blockhat {

class GameController;
class TutorialInGame;

// Builds the tutorial's objects inactive (the controller shows them in a tutorial game): the message
// panel above the board with one message per step, the skip control, the hat's explanation and count.
TutorialInGame& BuildTutorialInGame(GameController& controller);

}  // namespace blockhat
