// One step of the first-run tutorial: its board, its three pieces, the one piece the player may move,
// its message, and what completes it. This class is the first step (finish a line) as well as the base of
// the other three.
#pragma once

#include "core/TutorialHooks.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "persistence/BlockData.h"
#include "persistence/GameProgress.h"

#include <optional>
#include <string>
#include <vector>

namespace blockhat {

class Block;
class GameController;

class TutorialInGameStep : public engine::Clonable<TutorialInGameStep> {
  public:
    // Which of the fixed layouts the step plays (0 to 3).
    int stepIndex = 0;
    TileMatrix boardData;
    std::vector<std::optional<BlockData>> blocksData;
    engine::Ref<Block> currentBlock;
    engine::Ref<engine::ui::Text> textMessage;
    int nPhase = 0;
    engine::Ref<GameController> gc;

    // Seconds of the message's fade-in, and the wait before the hand shows the move.
    static constexpr float kMessageFade = 0.2f;
    static constexpr float kHandDelay = 0.2f;

    // ---- Virtual operations, in slot order ----
    // The common start: the board, then the pieces, then the first action; the message fades in.
    virtual void InitStep();
    virtual void InitBoardData();
    virtual void InitBlocksData();
    virtual void FirstAction();
    // A drop with its top-left cell at column r, row c is accepted.
    [[nodiscard]] virtual bool CheckBlockTouchEndedCorrect(int r, int c);
    // True when the step is complete.
    virtual bool ActionFinished(ActionType action);

  protected:
    // The piece in a tray slot (absent when the slot is empty).
    [[nodiscard]] engine::Ref<Block> PieceInSlot(int slot) const;
    // Makes the piece in the slot the only one that may be moved (the others greyed).
    void MakeCurrent(int slot);
    // The ghost of the current piece on its target cells, and the hand from the piece to a board cell
    // after `delay` seconds.
    void ShowHintAt(int column, int row);
    void ShowHandToCell(int column, int row, float delay);
    void ShowHandTo(engine::Vec3 target, float delay);
    void RemoveHint();
    // Sets the message (a "\r\n" reads as a line break) and fades it in.
    void ShowMessage(const std::string& text);
    [[nodiscard]] engine::Vec3 CellPosition(int column, int row) const;
};

}  // namespace blockhat
