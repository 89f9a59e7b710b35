// A headless scene with a hex board and a hex tray, shared by the component tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PlayHooks.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "hex/BlockHex.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "hex/HexCellObjects.h"
#include "hex/coords/HexArea.h"
#include "hex/coords/HexMatrix.h"

namespace blockhat::testing {

// Records what the board and the tray report to the game controller.
class RecordingHooks : public PlayHooks {
  public:
    int points = 0;
    int lastCombo = -1;
    int explosions = 0;
    std::vector<BoardSound> sounds;

    int pointsScored() const override { return points; }
    bool isTutorial() const override { return false; }
    int stepTutorial() const override { return 0; }
    void SetNumCombo(int numCombo) override { lastCombo = numCombo; }
    void SetRunningEffect(bool) override {}
    void HideHint() override {}
    void ReportRotateAction() override {}
    void PlaySound(BoardSound sound, float) override { sounds.push_back(sound); }
    void PlayLineEffects(int, bool) override {}
    void ExplosionStarted() override { ++explosions; }
    void ExplosionBang() override {}
    void ExplosionEnded() override {}
};

class HexSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(1234);
        hooks_ = std::make_shared<RecordingHooks>();
    }

    // A board of radius 4 in `mode`, empty or from a saved grid.
    BoardHex& MakeBoard(GameMode mode, const TileMatrix* saved = nullptr) {
        boardObject_ = engine::GameObject::Create("Board Hex");
        BoardHex& board = boardObject_->AddComponent<BoardHex>();
        board.gameMode = mode;
        board.rectBoardBgrHeight = 13.5f;
        board.tileTemplateWidth = 1.0f;
        board.hooks = hooks_;
        board.InitBoard(saved);
        return board;
    }

    BlockListHex& MakeTray(BoardHex& board) {
        trayObject_ = engine::GameObject::Create("Block List Hex");
        trayObject_->transform().localPosition = engine::Vec3(0.5f, -9.0f, 0.0f);
        BlockListHex& tray = trayObject_->AddComponent<BlockListHex>();
        tray.gameMode = board.gameMode;
        tray.hooks = hooks_;
        tray.board = board.GetRef<Board>();
        board.blockList = tray.GetRef<BlockList>();
        return tray;
    }

    // A saved grid with the given cells filled (colour 1) and bomb counters.
    static TileMatrix SavedWith(const std::vector<Hex>& cells,
                                const std::vector<std::pair<Hex, int>>& bombs = {}) {
        TileMatrix saved(9, 9);
        for (const Hex h : cells)
            (void)SetHexMatrixValue(saved, 4, h, std::optional<TileData>(TileData(1, 0, 0)));
        for (const auto& [h, count] : bombs) {
            (void)SetHexMatrixValue(saved, 4, h, std::optional<TileData>(TileData(1, count, 0)));
        }
        return saved;
    }

    // A free piece (not in a tray) of the shape, dropped with its origin cell on board cell `at`.
    BlockHex& MakePieceAt(const BoardHex& board, const BlockInfo& shape, Hex at) {
        auto object = engine::GameObject::Create("Piece");
        pieces_.push_back(object);
        BlockHex& piece = object->AddComponent<BlockHex>();
        piece.RandomBlock(false, &shape, false, engine::Random::Shared());
        DropAt(board, piece, at);
        return piece;
    }

    // Moves a piece so that its origin marker lies on board cell `at`.
    static void DropAt(const BoardHex& board, BlockHex& piece, Hex at) {
        const engine::Vec2 target = board.transform().TransformPoint(board.HexLocalPosition(at).xy());
        const engine::Vec3 offset = piece.getCenter() - piece.transform().position();
        piece.transform().SetPosition(engine::Vec3(target.x - offset.x, target.y - offset.y, 0.0f));
    }

    static std::vector<Hex> LineCells(HexLineFamily family, int value) {
        return HexLineCells(HexLine(family, value), 4);
    }

    engine::Engine engine_;
    std::shared_ptr<RecordingHooks> hooks_;
    engine::Ref<engine::GameObject> boardObject_;
    engine::Ref<engine::GameObject> trayObject_;
    std::vector<engine::Ref<engine::GameObject>> pieces_;
};

}  // namespace blockhat::testing
