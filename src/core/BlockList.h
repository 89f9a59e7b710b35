// The tray under the board: three offered pieces, their refill, the rotate buttons and the hat swap.
#pragma once

#include "core/Block.h"
#include "core/BlockRandomData.h"
#include "core/CellObjects.h"
#include "core/GameMode.h"
#include "core/PlayHooks.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "persistence/BlockData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace blockhat {

class Board;

class BlockList : public engine::Clonable<BlockList> {
  public:
    GameMode gameMode = GameMode::Classic;
    bool buttonsInit = false;
    int numRandomBlocks = 3;
    std::vector<engine::Ref<Block>> listBlocks;  // slot order
    float maxHeight = 0.0f;                      // Board::tileHeight x 6.5 (5.5 in double cross)
    float scale = 1.0f;                          // blockListHeight / maxHeight
    float blockListHeight = 3.0f;                // height of the tray rectangle, world units
    float blockListWidth = 15.0f;                // width of the tray rectangle, world units
    bool renderedButton = false;
    std::array<engine::Ref<engine::ui::Button>, 3> buttonRotates;
    std::array<engine::Ref<engine::GameObject>, 3> blockContainers;
    std::string hintRotateID = "HintRotate";
    std::string hintFadeID = "HintFade";
    int numRand = 0;

    // Scene wiring: where cells come from, the controller's side, the board the fill rules ask.
    PoolSource cellSource;
    std::weak_ptr<PlayHooks> hooks;
    engine::Ref<Board> board;

    void Start() override;

    // ---- Virtual operations, in slot order ----
    // The piece with the most cells (the first among equals), or nothing.
    [[nodiscard]] virtual engine::Ref<Block> GetBiggestBlock() const;
    virtual void UpdateSkin();
    // Refills from saved pieces (when given; empty records are skipped) or at random; false when the
    // refill rule says there is nothing to do.
    virtual bool RandomBlocks(const std::vector<std::optional<BlockData>>* listBlockDataAbstract);
    // Turns a piece a quarter turn (rotate mode); ignored for a piece that cannot turn.
    virtual void RotateBlock(Block& block);
    // Takes a piece out of the tray, refilling when asked; answers the refill's answer (false without).
    virtual bool RemoveBlock(Block& block, bool randomIfNeeded);
    // Puts a new one-cell piece in the piece's slot (the magic hat).
    virtual void ReplaceBlockWithSmallBlock(Block& block);
    virtual void ShowRotateHint(bool onlyCanFill);
    virtual void HideRotateHint();
    // Empties the tray and fills it anew.
    virtual void Reset();
    [[nodiscard]] virtual int NumBlockCanFill() const;

    // ---- Other operations ----
    [[nodiscard]] static bool IsBiggestBlock(const IntMatrix& shape);
    // Takes every piece out, last first, without refilling.
    void RemoveAllBlocks();
    // Marks only the piece at that slot as fitting (tutorials).
    void UpdateCanFill(int blockIdx);
    // Tray-local centre of slot i.
    [[nodiscard]] engine::Vec3 SlotLocalPosition(int i) const;
    // The draw settings for the current game.
    [[nodiscard]] DifficultyInput CurrentDifficulty() const;

    // Seconds a piece takes to slide to its slot, and to make a quarter turn.
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kTurnSeconds = 0.1f;
    // Whether a rotate request for this piece is carried out now: it can turn, no turn is running, and it
    // is still offered in the tray with its cells on it (not yet dropped on the board).
    [[nodiscard]] bool CanTurnNow(const Block& block) const;

  protected:
    // A new piece under the tray, off to the right, built from `shape` (or drawn when null).
    engine::Ref<Block> CreateBlock(const IntMatrix* shape, int color, bool isSmall);
    void BindRotateButton(int slot, Block& block);
    void UnbindRotateButton(Block& block);
    void LayOut();

  private:
    engine::Coroutine FinishTurn(engine::Ref<Block> piece, float degree, engine::TweenHandle turn);
    bool turning_ = false;
};

}  // namespace blockhat
