// The hex tray: three offered hex pieces, topped up after every placement, with rotate buttons and the hat
// swap.
#pragma once

#include <optional>
#include <vector>

#include "core/BlockList.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "hex/BlockHex.h"
#include "hex/BlockInfo.h"
#include "persistence/BlockDataHex.h"

namespace blockhat {

class BlockListHex : public engine::Clonable<BlockListHex, BlockList> {
  public:
    // Set after the first fill; nothing reads it.
    bool renderedButton = false;

    // ---- BlockList's virtual operations, all replaced ----
    // The piece with the most cells; the first of equals.
    [[nodiscard]] engine::Ref<Block> GetBiggestBlock() const override;
    void UpdateSkin() override;
    // Saved square pieces mean nothing on the hex board: this fills at random (see RandomBlocksHex).
    bool RandomBlocks(const std::vector<std::optional<BlockData>>* listBlockDataAbstract) override;
    void RotateBlock(Block& block) override;
    bool RemoveBlock(Block& block, bool randomIfNeeded) override;
    void ReplaceBlockWithSmallBlock(Block& block) override;
    void ShowRotateHint(bool onlyCanFill) override;
    void HideRotateHint() override;
    void Reset() override;
    [[nodiscard]] int NumBlockCanFill() const override;

    // Fills the tray: false when it already holds numRandomBlocks pieces. With saved shapes one piece
    // per shape, in order and unturned; otherwise new random pieces up to numRandomBlocks. New pieces
    // wait off screen to the right and every piece slides to its slot.
    bool RandomBlocksHex(const std::vector<BlockInfo>* savedShapes);
    // The same from a saved game's tray records; empty entries and records without cells are skipped.
    bool RandomBlocksHex(const std::vector<std::optional<BlockDataHex>>& savedPieces);

    // The pieces as a saved game keeps them, in tray order: cells in their current turn, radius, colour.
    [[nodiscard]] std::vector<std::optional<BlockDataHex>> GetSavedBlocks() const;

    // The width of the visible world: the main camera's view, or the tray width without a camera.
    [[nodiscard]] float VisibleWorldWidth() const;

  private:
    engine::Ref<BlockHex> CreateBlockHex(const BlockInfo* shape, bool small);
};

}  // namespace blockhat
